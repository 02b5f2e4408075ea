/*
 * Puts the books into a known state for the transfer tests and gives them short ways to drive the
 * window and read the ledger. SetUp writes goods, warehouses and stock, then fixes the parameters.
 * Window must come before Scan, which works on the global F_Kcdb.
 */
#include "TransferFixture.h"
#include "TemplateFields.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/BarcodePanel.h"
#include "kit/WindowRegistry.h"
#include "report/ReportForms.h"
#include "stock/StockForms.h"
#include "stock/TF_Kcdb.h"
#include "datalayer/sql/Query.h"
#include <QLineEdit>

void TTransferTest::SetUp()
{
    TBooksFixture::SetUp();
    RegisterReportForms();
    RegisterStockForms();
    AddGoods(G, QStringLiteral("调拨商品"));
    ExecSqlText(QStringLiteral("update jxc_goods set g_sptm=?,g_sj=9,g_jj=6,g_jy=0 where g_sn=?"), {GBarcode, G});
    AddWarehouse(B, QStringLiteral("二号仓库"));
    AddWarehouse(C, QStringLiteral("三号仓库"));
    // Goods and warehouses are added before the receipts that name them. The differing costs, 5
    // and 8, make a change of average cost visible.
    Receipt({"2026-01-02", A, "", {{G, 20, 5}}});
    Receipt({"2026-01-02", B, "", {{G, 10, 8}}});
    Comm::Param_cs_dbdj = QStringLiteral("0");
    Comm::Param_cs_shdj = QStringLiteral("1");
    Comm::Param_cs_bcqdy = QStringLiteral("0");
    Comm::Param_cs_ys = QStringLiteral("1");
    Comm::Param_cs_cgyh = QStringLiteral("0");
    Comm::ShowCostPrice = true;
}

TF_Kcdb& TTransferTest::Window()
{
    TF_Kcdb& w = FormInstance(F_Kcdb);
    ActivateForm(w);
    return w;
}

void TTransferTest::Scan(const QString& code)
{
    QLineEdit* edit = F_Kcdb->RzPanel_Tm->tSptm;
    edit->setText(code);
    PressKey(edit, Qt::Key_Return);
}

QString TTransferTest::LedgerRows(const QString& docNo)
{
    // The inner query sorts by id, so rows come in the order they were written; %g prints 10
    // rather than 10.0.
    return Text(QStringLiteral("select group_concat(r,'\n') from (select printf('%s %g %g %s',ck_sn,gl_sl,gl_zje,"
                               "ghs_name) as r from jxc_goodslist where gl_djh=? order by id)"),
                {docNo});
}

QStringList TTransferTest::MissingFields(const QString& templateFile, const QString& dataset, const TQuery& query)
{
    return MissingTemplateFields(templateFile, dataset, query);
}
