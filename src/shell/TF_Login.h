#pragma once
#include "kit/Form.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Login against an account set of the catalogue: the first login at program
// start (cancelling ends the program) and the operator switch (EditMode "hb",
// cancelling keeps the operator and the set in use).
class TF_Login : public TForm {
public:
    explicit TF_Login(QWidget* parent = nullptr);

    void FormActivate() override;
    void setAdminValue();
    void setPwd();
    void btnOKClick();
    void btnCancelClick();
    void done(int result) override;

    QComboBox* comZt;
    QComboBox* comAdmin;
    QLineEdit* tpwd;
    QLabel* lMsg;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    QString closeFlag;   // "1": closing does not end the program
    QString fillingFlag; // "1" while the account-set list is being filled
};

inline TF_Login* F_Login = nullptr;

// Any local IPv4 address of the machine, the loopback address when there is none.
QString FindLocalIp();
