#pragma once
#include "BooksFixture.h"
#include <QString>
#include <QStringList>
#include <vector>

class TF_Kcpd;
class TQuery;

// Stock counts: warehouse A (100001) holds G 10 at 2 (a receipt of
// 2021-02-20), B (100002) holds nothing; 2 price decimals; the stock windows
// registered.
class TCountTest : public TBooksFixture {
protected:
    void SetUp() override;

    static inline const QString G = QStringLiteral("G1");
    static inline const QString GBarcode = QStringLiteral("6900000000017");
    static inline const QString A = QStringLiteral("100001");
    static inline const QString B = QStringLiteral("100002");

    struct TCounted {
        QString goodsSn;
        double counted;
    };
    // A pending count (handler 100001) whose lines carry the warehouse's
    // stock and cost of now as their book quantity and price.
    QString WriteCount(const QString& date, const QString& warehouseSn, const std::vector<TCounted>& lines);
    // The ledger rows of a document: quantity, amount, price, counted quantity and counterpart, one a line.
    QString LedgerRows(const QString& docNo);
    // The window, activated as the main window opens it.
    TF_Kcpd& Window();
    static QStringList MissingFields(const QString& templateFile, const QString& dataset, const TQuery& query);
};
