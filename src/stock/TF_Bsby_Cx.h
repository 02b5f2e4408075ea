#pragma once
#include "documentwindow/StockWindowKind.h"
#include "kit/DialogForm.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

// 库存报损查询 / 库存报溢查询: the warehouse, handler and count-losses-only
// filters of the loss and surplus query tab, by the type it queries.
class TF_Bsby_Cx : public TDialogForm {
    Q_OBJECT
public:
    explicit TF_Bsby_Cx(QWidget* parent = nullptr);

    void FormActivate() override;
    // Shows the dialog; false when cancelled, else the filters chosen.
    static bool AskFilters(TAdvancedFilters& filters);

    QLabel* ckname;
    QComboBox* comCk;
    QComboBox* comUser;
    QCheckBox* chkPd;

protected:
    void Confirm() override;
};

extern TF_Bsby_Cx* F_Bsby_Cx;
