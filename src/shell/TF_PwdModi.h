/*
 * Declares the password dialog: the constructor creates the fields, FormActivate empties them, and
 * Validate and Confirm read what was typed.
 */
#pragma once
#include "kit/DialogForm.h"
#include <QLabel>
#include <QLineEdit>

class QLabel;
class QLineEdit;

// The logged-in operator changes their own password.
class TF_PwdModi : public TDialogForm {
public:
    explicit TF_PwdModi(QWidget* parent = nullptr);

    void FormActivate() override;

    QLabel* aname;
    QLineEdit* tOldPwd;
    QLineEdit* tnewpwd;
    QLineEdit* tnewpwd2;

protected:
    bool Validate() override;
    void Confirm() override;
};

inline TF_PwdModi* F_PwdModi = nullptr;
