#pragma once
#include <QString>
#include <QWidget>

class QWidget;

// The picture strip across the top of the shell's dialogs: brand and a title.
QWidget* ShellBanner(const QString& title);
