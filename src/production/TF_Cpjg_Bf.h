#pragma once
#include "kit/DialogForm.h"
#include <QLabel>

class TCurrencyEdit;

// 产品报废: scrap of the product line selected in the document list of the
// assembly query (Q_Scjgd3); the materials it used stay used.
class TF_Cpjg_Bf : public TDialogForm {
    Q_OBJECT
public:
    explicit TF_Cpjg_Bf(QWidget* parent = nullptr);

    void FormActivate() override;

    QLabel *gsn, *gname, *ggname, *dwname, *dename, *colorname, *scsl, *jgnote;
    TCurrencyEdit* tsl;

protected:
    bool Validate() override;
    void Confirm() override;

private:
    qint64 LineId() const;
};

extern TF_Cpjg_Bf* F_Cpjg_Bf;
