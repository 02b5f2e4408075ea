/*
 * Builds the stock count scenario that the count tests share: a small set of books with one goods
 * in stock, pending counts written straight by SQL, and readers for what an approval posts. SetUp
 * has to run first, because WriteCount takes book quantity and cost from the stock that its
 * receipt left. A count stays pending until a test approves it.
 */
#include "CountFixture.h"
#include "TemplateFields.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockCount.h"
#include "kit/WindowRegistry.h"
#include "report/ReportForms.h"
#include "stock/StockForms.h"
#include "stock/TF_Kcpd.h"

void TCountTest::SetUp()
{
    TBooksFixture::SetUp();
    RegisterReportForms();
    RegisterStockForms();
    AddGoods(G, QStringLiteral("盘点商品"));
    ExecSqlText(QStringLiteral("update jxc_goods set g_sptm=?,g_jy=0 where g_sn=?"), {GBarcode, G});
    AddWarehouse(B, QStringLiteral("二号仓库"));
    Receipt({"2021-02-20", A, "", {{G, 10, 2}}});
    Comm::PriceDecimals = 2;
    Comm::Param_cs_shdj = QStringLiteral("0");
    Comm::Param_cs_bcqdy = QStringLiteral("0");
    Comm::Param_cs_ys = QStringLiteral("1");
    Comm::Param_cs_cgyh = QStringLiteral("0");
    Comm::ShowCostPrice = true;
}

QString TCountTest::WriteCount(const QString& date, const QString& warehouseSn, const std::vector<TCounted>& lines)
{
    // PD, the date as yymmdd, then 10001 plus the headers already stored: the first count, of
    // 2021-03-01, is PD21030110001. The tail runs on across days, so deleting a header lets a tail
    // come back.
    const QString no = GetSqlValue(QStringLiteral("select 'PD'||substr(?,3,2)||substr(?,6,2)||substr(?,9,2)||"
                                                  "(10001+(select count(*) from jxc_kcpd))"),
                                   {date, date, date});
    double counted = 0, book = 0;
    for (const TCounted& l : lines) {
        const TBookStock stock = ReadBookStock(l.goodsSn, warehouseSn);
        // A count of 8 against a stock of 10 at cost 2 stores (8 - 10) * 2 = -4 as pd_zje.
        ExecSqlText(QStringLiteral("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,kc_sl,pd_dj,pd_zje,a_name) values (?,?,?,?,?,?,?)"),
                    {no, l.goodsSn, l.counted, stock.qty, stock.cost, CountAmount(stock.cost, l.counted, stock.qty),
                     Comm::OperatorName});
        counted += l.counted;
        book += stock.qty;
    }
    ExecSqlText(QStringLiteral("insert into jxc_kcpd (gl_djh,pd_sl,kc_sl,pd_rq,pd_note,pd_status,pd_checker,pd_chkrq,"
                               "ck_sn,u_sn,a_name) values (?,?,?,?,'',0,'','',?,'100001',?)"),
                {no, counted, book, date, warehouseSn, Comm::OperatorName});
    return no;
}

QString TCountTest::LedgerRows(const QString& docNo)
{
    // The inner select puts the rows in id order before group_concat joins them.
    return Text(QStringLiteral("select group_concat(r,'\n') from (select printf('%g %g %g %g %s',gl_sl,gl_zje,gl_dj,"
                               "gl_sysl,ghs_name) as r from jxc_goodslist where gl_djh=? order by id)"),
                {docNo});
}

TF_Kcpd& TCountTest::Window()
{
    TF_Kcpd& w = FormInstance(F_Kcpd);
    ActivateForm(w);
    return w;
}

QStringList TCountTest::MissingFields(const QString& templateFile, const QString& dataset, const TQuery& query)
{
    return MissingTemplateFields(templateFile, dataset, query);
}
