#pragma once
#include "BooksFixture.h"
#include <QString>
#include <vector>

// Department issues and returns: warehouse A (100001) holds G 10 at 2.5,
// B (100002) holds nothing; department D1 (一车间); prices to 2 decimals;
// negative stock allowed; approval on save.
class TDeptTest : public TBooksFixture {
protected:
    void SetUp() override;

    static inline const QString G = QStringLiteral("G");
    static inline const QString A = QStringLiteral("100001");
    static inline const QString B = QStringLiteral("100002");
    static inline const QString D1 = QStringLiteral("100009");

    struct TIssued {
        QString goodsSn;
        double qty = 0;
        double price = 2.5;
    };
    // A pending issue of the operator to D1 from the warehouse, dated today unless given.
    QString WriteIssue(const std::vector<TIssued>& lines, const QString& warehouseSn = A, QString date = {});
    // The pending header of an issue of the operator to D1 whose lines are written.
    void WriteIssueHeader(const QString& number, const QString& warehouseSn, const QString& date, double total);
    // A pending return to the issue's warehouse and department, one line per
    // goods and quantity, each returning the issue's line of that goods at its price.
    QString WriteReturn(const QString& issueNo, const std::vector<std::pair<QString, double>>& lines);
    // An issue or return approved; a refusal fails the test.
    QString Approved(const QString& number);
    bool Approve(const QString& number);
    // The issue's line of a goods: issued/returned/written off.
    QString IssueLine(const QString& issueNo, const QString& goodsSn = G);
    qint64 IssueLineId(const QString& issueNo, const QString& goodsSn = G);
    // The ledger rows of a document: flag, quantity, amount, department code and name, id2; one a line.
    QString LedgerRows(const QString& docNo);
    static QString Today();
};
