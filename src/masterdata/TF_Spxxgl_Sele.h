#pragma once
#include "kit/DialogForm.h"
#include <QComboBox>
#include <QLabel>
#include <QString>

class QComboBox;
class QLabel;
class TCurrencyEdit;

// "添加配料" / "修改配料": one component line of a bill of materials. EditMode
// "add" adds the goods in DialogValue to the bill whose key is in ModeFlag;
// "modi" changes the current row of Q_Plxx. ProductSn names the product being
// entered (its typed code), which cannot be its own component either.
class TF_Spxxgl_Sele : public TDialogForm {
public:
    explicit TF_Spxxgl_Sele(QWidget* parent = nullptr);
    void FormActivate() override;

    QString productSn;
    QLabel *lsn, *lname, *lgg, *ldw, *lsccs, *lcolor, *lkc, *lbz;
    TCurrencyEdit* tsl;
    QComboBox* comCk;

protected:
    bool Validate() override;
    void Confirm() override;

private:
    bool adding() const;
};

extern TF_Spxxgl_Sele* F_Spxxgl_Sele;
