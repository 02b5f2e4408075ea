#pragma once
#include "kit/Form.h"

class QComboBox;
class QLabel;
class TCurrencyEdit;

// "批量定义批发价": one price column of a class's goods (the focused goods'
// class) or of every goods, as another price column times a factor.
class TF_Spxxgl_Pfj : public TForm {
public:
    explicit TF_Spxxgl_Pfj(QWidget* parent = nullptr);
    void FormActivate() override;
    void btnOKClick();

    QLabel* lbName;
    QComboBox *comJb, *comFw, *comJs;
    TCurrencyEdit* tjgbl;
    QPushButton *btnOK, *btnExit;
};

extern TF_Spxxgl_Pfj* F_Spxxgl_Pfj;
