#pragma once
#include "BooksFixture.h"
#include <QString>
#include <QStringList>

class TF_Kcdb;
class TQuery;

// Transfers: warehouse A (100001) holds G 20 at 5, B (100002) holds G 10 at
// 8, C (100003) holds nothing; G sells at 9 and is bought at 6; the stock
// windows registered.
class TTransferTest : public TBooksFixture {
protected:
    void SetUp() override;

    static inline const QString G = QStringLiteral("G1");
    static inline const QString GBarcode = QStringLiteral("6900000000017");
    static inline const QString A = QStringLiteral("100001");
    static inline const QString B = QStringLiteral("100002");
    static inline const QString C = QStringLiteral("100003");

    // The window, activated as the main window opens it.
    TF_Kcdb& Window();
    // Enter in the barcode field with the text typed.
    void Scan(const QString& code);
    // The ledger rows of a document: warehouse, quantity, amount and counterpart, one a line.
    QString LedgerRows(const QString& docNo);
    // The fields a shipped template reads from its dataset that the query does not have.
    static QStringList MissingFields(const QString& templateFile, const QString& dataset, const TQuery& query);
};
