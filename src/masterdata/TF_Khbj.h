#pragma once
#include "kit/ListForm.h"
#include <QGroupBox>
#include <QString>

class QGroupBox;
class TDataGrid;

// The quotations of the customer named by CurrentCustomerSn; 增加 shows the
// goods panel, whose 确定 opens the quotation dialog for the chosen goods.
class TF_Khbj : public TListForm {
public:
    explicit TF_Khbj(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;
    void btn_AddClick() override;
    void btn_ModiClick() override;
    void btn_DeleClick() override;
    void btnGoodsOKClick();

    QGroupBox* panelGoods;
    TDataGrid* goodsGrid;

protected:
    void OpenList() override;

private:
    void OpenQuotation(const QString& goodsSn, const QString& mode);
};

inline TF_Khbj* F_Khbj = nullptr;
