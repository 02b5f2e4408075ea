#pragma once
#include "kit/Form.h"
#include <QLabel>
#include <QLineEdit>

class QLabel;
class QLineEdit;
class QPushButton;

// The screen lock (F2 in the main window): only the operator's password opens
// it again; it has no cancel.
class TF_Xtsd : public TForm {
public:
    explicit TF_Xtsd(QWidget* parent = nullptr);

    void FormActivate() override;
    void btnOKClick();
    void reject() override {}

    QLabel* lAdmin;
    QLineEdit* tpwd;
    QPushButton* btnOK;
};

inline TF_Xtsd* F_Xtsd = nullptr;
