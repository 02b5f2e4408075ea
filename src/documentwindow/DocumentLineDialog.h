#pragma once
#include "documents/DocumentKind.h"
#include "LineDialog.h"
#include <functional>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>

class QLabel;
class QLineEdit;
class TCurrencyEdit;
class TDataGrid;
class TDocumentWindow;
class TQuery;

// The line dialog of a document kind: one goods line priced and counted. The
// opener's EditMode says where the line lives: the open document's line being
// changed (<word>), a new line of it (<word>_new), a row staged in the picker
// (<word>_add) or changed there (<word>_modi), or a pending document's line
// (<word>_modish), which the editing operator takes over.
class TDocumentLineDialog : public TLineDialog {
    Q_OBJECT
public:
    TDocumentLineDialog(const TDocumentKind& kind, std::function<TDocumentWindow&()> window, QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;

    // The amount from price × quantity; the price from the amount typed.
    void RecomputeAmount();
    void DerivePrice();

    QLabel* gscjj;
    TCurrencyEdit* tzje;
    QLineEdit* tnote;
    TDataGrid* history;
    // Selling kinds: discount rate, discounted unit price, unit cost, price button.
    TCurrencyEdit* tdzl = nullptr;
    QLabel* lzhj = nullptr;
    TCurrencyEdit* tcbj = nullptr;
    class QPushButton* btnSpsj = nullptr;

    QString LineDialogLoading = QStringLiteral("0");

protected:
    // A gift line: price, amount and discount are not the operator's; it is
    // written at price 0 with the gift marker.
    void SetGift() { gift = true; }
    // The price button of a selling kind.
    virtual void PickPrice() {}
    bool Validate() override;
    void Confirm() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TLineMode Mode() const;
    // The row the mode edits, nullptr for the modes that insert.
    TQuery* Row() const;
    // The kind whose approved lines are the price guide.
    const TDocumentKind& HistoryKind() const { return kind.historyKind ? *kind.historyKind : kind; }
    void LoadGoods(const QString& goodsSn);
    // A double-click on a history row.
    void TakeHistoryRow();
    // The picker's staged list shows the row written.
    void StagedChanged();
    void OpenHistory(const QString& goodsSn, const QString& partySn);
    QWidget* BuildGoodsBox();
    QWidget* BuildInputs();
    void BuildSellingInputs(class QGridLayout* g);
    bool SellingChecks();
    bool GiftChecks();
    QString ContextDate() const;
    double LineCost() const;

    const TDocumentKind& kind;
    std::function<TDocumentWindow&()> window;
    QList<QWidget*> costWidgets;
    QList<QWidget*> noteWidgets;
    QList<QWidget*> discountWidgets;
    QList<QWidget*> costEditWidgets;
    bool gift = false;
};
