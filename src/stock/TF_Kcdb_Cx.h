#pragma once
#include "documentwindow/StockWindowKind.h"
#include "kit/DialogForm.h"
#include <QComboBox>
#include <QString>

// 库存调拨高级查询: the sending warehouse, receiving warehouse and handler the
// query tab filters approved transfers by.
class TF_Kcdb_Cx : public TDialogForm {
    Q_OBJECT
public:
    explicit TF_Kcdb_Cx(QWidget* parent = nullptr);

    void FormActivate() override;
    // The key of a combo's chosen item; '' for the "all" item.
    static QString FilterKey(const QComboBox& combo);
    // Shows the dialog; false when cancelled, else the sending warehouse,
    // receiving warehouse and handler filters.
    static bool AskFilters(TAdvancedFilters& filters);

    QComboBox* comCk;
    QComboBox* comCk2;
    QComboBox* comUser;

protected:
    void Confirm() override;
};

extern TF_Kcdb_Cx* F_Kcdb_Cx;
