#pragma once
#include "kit/DialogForm.h"
#include <QComboBox>
#include <QLabel>

class QComboBox;
class QLabel;
class TCurrencyEdit;

// "批量定义批发价": one price column of a class's goods (the focused goods'
// class) or of every goods, as another price column times a factor.
class TF_Spxxgl_Pfj : public TDialogForm {
public:
    explicit TF_Spxxgl_Pfj(QWidget* parent = nullptr);
    void FormActivate() override;

    QLabel* lbName;
    QComboBox *comJb, *comFw, *comJs;
    TCurrencyEdit* tjgbl;

protected:
    void Confirm() override;
};

extern TF_Spxxgl_Pfj* F_Spxxgl_Pfj;
