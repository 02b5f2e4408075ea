#pragma once
#include "kit/Form.h"

class QLabel;
class TCurrencyEdit;

// "批量设置库存下限": the minimum stock of the catalogue's selected goods.
class TF_Spxxgl_Zdkc : public TForm {
public:
    explicit TF_Spxxgl_Zdkc(QWidget* parent = nullptr);
    void FormActivate() override;
    void btnOKClick();

    QLabel* lNum;
    TCurrencyEdit* tsl;
    QPushButton *btnOK, *btnExit;
};

extern TF_Spxxgl_Zdkc* F_Spxxgl_Zdkc;
