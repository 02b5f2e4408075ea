#pragma once
#include "kit/DialogForm.h"
#include <QComboBox>
#include <QLabel>
#include <QString>

class QComboBox;
class QLabel;
class TCurrencyEdit;

// Batch opening stock: every goods of the current class (or of the catalogue)
// not yet in the warehouse, each at its preset purchase price.
class TF_Qcjz_Pl : public TDialogForm {
public:
    explicit TF_Qcjz_Pl(QWidget* parent = nullptr);

    void FormActivate() override;

    QString warehouseSn;
    int written = 0; // goods entered by the last confirm
    QLabel* lbName;
    QComboBox* comFw;
    QLabel* ckname;
    TCurrencyEdit* tsl;

protected:
    void Confirm() override;

private:
    QString classSn;
};

inline TF_Qcjz_Pl* F_Qcjz_Pl = nullptr;
