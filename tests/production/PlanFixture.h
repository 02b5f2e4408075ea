#pragma once
#include "AssemblyFixture.h"
#include "production/PlanBook.h"

// Plans on the assembly books: their lines staged and moved through the
// two-table document book of the plan kind, saved for order numbers.
class TPlanTest : public TAssemblyTest {
protected:
    // The operator's basket of the product moved onto the unsaved plan
    // (today's provisional number when empty); returns the number in force.
    QString PlanPick(const QString& productSn, double qty, const QString& number = QString());
    static TPlanHeader Header(const QString& orderNo);
    // The operator's unsaved plan saved for the order number; a refusal fails the test.
    QString SavePlan(const QString& number, const QString& orderNo);
    // A plan of P for the order number, saved and approved.
    QString ApprovedPlan(const QString& orderNo, double qty);
    // A material line of a plan: "pl_sl/pl_dj/pl_cb/pl_zsl/pl_zcb".
    QString Material(const QString& number, const QString& materialSn);
};
