/*
 * Builds the plans the tests start from by the operator's steps: a basket line is staged, moved
 * onto a draft, saved and, where wanted, approved. The document number is handed on from step to
 * step, and callers go on with the returned one, not the one they passed in.
 */
#include "PlanFixture.h"
#include "datalayer/postings/PlanApproval.h"
#include "documents/BilledDocumentBook.h"

QString TPlanTest::PlanPick(const QString& productSn, double qty, const QString& number)
{
    StageBilledProduct(PlanBilledKind(), productSn, {qty, 0, QString()});
    const QString provisional = number.isEmpty() ? ProposeBilledNumber(PlanBilledKind(), Today()) : number;
    return MoveBasketIntoDraft(PlanBilledKind(), provisional, Today());
}

TPlanHeader TPlanTest::Header(const QString& orderNo)
{
    return {orderNo, QStringLiteral("2021-04-01"), D1, QStringLiteral("100001"), QStringLiteral("备注")};
}

QString TPlanTest::SavePlan(const QString& number, const QString& orderNo)
{
    const TStockSaved saved = SavePlanDraft(number, Today(), Header(orderNo));
    // Refusals come back as text, so an empty string means the save went through.
    EXPECT_EQ(saved.refusal, QString());
    return saved.number;
}

QString TPlanTest::ApprovedPlan(const QString& orderNo, double qty)
{
    const QString number = SavePlan(PlanPick(P, qty), orderNo);
    EXPECT_EQ(ApprovePlan(number), QString());
    return number;
}

QString TPlanTest::Material(const QString& number, const QString& materialSn)
{
    return Text(QStringLiteral("select pl_sl||'/'||pl_dj||'/'||pl_cb||'/'||pl_zsl||'/'||pl_zcb from jxc_planpl where "
                               "gl_djh=? and pl_gsn=?"),
                {number, materialSn});
}
