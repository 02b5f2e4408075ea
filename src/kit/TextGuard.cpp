/*
 * Keeps forbidden characters out of edits and combos through a validator, which shares its test
 * with HasForbiddenChar.
 */
#include "TextGuard.h"
#include <QChar>
#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

namespace {

class TForbiddenCharValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid makes Qt refuse the input, where Intermediate would let it stand.
    State validate(QString& input, int&) const override { return HasForbiddenChar(input) ? Invalid : Acceptable; }
};

} // namespace

bool HasForbiddenChar(const QString& text)
{
    for (const QChar c : text)
        if (kForbiddenChars.contains(c))
            return true;
    return false;
}

// The edit is the validator's parent and deletes it.
void GuardText(QLineEdit* edit) { edit->setValidator(new TForbiddenCharValidator(edit)); }

void GuardText(QComboBox* editableCombo)
{
    editableCombo->setValidator(new TForbiddenCharValidator(editableCombo));
}
