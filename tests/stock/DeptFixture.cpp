/*
 * Puts department issues and returns straight into the tables with SQL, so that tests can post
 * them without opening a window. Issues and returns share one header table and one line table,
 * told apart by the number's prefix (LY or LT) and by ly_flag (1 or -1). A return takes its price,
 * warehouse and department from the issue it names, so that issue must be written first. Documents
 * start with ly_status 0 and move stock only once approved; the readers then give issue lines and
 * ledger rows as short text to compare.
 */
#include "DeptFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockPostings.h"
#include <QDate>

void TDeptTest::SetUp()
{
    TBooksFixture::SetUp();
    AddGoods(G, QStringLiteral("领用商品"));
    ExecSqlText(QStringLiteral("update jxc_goods set g_jy=0 where g_sn=?"), {G});
    AddWarehouse(B, QStringLiteral("二号仓库"));
    ExecSqlText(QStringLiteral("insert into jxc_dept (de_sn,de_name) values (?,'一车间')"), {D1});
    Receipt({"2021-03-01", A, "", {{G, 10, 2.5}}});
    Comm::Param_cs_shdj = QStringLiteral("1");
    Comm::Param_cs_bcqdy = QStringLiteral("0");
    Comm::Param_cs_ys = QStringLiteral("1");
    Comm::Param_cs_cgyh = QStringLiteral("0");
    Comm::ShowCostPrice = true;
}

QString TDeptTest::Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

QString TDeptTest::WriteIssue(const std::vector<TIssued>& lines, const QString& warehouseSn, QString date)
{
    // The date goes into both the number and the header, so the default is filled in before a
    // number is drawn.
    if (date.isEmpty())
        date = Today();
    const QString no = GetNewDocNoForDate(QStringLiteral("jxc_bmlysp"), QStringLiteral("gl_djh"), QStringLiteral("LY"), date);
    double total = 0;
    for (const TIssued& l : lines) {
        ExecSqlText(QStringLiteral("insert into jxc_bmlysp (gl_djh,g_sn,ly_sl,ly_dj,ly_zje,ly_flag,t_ph,gl_djh2,a_name) "
                                   "values (?,?,?,?,?,1,'','',?)"),
                    {no, l.goodsSn, l.qty, l.price, l.qty * l.price, Comm::OperatorName});
        total += l.qty * l.price;
    }
    // The header comes last because its total is summed while the lines are written.
    WriteIssueHeader(no, warehouseSn, date, total);
    return no;
}

void TDeptTest::WriteIssueHeader(const QString& number, const QString& warehouseSn, const QString& date, double total)
{
    ExecSqlText(QStringLiteral("insert into jxc_bmlyd (gl_djh,ck_sn,de_sn,ly_rq,ly_zje,ly_checker,ly_chkrq,ly_status,u_sn,"
                               "ly_note,ly_flag,a_name) values (?,?,?,?,?,'','',0,'100001','',1,?)"),
                {number, warehouseSn, D1, date, total, Comm::OperatorName});
}

QString TDeptTest::WriteReturn(const QString& issueNo, const std::vector<std::pair<QString, double>>& lines)
{
    const QString no =
        GetNewDocNoForDate(QStringLiteral("jxc_bmlysp"), QStringLiteral("gl_djh"), QStringLiteral("LT"), Today());
    double total = 0;
    for (const auto& [goods, qty] : lines) {
        // The line id goes into id2, tying the return to one issue line; if the goods stand on
        // several lines, the lowest id is taken.
        const qint64 line = IssueLineId(issueNo, goods);
        const double price = Num(QStringLiteral("select ly_dj from jxc_bmlysp where id=?"), {line});
        ExecSqlText(QStringLiteral("insert into jxc_bmlysp (gl_djh,g_sn,ly_sl,ly_dj,ly_zje,ly_flag,t_ph,ly_hhsl,ly_qxsl,"
                                   "gl_djh2,id2,a_name) values (?,?,?,?,?,-1,'',0,0,?,?,?)"),
                    {no, goods, qty, price, qty * price, issueNo, line, Comm::OperatorName});
        total += qty * price;
    }
    // Header and line signs differ: 3 returned at 2.5 stores 7.5 on the line but -7.5 as the
    // header's total. Without a header for issueNo the select yields no row and none is written.
    ExecSqlText(QStringLiteral("insert into jxc_bmlyd (gl_djh,ck_sn,de_sn,ly_rq,ly_zje,ly_checker,ly_chkrq,ly_status,u_sn,"
                               "ly_note,ly_flag,a_name) select ?,ck_sn,de_sn,?,?,'','',0,u_sn,'',-1,? from jxc_bmlyd "
                               "where gl_djh=?"),
                {no, Today(), -total, Comm::OperatorName, issueNo});
    return no;
}

bool TDeptTest::Approve(const QString& number)
{
    // The kind found is dereferenced unchecked, so the number must begin with a known prefix.
    return ApproveStockDocument(*FindStockKind(number.left(2)), number);
}

QString TDeptTest::Approved(const QString& number)
{
    // Handing the number back lets calls nest, as in Approved(WriteIssue(...)).
    EXPECT_TRUE(Approve(number)) << number.toStdString();
    return number;
}

QString TDeptTest::IssueLine(const QString& issueNo, const QString& goodsSn)
{
    return Text(QStringLiteral("select printf('%g/%g/%g',ly_sl,coalesce(ly_hhsl,0),coalesce(ly_qxsl,0)) from jxc_bmlysp "
                               "where gl_djh=? and g_sn=? order by id limit 1"),
                {issueNo, goodsSn});
}

qint64 TDeptTest::IssueLineId(const QString& issueNo, const QString& goodsSn)
{
    return Text(QStringLiteral("select id from jxc_bmlysp where gl_djh=? and g_sn=? order by id limit 1"), {issueNo, goodsSn})
        .toLongLong();
}

QString TDeptTest::LedgerRows(const QString& docNo)
{
    // The inner query sorts by id before group_concat joins the rows.
    return Text(QStringLiteral("select group_concat(r,'\n') from (select printf('%s %g %g %s %s %d',gl_flag,gl_sl,gl_zje,"
                               "ghs_sn,ghs_name,coalesce(id2,0)) as r from jxc_goodslist where gl_djh=? order by id)"),
                {docNo});
}
