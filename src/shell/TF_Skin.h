#pragma once
#include "kit/Form.h"
#include <QComboBox>
#include <QString>

class QComboBox;
class QPushButton;

// The skin chooser: a choice previews at once, "确定更换" stores it for the
// operator; the login applies the operator's own skin.
class TF_Skin : public TForm {
public:
    explicit TF_Skin(QWidget* parent = nullptr);

    void FormActivate() override;
    void btnOKClick();
    void setAdminSkin();

    QComboBox* comSkin;
    QPushButton* btnOK;

private:
    QString OperatorSkin();
};

inline TF_Skin* F_Skin = nullptr;
