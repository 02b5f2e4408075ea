#pragma once
#include "kit/DialogForm.h"
#include <QCheckBox>
#include <QLineEdit>

class QCheckBox;
class QLineEdit;
class TCurrencyEdit;

// The add and modify dialogs of employees; both work on the shared Q_User of
// the list or picker that opened them: an added employee becomes its current
// row, a modified one is reread.
class TEmployeeDialog : public TDialogForm {
public:
    TEmployeeDialog(bool modify, QWidget* parent = nullptr);
    void FormActivate() override;

    QLineEdit* tname;
    QLineEdit* tduty;
    TCurrencyEdit* ttc;
    QLineEdit* ttele;
    QLineEdit* taddress;
    QLineEdit* tnote;
    QCheckBox* chkCg;
    QCheckBox* chkXs;
    QCheckBox* chkKc;
    QCheckBox* chkJy;

protected:
    bool Validate() override;
    void Confirm() override;

private:
    const bool modify;
    qint64 editedId = 0;
};
