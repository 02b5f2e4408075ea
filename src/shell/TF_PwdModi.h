#pragma once
#include "kit/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The logged-in operator changes their own password.
class TF_PwdModi : public TForm {
public:
    explicit TF_PwdModi(QWidget* parent = nullptr);

    void FormActivate() override;
    void btnOKClick();

    QLabel* aname;
    QLineEdit* tOldPwd;
    QLineEdit* tnewpwd;
    QLineEdit* tnewpwd2;
    QPushButton* btnOK;
    QPushButton* btnExit;
};

inline TF_PwdModi* F_PwdModi = nullptr;
