#pragma once
#include <QBoxLayout>
#include <QPushButton>
#include <QString>

// A push button carrying the design's control name, added to a row of buttons.
QPushButton* AddButton(QBoxLayout* row, const char* name, const QString& text);
