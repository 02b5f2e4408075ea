/*
 * Sets up the books that the production tests start from and gives them helpers to write, approve
 * and read back documents. WriteSc stores a pending document and returns its number, Approve posts
 * it, and the remaining helpers format the resulting rows as short strings that a test can compare
 * in one go. SetUp uses the same two steps to bring H into stock, so that stock comes from a real
 * posting.
 */
#include "ScFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/masterdata/OpeningStock.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockPostings.h"
#include <QDate>

void TScTest::SetUp()
{
    TBooksFixture::SetUp();
    AddGoods(G, QStringLiteral("成品甲"));
    AddGoods(H, QStringLiteral("成品乙"));
    // Gives each goods a barcode made from its code, so G is scanned as 69G.
    ExecSqlText(QStringLiteral("update jxc_goods set g_jy=0,g_sptm='69'||g_sn where g_sn in (?,?)"), {G, H});
    AddWarehouse(W2, QStringLiteral("二号仓库"));
    AddWarehouse(W3, QStringLiteral("三号仓库"));
    ExecSqlText(QStringLiteral("insert into jxc_dept (de_sn,de_name) values (?,'一车间')"), {D1});
    EXPECT_EQ(AddOpeningStock(G, W1, QStringLiteral("默认仓库"), 10, 4), TOpeningWrite::Written);
    // Has to follow the goods, warehouse and department above, because approval refuses a document
    // that refers to a missing one.
    EXPECT_TRUE(Approve(WriteSc(QStringLiteral("SC"), W3, {{H, 3, 5}})));
    // These settings are global and tests change them, so they are set again before each test.
    Comm::Param_cs_shdj = QStringLiteral("1");
    Comm::Param_cs_bcqdy = QStringLiteral("0");
    Comm::Param_cs_ys = QStringLiteral("1");
    Comm::Param_cs_cgyh = QStringLiteral("0");
    Comm::ShowCostPrice = true;
    Comm::Template_scrkd = QStringLiteral("scrkd.fr3");
    Comm::Template_sctkd = QStringLiteral("sctkd.fr3");
}

QString TScTest::Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

QString TScTest::WriteSc(const QString& prefix, const QString& warehouseSn, const std::vector<TLine>& lines)
{
    const QString no = GetNewDocNoForDate(QStringLiteral("jxc_scrksp"), QStringLiteral("gl_djh"), prefix, Today());
    // Any prefix other than SC is written as a return.
    const int flag = prefix == QLatin1String("SC") ? 1 : -1;
    double total = 0;
    for (const TLine& l : lines) {
        ExecSqlText(QStringLiteral("insert into jxc_scrksp (gl_djh,g_sn,sc_dj,sc_sl,sc_zje,sc_flag,t_ph,a_name) "
                                   "values (?,?,?,?,?,?,'',?)"),
                    {no, l.goodsSn, l.price, l.qty, l.Amount(), flag, Comm::OperatorName});
        total += l.Amount();
    }
    // Lines keep positive amounts and only the header carries the sign: a return of 4 at 2 has a
    // line total of 8 and a header total of -8.
    ExecSqlText(QStringLiteral("insert into jxc_scrkd (gl_djh,ck_sn,de_sn,u_sn,sc_rq,sc_yfje,sc_sfje,sc_status,sc_checker,"
                               "sc_chkrq,sc_flag,sc_note,a_name) values (?,?,?,'100001',?,?,?,0,'','',?,'',?)"),
                {no, warehouseSn, D1, Today(), flag * total, flag * total, flag, Comm::OperatorName});
    return no;
}

// The first two characters of the number select the document kind, so the number must begin with a
// known prefix.
bool TScTest::Approve(const QString& number) { return ApproveStockDocument(*FindStockKind(number.left(2)), number); }

QString TScTest::GoodsFigures(const QString& goodsSn)
{
    return Text(QStringLiteral("select printf('%g/%.2f/%.2f/%d',g_kc,g_pjjj,coalesce(g_scjj,0),coalesce(g_cgpl,0)) "
                               "from jxc_goods where g_sn=?"),
                {goodsSn});
}

QString TScTest::StockRow(const QString& goodsSn, const QString& warehouseSn)
{
    return Text(QStringLiteral("select printf('%g/%.2f',kc_sl,kc_cbj) from jxc_kcsp where g_sn=? and ck_sn=?"),
                {goodsSn, warehouseSn});
}

QString TScTest::LedgerRows(const QString& docNo)
{
    // Rows are joined in posting order with a real line break, so a document of two lines gives
    // two lines of text.
    return Text(QStringLiteral("select group_concat(r,'\n') from (select printf('%s %g %.2f %g %.2f %.2f',gl_flag,gl_sl,"
                               "gl_zje,gl_kc,gl_pjjj,gl_kczje) as r from jxc_goodslist where gl_djh=? order by id)"),
                {docNo});
}
