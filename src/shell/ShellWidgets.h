#pragma once
#include "kit/OwnLink.h"
#include <QString>
#include <QWidget>

class QWidget;

// The picture strip across the top of the shell's dialogs: brand and a title.
QWidget* ShellBanner(const QString& title);
// The product's web address as a link in the shell's blue, between plain texts.
TOwnLink ProductWebLink(const QString& before = {}, const QString& after = {});
