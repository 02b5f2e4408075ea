#pragma once
#include "datalayer/PaymentLog.h"
#include "kit/ListForm.h"

class QComboBox;
class TDateEdit;

// The log of the payment window's events (jxc_wxfk) by day, order number or
// operator and payment kind; its total counts only confirmed payments, and
// each row says whether it was paid, waits for a query or was not paid.
class TF_Wxcx : public TListForm {
public:
    explicit TF_Wxcx(QWidget* parent = nullptr);

    void FormActivate() override;
    void btn_DeleClick() override;
    void btnSearch1Click();

    TDateEdit* tdate11;
    TDateEdit* tdate12;
    QPushButton* btnMenu1;
    QMenu* PopupMenu1;
    QLineEdit* tKey1;
    QComboBox* comZffs;
    QPushButton* btnSearch1;

    TWxfkLogFilter Filter() const;

protected:
    void OpenList() override;

private:
    void AddFilterBar();
    void AddDateMenu();
    void ShowConfirmedTotal();
};

inline TF_Wxcx* F_Wxcx = nullptr;
