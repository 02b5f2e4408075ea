#pragma once
#include "BooksFixture.h"
#include <QString>
#include <vector>

class TF_Bsby;

// Losses and surpluses at 3 price decimals: warehouse A (100001) holds G 10 at
// 1.333 and H 5 at 2.005, B (100002) holds H 4; the stock windows registered.
class TLossTest : public TBooksFixture {
protected:
    void SetUp() override;

    static inline const QString G = QStringLiteral("G1");
    static inline const QString H = QStringLiteral("H1");
    static inline const QString A = QStringLiteral("100001");
    static inline const QString B = QStringLiteral("100002");

    // A pending loss ("BS") or surplus ("BY") of the handler 100001, its
    // lines priced at the warehouse's cost, amounts rounded to cents.
    QString WritePending(const QString& prefix, const QString& date, const QString& warehouseSn,
                         const std::vector<std::pair<QString, double>>& lines, const QString& note = QString());
    // The ledger rows of a document: flag, warehouse, quantity, amount, counterpart, one a line.
    QString LedgerRows(const QString& docNo);
    // The window, activated as the main window opens it.
    TF_Bsby& Window();
    // Picks a goods in the open picker through the line dialog: the quantity
    // and note typed as a clerk does, F5.
    void PickThroughLineDialog(const QString& goodsSn, const QString& qty, const QString& note = QString());
};
