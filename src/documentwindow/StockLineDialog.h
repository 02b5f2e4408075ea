#pragma once
#include "documents/StockDocumentBook.h"
#include "StockWindowKind.h"
#include "LineDialog.h"
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QString>

class TCurrencyEdit;
class TQuery;
class TStockDocumentWindow;

// The line dialog of a stock document: one goods with its stock in the
// document's (first) warehouse, counted and priced. EditMode says which line:
// the entry tab's (the kind's word), a pending document's (pendingLineMode),
// a new staged row of the picker (word + "_add") or a staged one (word +
// "_modi"). A kind writes how a line is priced and what it stores; a kind
// whose lines carry a note gets its note field tnote. Built by the window's
// first kind, it serves all of them.
class TStockLineDialog : public TLineDialog {
    Q_OBJECT
public:
    TStockLineDialog(const TStockWindowKind& kind, std::function<TStockDocumentWindow&()> window,
                     QWidget* parent = nullptr);

    void FormActivate() override;

    QLabel* qtyCaption;
    QLabel* priceCaption;
    TCurrencyEdit* tgsj;
    QLineEdit* tnote = nullptr;

protected:
    bool Validate() override;
    void Confirm() override;
    // The prices shown: of a new pick (row null) or of the row being changed (its staged or line columns).
    virtual void LoadPrices(const QString& goodsSn, TQuery* row, bool staged) = 0;
    // The line's columns as entered ({"db_sl", qty}, …); the staged rows take them by the kind's staged columns.
    virtual TColumnValues LineValues() const = 0;
    // The goods of the line: the one handed in DialogValue, unless the kind
    // hands something else (a return hands the issue line it returns).
    virtual QString LineGoods() const;
    // The date of the document the line belongs to.
    QString LineDate() const;
    TLineMode Mode() const;
    // The kind of the line: the open document's, or the pending one's.
    const TStockWindowKind& Kind() const;
    // The row the mode changes; null for a new staged row.
    TQuery* Row() const;

private:
    TColumnValues StagedValues(const TColumnValues& line) const;
    // The kind's columns with the note: as typed in a staged row, through the
    // sanitiser in a stored line, where the line lists show it.
    TColumnValues ValuesWithNote(bool staged) const;

    std::function<TStockDocumentWindow&()> window;
};
