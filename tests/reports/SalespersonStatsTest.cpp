#include "ReportsFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/Query.h"
#include "datalayer/print/SalespersonStats.h"
#include "datalayer/sql/SqlFunctions.h"
#include <map>

namespace {

// Each case is the business of one salesperson of its own over the fixture's
// month; the performance of all of them is read once.
class SalespersonStatsTest : public TReportsFixture {
protected:
    void SetUp() override
    {
        TReportsFixture::SetUp();
        // Goods by commission kind: 0 none, 2 per cent of the amount, 3 per cent of the profit, 1 per piece.
        const struct {
            const char* sn;
            int kind;
            double value, cost;
        } goods[] = {{"0201", 0, 0, 10}, {"0202", 2, 10, 50}, {"0203", 3, 10, 60}, {"0204", 1, 2, 1}};
        for (const auto& g : goods) {
            AddGoods(g.sn);
            ExecSqlText("update jxc_goods set g_tclb=?,g_tc=? where g_sn=?", {g.kind, g.value, g.sn});
            for (const char* warehouse : {"100001", "100002"})
                Receipt({"2021-03-01", warehouse, "300001", {{g.sn, 1000, g.cost}}});
        }
    }
    void Employee(const QString& sn, const QString& name, double rate)
    {
        ExecSqlText("insert into jxc_user (u_sn,u_name,u_jy,u_tc) values (?,?,0,?)", {sn, name, rate});
    }
    QString SaleBy(const QString& employee, const TDoc& doc, bool approve = true)
    {
        const QString no = WriteSale(doc);
        ExecSqlText("update jxc_lsxsd set u_sn=? where gl_djh=?", {employee, no});
        if (approve)
            EXPECT_TRUE(ApproveSales(no));
        return no;
    }
    void ReturnBy(const QString& employee, const TDoc& doc)
    {
        const QString no = WriteSalesReturn(doc);
        ExecSqlText("update jxc_xsthd set u_sn=? where gl_djh=?", {employee, no});
        EXPECT_TRUE(ApproveSalesReturn(no));
    }
    void GiftBy(const QString& employee, const QString& warehouse, bool approve = true)
    {
        const QString no = SaleBy(employee, {"2021-03-06", warehouse, "200001", {{"0204", 5, 0}}}, approve);
        ExecSqlText("update jxc_lsxssp set t_zp='(赠品)' where gl_djh=?", {no});
    }
    void Entry(const QString& employee, const char* kind, double due, double paid)
    {
        ExecSqlText("insert into jxc_ysyfk (gl_djh,k_type,k_ghskh,k_rq,k_djlx,k_yfje,k_sfje,u_sn) "
                    "values ('SK2103070001','kh','200001','2021-03-07',?,?,?,?)",
                    {kind, due, paid, employee});
    }
    // 销售金额, 退货金额, 合计金额, 已回收金额, 未回收金额, 提成金额 by employee code.
    static std::map<QString, QStringList> Read(const TSqlText& statement, const QString& key,
                                              const QStringList& fields)
    {
        std::map<QString, QStringList> rows;
        TQuery& q = OpenSelect(statement.sql, statement.params);
        for (q.First(); !q.Eof(); q.Next())
            for (const QString& f : fields)
                rows[q.FieldByName(key).AsString()] << QString::number(RoundTo(q.FieldByName(f).AsFloat(), 2));
        q.Close();
        return rows;
    }
};

TEST_F(SalespersonStatsTest, SalesCollectionsAndCommissionPerSalesperson)
{
    const QString customer = "200001";
    // Rate 5, goods without commission: a sale of 100 paid, a return of 30 refunded / not refunded.
    Employee("100201", "甲", 5);
    SaleBy("100201", {"2021-03-02", "100001", customer, {{"0201", 10, 10}}});
    ReturnBy("100201", {"2021-03-03", "100001", customer, {{"0201", 3, 10}}});
    Employee("100202", "乙", 5);
    SaleBy("100202", {"2021-03-02", "100001", customer, {{"0201", 10, 10}}});
    ReturnBy("100202", {"2021-03-03", "100001", customer, {{"0201", 3, 10}}, -1, 0});
    // A sale of 1000 paid holding goods of kind 2 worth 200.
    Employee("100203", "丙", 5);
    SaleBy("100203", {"2021-03-02", "100001", customer, {{"0201", 8, 100}, {"0202", 2, 100}}});
    // Kind 3: a sale of 100 paid at a cost of 60.
    Employee("100204", "丁", 5);
    SaleBy("100204", {"2021-03-02", "100001", customer, {{"0203", 1, 100}}});
    // A credit sale of 100, then a collection of 95 with a write-off of 5 (booked as a negative receivable).
    Employee("100205", "戊", 5);
    SaleBy("100205", {"2021-03-02", "100001", customer, {{"0201", 10, 10}}, -1, 0});
    Entry("100205", "SK", 0, 95);
    Entry("100205", "YS", -5, 0);
    // Rate 0, goods of kind 1 at 2 a piece: a sale of 10; with a return of 3; with an approved gift of 5;
    // with a gift on a pending sale too; with the gift in the second warehouse, for an operator bound to
    // the first; renamed after the postings.
    const QStringList pieceSellers{"100211", "100212", "100213", "100214", "100215", "100216"};
    for (int i = 0; i < pieceSellers.size(); ++i) {
        const QString& t = pieceSellers[i];
        Employee(t, "庚" + QString::number(i), 0);
        SaleBy(t, {"2021-03-04", "100001", customer, {{"0204", 10, 3}}});
        if (i >= 1)
            ReturnBy(t, {"2021-03-05", "100001", customer, {{"0204", 3, 3}}});
        if (i >= 2)
            GiftBy(t, i == 4 ? "100002" : "100001");
        if (i == 3)
            GiftBy(t, "100001", false);
    }
    ExecSqlText("update jxc_user set u_name='庚新' where u_sn='100216'");
    Comm::OperatorSn = "100005";
    Comm::Param_cs_cgyh = "1";
    ExecSqlText("update jxc_ckxx set ck_asn='100005' where ck_sn='100001'");

    const QStringList fields{"yfje", "thje", "hjje", "sfje", "wfje", "tcje"};
    const auto rows = Read(SalespersonPerformanceSql(QDate(2021, 3, 1), QDate(2021, 3, 10), "-1"), "u_sn", fields);
    const std::pair<const char*, QStringList> expected[] = {
        {"100201", {"100", "30", "70", "70", "0", "3.5"}},
        {"100202", {"100", "30", "70", "100", "-30", "5"}},
        {"100203", {"1000", "0", "1000", "1000", "0", "60"}},
        {"100204", {"100", "0", "100", "100", "0", "4"}},
        {"100205", {"100", "0", "100", "100", "0", "5"}},
        {"100211", {"30", "0", "30", "30", "0", "20"}},
        {"100212", {"30", "9", "21", "21", "0", "14"}},
        {"100213", {"30", "9", "21", "21", "0", "14"}},
        {"100214", {"30", "9", "21", "21", "0", "14"}}, // the design: 4 (the pending gift taken off)
        {"100215", {"30", "9", "21", "21", "0", "14"}}, // the design: 24 (the gift in W2 not given back)
        {"100216", {"30", "9", "21", "21", "0", "14"}}, // the design: -10 (the renamed one's rows lost)
    };
    for (const auto& [employee, figures] : expected) {
        ASSERT_TRUE(rows.count(employee)) << employee;
        EXPECT_EQ(rows.at(employee), figures) << employee;
    }
    // An employee without business is listed with zeros; one employee alone on request.
    EXPECT_EQ(rows.at("100001"), QStringList({"0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Read(SalespersonPerformanceSql(QDate(2021, 3, 1), QDate(2021, 3, 10), "100203"), "u_sn", fields).size(), 1u);

    // Per customer for one employee: every customer, its amounts with that employee only.
    const auto customers = Read(SalespersonCustomersSql(QDate(2021, 3, 1), QDate(2021, 3, 10), "100202"), "kh_sn",
                                {"hjje", "sfje", "wfje"});
    EXPECT_EQ(customers.at(customer), QStringList({"70", "100", "-30"}));
    EXPECT_EQ(customers.at("100001"), QStringList({"0", "0", "0"}));
    const auto collected = Read(SalespersonCustomersSql(QDate(2021, 3, 1), QDate(2021, 3, 10), "100205"), "kh_sn",
                                {"hjje", "sfje", "wfje"});
    EXPECT_EQ(collected.at(customer), QStringList({"100", "100", "0"}));
}

// Over a long range the commission reads the ledger whole through the document
// index that holds every column it sums, one document after another.
TEST_F(SalespersonStatsTest, CommissionOfALongRangeReadsTheDocumentIndexAndEveryEntry)
{
    const TSqlText statement = SalespersonPerformanceSql(QDate(2000, 1, 1), QDate(9999, 12, 31), "-1");
    const QString plan = QueryPlan(statement.sql, statement.params);
    EXPECT_TRUE(plan.contains("SCAN a USING COVERING INDEX ix_jxc_goodslist_gl_djh_gl_flag")) << plan.toStdString();
    // The receivable entries of all time are read whole, not found one by one through the party index.
    EXPECT_TRUE(plan.contains("SCAN jxc_ysyfk")) << plan.toStdString();
}

} // namespace
