/*
 * Declares the dialog that passes name, duty, telephone and address to the employee list.
 */
#pragma once
#include "kit/DialogForm.h"
#include <QLineEdit>

class QLineEdit;

// The employee list's detailed search (员工查询).
class TF_User_Search : public TDialogForm {
public:
    explicit TF_User_Search(QWidget* parent = nullptr);
    void FormActivate() override;

    QLineEdit* tname;
    QLineEdit* tduty;
    QLineEdit* ttele;
    QLineEdit* taddress;

protected:
    // Blank input is allowed, so this class overrides no Validate.
    void Confirm() override;
};

inline TF_User_Search* F_User_Search = nullptr;
