#pragma once
#include "BooksFixture.h"
#include <QString>
#include <vector>

// Production receipts and returns: G opens W1 with 10 at 4.00 (dated before
// today); an approved receipt brought H, 3 at 5.00, into W3; department D1
// (一车间); prices to 2 decimals; negative stock allowed; approval on save.
class TScTest : public TBooksFixture {
protected:
    void SetUp() override;

    static inline const QString G = QStringLiteral("G");
    static inline const QString H = QStringLiteral("H");
    static inline const QString W1 = QStringLiteral("100001");
    static inline const QString W2 = QStringLiteral("100002");
    static inline const QString W3 = QStringLiteral("100003");
    static inline const QString D1 = QStringLiteral("100009");

    // A pending receipt ("SC") or return ("ST") of the operator to D1, dated today.
    QString WriteSc(const QString& prefix, const QString& warehouseSn, const std::vector<TLine>& lines);
    bool Approve(const QString& number);
    // The goods' figures: g_kc/g_pjjj/g_scjj/g_cgpl.
    QString GoodsFigures(const QString& goodsSn);
    // A warehouse's stock row: kc_sl/kc_cbj.
    QString StockRow(const QString& goodsSn, const QString& warehouseSn);
    // The ledger rows of a document: flag, quantity, amount, running stock, average, value; one a line.
    QString LedgerRows(const QString& docNo);
    static QString Today();
};
