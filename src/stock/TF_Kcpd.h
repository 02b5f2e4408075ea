#pragma once
#include "documentwindow/StockDocumentWindow.h"
#include <QPushButton>
#include <QString>

class TCurrencyEdit;
class TDataGrid;

// 库存盘点: the counted quantities of one warehouse next to their book
// quantities on the stock document window. What differs is the barcode entry
// (a goods once, at its book quantity), the totals, the save's refusals of a
// later count and of goods moved after the count's day, the header totals of
// pending counts, and the withdrawal of everything after the last count.
class TF_Kcpd : public TStockDocumentWindow {
    Q_OBJECT
public:
    explicit TF_Kcpd(QWidget* parent = nullptr);

    void ScanBarcode(const QString& text) override;
    // 核算单价 and 盈亏金额 only with the cost right.
    void ShowPriceColumns(TDataGrid& grid) override;
    bool AmountsShown() override;
    void PendingLinesChanged(const QString& number) override;
    // The later-business test: 审核全部 collects its refusals and shows them at the end.
    QString PendingApprovalRefusal(const QString& number, const QString& date) override { return getPdMsg(number, date); }
    // The totals of the operator's lines.
    void updateBottomJe();
    // The later-business test of a pending count; empty when it may be approved.
    static QString getPdMsg(const QString& number, const QString& date);
    // 取消盘点之后的全部单据.
    void WithdrawAfterLastCount();
    static void FillHandlers(QComboBox& combo);

    TCurrencyEdit* tkcsl;
    TCurrencyEdit* tpdsl;
    QPushButton* btnCancelAfter;

protected:
    QString SaveRefusal(const QString& number) override;
    TColumnValues KindHeaderColumns() const override;
    void EntryLinesOpened() override { updateBottomJe(); }
};

extern TF_Kcpd* F_Kcpd;
