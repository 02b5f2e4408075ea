#pragma once
#include "kit/DialogForm.h"
#include <QLabel>
#include <QLineEdit>

class QLabel;
class QLineEdit;
class TCurrencyEdit;
class TDataGrid;

// 商品套料选择: a kit goods and the number of kits; it only selects, the
// opener (ModeFlag "ok") turns the choice into lines.
class TF_Spxs_Clsele : public TDialogForm {
    Q_OBJECT
public:
    explicit TF_Spxs_Clsele(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;
    // The current kit into gsn/gname and its components listed.
    void setPlxx();

    QLineEdit* tkey;
    TDataGrid* cxGridView;
    TDataGrid* cxGrid1View;
    QLabel* gsn;
    QLabel* gname;
    TCurrencyEdit* tsl;

protected:
    void Confirm() override;
};

extern TF_Spxs_Clsele* F_Spxs_Clsele;
