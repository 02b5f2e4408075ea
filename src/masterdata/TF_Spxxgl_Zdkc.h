#pragma once
#include "kit/DialogForm.h"
#include <QLabel>

class QLabel;
class TCurrencyEdit;

// "批量设置库存下限": the minimum stock of the catalogue's selected goods.
class TF_Spxxgl_Zdkc : public TDialogForm {
public:
    explicit TF_Spxxgl_Zdkc(QWidget* parent = nullptr);
    void FormActivate() override;

    QLabel* lNum;
    TCurrencyEdit* tsl;

protected:
    bool Validate() override;
    void Confirm() override;
};

extern TF_Spxxgl_Zdkc* F_Spxxgl_Zdkc;
