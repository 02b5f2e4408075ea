#pragma once
#include "BooksFixture.h"
#include <QString>
#include <vector>

// Assembly books: materials A (100 at 3.00) and B (20 at 10.00) in W2,
// product P with bill rows A 2 and B 0.5 from W2 and piece rate 1.5, received
// into W1; department D1 (一车间), handler 100001; prices to 2 decimals.
class TAssemblyTest : public TBooksFixture {
protected:
    void SetUp() override;

    static inline const QString A = QStringLiteral("A");
    static inline const QString B = QStringLiteral("B");
    static inline const QString P = QStringLiteral("P");
    static inline const QString W1 = QStringLiteral("100001");
    static inline const QString W2 = QStringLiteral("100002");
    static inline const QString D1 = QStringLiteral("100009");

    struct TPick {
        QString productSn;
        double qty = 0;
        QString orderNo = {};
    };
    // The operator's basket of these products moved onto the unsaved number
    // (today's provisional number when empty); returns the number in force.
    QString Pick(const std::vector<TPick>& picks, const QString& number = QString());
    // The operator's unsaved lines of the number saved as pending; returns the number saved under.
    QString Save(const QString& number);
    // Picked, saved and approved; a refusal fails the test.
    QString Approved(const std::vector<TPick>& picks);
    // A bill row of the product.
    void AddBillRow(const QString& productSn, const QString& materialSn, double qty, const QString& warehouseSn);
    // An approved plan of the order number: P 10, A 2 of 20, B 0.5 of 5.
    void AddPlan(const QString& orderNo);
    // The plan's progress: P's jg_scsl / A's pl_jgzsl / B's pl_jgzsl.
    QString PlanProgress();
    // The rows of a table under a number, one a line: "<a_name> <g_sn>[ <pl_gsn>]".
    QString Rows(const QString& table, const QString& number);
    static QString Today();
};
