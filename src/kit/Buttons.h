#pragma once
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>

// A push button carrying the design's control name, added to a row of buttons.
QPushButton* AddButton(QBoxLayout* row, const char* name, const QString& text);
// The link to the import's spreadsheet template ("lTemplate"), a label shown
// as a page (every other label shows its text as typed).
QLabel* NewTemplateLink();
