#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QString>

class QLineEdit;
class QComboBox;

// The characters that note and search fields refuse as they are typed:
// ! " % & ' , = ? @ [ ] \ ^
inline const QString kForbiddenChars = QStringLiteral("!\"%&',=?@[]\\^");

// Makes an edit swallow those characters: a keystroke (or a paste) holding one
// leaves the text as it was. Text set by the program is not checked.
void GuardText(QLineEdit* edit);
void GuardText(QComboBox* editableCombo);
bool HasForbiddenChar(const QString& text);
