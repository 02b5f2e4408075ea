#pragma once
#include "kit/Form.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDataGrid;
struct TStockDifference;

// 库存核对: the goods and warehouses whose stock quantity differs from the
// balance of their last ledger row, with the doors to the recalculation and
// the synchronisation.
class TF_kccx_Hd : public TForm {
public:
    explicit TF_kccx_Hd(QWidget* parent = nullptr);

    void FormActivate() override;
    void btnSearch1Click();
    void btn_CxjsClick();
    void btnKchdClick();
    void btn_ExportClick();
    // The listed differences, for the synchronisation.
    std::vector<TStockDifference> Listed() const;

    QLineEdit* tKey;
    QComboBox* comCk;
    TDataGrid* cxGrid1;
};

inline TF_kccx_Hd* F_kccx_Hd = nullptr;
