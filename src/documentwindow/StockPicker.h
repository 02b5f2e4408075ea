#pragma once
#include "GoodsPicker.h"
#include "documents/StockDocumentBook.h"
#include "StockWindowKind.h"
#include <functional>
#include <QLabel>
#include <QString>

class QHBoxLayout;
class TDataGrid;
class TQuery;
class TStockDocumentWindow;

// The goods picker of a stock document: the goods held in its (first)
// warehouse, picked into the operator's staged rows (one through the kind's
// line dialog, several, where the kind takes them, at the default quantity or
// at what the kind stages, a shortage against a stock of 1 asked or refused
// once per pick) and moved into the open document or the pending one under
// the cursor of the pending tab (DocContext the kind's pendingContext). A kind
// writes the values a staged goods carries and the visibility of the price
// columns. Built by the window's first kind, it serves all of them.
class TStockPicker : public TGoodsPicker {
    Q_OBJECT
public:
    TStockPicker(const TStockWindowKind& kind, std::function<TStockDocumentWindow&()> window, QWidget* parent = nullptr);

    void FormActivate() override;

    void LoadList() override;
    void QuickAdd() { QuickPick(); }

    TQuery& Staged() const override { return StagedQuery(); }
    // The operator's staged rows (Q_Spxf), also the line dialog's.
    static TQuery& StagedQuery();
    void OpenStaged() override;
    // The date the lines are priced at: the open document's, or the pending one's.
    QString PickerDate() const;
    bool Pending() const;

    QLabel* searchLabel;

    // The pick's answer to the shortage question: '' none, "1" refused, "2" accepted.
    QString ShortageAnswer;
    // "1" once a pick told a refusal of its goods.
    QString DuplicateNoticeShown;

protected:
    // The staged row of a goods picked at the default quantity, beyond g_sn
    // and ts_sl (ts_dj, ts_zje, …).
    virtual TColumnValues StagedValues(const QString& goodsSn, double qty) = 0;
    // Opens the list of the tab shown: the goods held in the warehouse, of the
    // class when one is given, in the order (an "order by …" clause).
    virtual void OpenList(TQuery& list, const QString& classKey, bool byClass, const QString& order);
    // Stages the list's visible row without the line dialog (several picked
    // at once, or a double click with quick add on): the goods at the default
    // quantity (1 where the kind has none), a shortage asked once per pick.
    void StageListed(int row) override;
    // The row of the search field and 加入所选商品, for a kind's own buttons.
    QHBoxLayout* searchBar = nullptr;
    // The price columns of the goods lists and of the staged list: by default
    // the costs (kc_cbj, ts_dj, ts_zje) of those a kind lists show only with
    // the cost-price right.
    virtual void ShowPriceColumns();
    // Why a goods cannot be staged (already staged or on the document); empty: it can.
    virtual QString PickRefusal(const QString& goodsSn)
    {
        Q_UNUSED(goodsSn);
        return QString();
    }
    QString SortExpression(const QString& field) const override;
    TStockDocumentWindow& Window() const { return window(); }
    // The kind picked for: the open document's, or the pending one's.
    const TStockWindowKind& Kind() const;

    void StartPick() override;
    bool MayPick(const QString& goodsSn) override;
    QString PickedValue() const override;
    QString StagedValue() const override;
    QString LineMode(bool add) const override;
    void ShowLineDialog() override;
    // The staged rows into the document (the operator's lines move with a new number).
    bool MoveStaged() override;
    QString CloseQuestion() const override;

private:
    QWidget* BuildGoodsBox(const TStockWindowKind& kind);
    QWidget* BuildStagedBox(const TStockWindowKind& kind);
    void ApplyColumns();
    // Stages one goods at the default quantity; skipped on a refused shortage.
    void AddGoods(const QString& goodsSn, double stock);
    // The kind's refusal of the goods, told once per pick.
    bool Refused(const QString& goodsSn);

    std::function<TStockDocumentWindow&()> window;
};
