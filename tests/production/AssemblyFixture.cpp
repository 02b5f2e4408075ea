/*
 * Seeds a small set of books and carries an assembly document through its stages for the tests
 * built on it. Pick stages products in the basket and moves them onto an unsaved number, Save
 * turns those lines into a pending document, and Approved chains the two and posts the result. The
 * number each step returns has to be handed to the next. AddPlan and PlanProgress write and read
 * one plan, while Rows and PlanProgress turn table contents into text a test can compare.
 */
#include "AssemblyFixture.h"
#include "datalayer/postings/AssemblyPosting.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/BilledDocumentBook.h"
#include <QDate>
#include <QStringList>

void TAssemblyTest::SetUp()
{
    TBooksFixture::SetUp();
    AddGoods(A, QStringLiteral("材料A"));
    AddGoods(B, QStringLiteral("材料B"));
    AddGoods(P, QStringLiteral("产品P"));
    // This touches just the goods that exist now; goods a test adds later keep what AddGoods gives
    // them.
    ExecSqlText(QStringLiteral("update jxc_goods set g_jy=0"));
    ExecSqlText(QStringLiteral("update jxc_goods set g_tsjf=1.5 where g_sn=?"), {P});
    AddWarehouse(W2, QStringLiteral("二号仓库"));
    ExecSqlText(QStringLiteral("insert into jxc_dept (de_sn,de_name) values (?,'一车间')"), {D1});
    // With the bill rows below, one P costs 2 x 3 + 0.5 x 10 = 11, the figure the tests build on.
    Receipt({"2021-03-01", W2, "", {{A, 100, 3}, {B, 20, 10}}});
    AddBillRow(P, A, 2, W2);
    AddBillRow(P, B, 0.5, W2);
}

QString TAssemblyTest::Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

void TAssemblyTest::AddBillRow(const QString& productSn, const QString& materialSn, double qty,
                               const QString& warehouseSn)
{
    ExecSqlText(QStringLiteral("insert into jxc_plxx (g_sn,pl_gsn,pl_sl,pl_note,ck_sn) values (?,?,?,'',?)"),
                {productSn, materialSn, qty, warehouseSn});
}

QString TAssemblyTest::Pick(const std::vector<TPick>& picks, const QString& number)
{
    // An empty list stages nothing, so the call then moves whatever the test has already put in
    // the basket.
    for (const TPick& p : picks)
        StageBilledProduct(AssemblyBilledKind(), p.productSn,
                           {p.qty, Num(QStringLiteral("select g_tsjf from jxc_goods where g_sn=?"), {p.productSn}),
                            p.orderNo, Today()});
    // The number is a proposal; callers must go on with the one the move returns.
    const QString provisional = number.isEmpty() ? ProposeBilledNumber(AssemblyBilledKind(), Today()) : number;
    return MoveBasketIntoDraft(AssemblyBilledKind(), provisional, Today());
}

QString TAssemblyTest::Save(const QString& number)
{
    // W1 is where the products enter; the materials leave from the warehouse on their own bill
    // rows.
    const TStockSaved saved = SaveBilledDraft(AssemblyBilledKind(), number, Today(),
                                              {{QStringLiteral("ck_sn"), W1},
                                               {QStringLiteral("de_sn"), D1},
                                               {QStringLiteral("u_sn"), QStringLiteral("100001")},
                                               {QStringLiteral("jg_note"), QString()},
                                               {QStringLiteral("jg_checker"), QString()},
                                               {QStringLiteral("jg_chkrq"), QString()}});
    // An ASSERT macro can't be used in a function that returns a value, so a refusal is recorded
    // here and the test runs on.
    EXPECT_EQ(saved.refusal, QString());
    return saved.number;
}

QString TAssemblyTest::Approved(const std::vector<TPick>& picks)
{
    const QString number = Save(Pick(picks));
    EXPECT_EQ(PostAssembly(number), QString());
    return number;
}

void TAssemblyTest::AddPlan(const QString& orderNo)
{
    // The plan number is fixed and PlanProgress names none, so a test adds one plan before reading
    // progress.
    ExecSqlText(QStringLiteral("insert into jxc_plan (gl_djh,jg_ddh,jg_rq,jg_status,a_name) values ('PL2612010001',?,?,1,?)"),
                {orderNo, Today(), Comm::OperatorName});
    ExecSqlText(QStringLiteral("insert into jxc_planlb (gl_djh,g_sn,jg_sl,jg_scsl,a_name) values ('PL2612010001',?,10,0,?)"),
                {P, Comm::OperatorName});
    // The needs are those of 10 products: 10 x 2 = 20 of A and 10 x 0.5 = 5 of B, with nothing
    // used yet.
    ExecSqlText(QStringLiteral("insert into jxc_planpl (gl_djh,g_sn,pl_gsn,pl_sl,pl_zsl,pl_jgzsl,ck_sn,a_name) values "
                               "('PL2612010001',?,?,2,20,0,?,?),('PL2612010001',?,?,0.5,5,0,?,?)"),
                {P, A, W2, Comm::OperatorName, P, B, W2, Comm::OperatorName});
}

QString TAssemblyTest::PlanProgress()
{
    return Text(QStringLiteral("select (select jg_scsl+0 from jxc_planlb)||'/'||(select pl_jgzsl+0 from jxc_planpl where "
                               "pl_gsn='A')||'/'||(select pl_jgzsl+0 from jxc_planpl where pl_gsn='B')"));
}

QString TAssemblyTest::Rows(const QString& table, const QString& number)
{
    const bool materials = table != QLatin1String("jxc_scjgdlb");
    // A table name can't be bound as a parameter, so it is formatted in, while the number is
    // bound.
    TQuery& q = OpenSelect(QStringLiteral("select a_name,g_sn%1 from %2 where gl_djh=? order by id")
                               .arg(materials ? QStringLiteral(",pl_gsn") : QString(), table),
                           {number});
    QStringList rows;
    for (q.First(); !q.Eof(); q.Next()) {
        QString row = q.Fields(0).AsString() + QLatin1Char(' ') + q.Fields(1).AsString();
        if (materials)
            row += QLatin1Char(' ') + q.Fields(2).AsString();
        rows << row;
    }
    q.Close();
    return rows.join(QLatin1Char('\n'));
}
