/*
 * Prepares books with two goods in two warehouses and gives the loss tests helpers to write
 * pending documents, read ledger rows and work the line dialog. The receipts in SetUp create the
 * stock costs from which WritePending takes its prices. The window helpers rely on the forms
 * registered there.
 */
#include "LossFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/WindowRegistry.h"
#include "report/ReportForms.h"
#include "stock/StockForms.h"
#include "stock/TF_Bsby.h"
#include "stock/TF_Bsby_Add.h"
#include "stock/TF_Bsby_Sele.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/Query.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include <QLineEdit>
#include <QPushButton>
#include <QDate>

// The switches are assigned after the base setup, so these values are the ones in force. A has G
// and H in stock, B only H.
void TLossTest::SetUp()
{
    TBooksFixture::SetUp();
    RegisterReportForms();
    RegisterStockForms();
    Comm::PriceDecimals = 3;
    AddGoods(G, QStringLiteral("报损商品"));
    AddGoods(H, QStringLiteral("报溢商品"));
    // Has no where clause and so reaches the goods that exist by now; it must follow both AddGoods
    // calls.
    ExecSqlText(QStringLiteral("update jxc_goods set g_jy=0"));
    AddWarehouse(B, QStringLiteral("二号仓库"));
    Receipt({"2026-01-02", A, "", {{G, 10, 1.333}, {H, 5, 2.005}}});
    Receipt({"2026-01-02", B, "", {{H, 4, 2.005}}});
    Comm::Param_cs_shdj = QStringLiteral("0");
    Comm::Param_cs_bcqdy = QStringLiteral("0");
    Comm::Param_cs_ys = QStringLiteral("1");
    Comm::Param_cs_cgyh = QStringLiteral("0");
    Comm::Param_cs_tmzdsc = QStringLiteral("0");
    Comm::Param_cs_hcj = QStringLiteral("0");
    Comm::ShowCostPrice = true;
}

// Writes a header with status 0 and no checker, then its lines, and returns the number. A prefix
// other than "BS" goes to the jxc_byd and jxc_bysp tables.
QString TLossTest::WritePending(const QString& prefix, const QString& date, const QString& warehouseSn,
                                const std::vector<std::pair<QString, double>>& lines, const QString& note)
{
    const QString p = prefix == QLatin1String("BS") ? QStringLiteral("bs") : QStringLiteral("by");
    const QString header = p == QLatin1String("bs") ? QStringLiteral("jxc_bsd") : QStringLiteral("jxc_byd");
    const QString dateColumn = p == QLatin1String("bs") ? QStringLiteral("bs_bsrq") : QStringLiteral("by_byrq");
    const QString no = GetNewDocNoForDate(header, QStringLiteral("gl_djh"), prefix, date);
    ExecSqlText(QStringLiteral("insert into %1 (gl_djh,ck_sn,%2,%3_status,%3_checker,%3_chkrq,u_sn,%3_note,a_name) "
                               "values (?,?,?,0,'','','100001',?,?)")
                    .arg(header, dateColumn, p),
                {no, warehouseSn, date, note, Comm::OperatorName});
    for (const auto& [goodsSn, qty] : lines) {
        // The price is the cost held for these goods in this warehouse, so a stock row should
        // exist there.
        const double price = Num(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=? and ck_sn=?"), {goodsSn, warehouseSn});
        // Only the amount is rounded: 3 at 1.333 makes 3.999, stored as 4.
        ExecSqlText(QStringLiteral("insert into %1sp (gl_djh,g_sn,%2_sl,%2_dj,%2_zje,%2_note,a_name) values (?,?,?,?,?,'',?)")
                        .arg(QStringLiteral("jxc_") + p, p),
                    {no, goodsSn, qty, price, RoundTo(price * qty, 2), Comm::OperatorName});
    }
    return no;
}

QString TLossTest::LedgerRows(const QString& docNo)
{
    // One line of text per ledger row in order of id; %g drops trailing zeros, so 4.0 reads as 4.
    return Text(QStringLiteral("select group_concat(r,'\n') from (select printf('%s %s %g %g %s',gl_flag,ck_sn,gl_sl,"
                               "gl_zje,ghs_name) as r from jxc_goodslist where gl_djh=? order by id)"),
                {docNo});
}

TF_Bsby& TLossTest::Window()
{
    TF_Bsby& w = FormInstance(F_Bsby);
    ActivateForm(w);
    return w;
}

// A failed ASSERT_TRUE leaves this helper only, and the calling test goes on.
void TLossTest::PickThroughLineDialog(const QString& goodsSn, const QString& qty, const QString& note)
{
    TF_Bsby_Add& picker = FormInstance(F_Bsby_Add);
    ASSERT_TRUE(picker.Goods().Locate(QStringLiteral("g_sn"), {goodsSn}));
    // Queued before the click below, which opens the dialog.
    modal->Once(QStringLiteral("TF_Bsby_Sele"), [qty, note](QDialog& d) {
        auto& line = static_cast<TF_Bsby_Sele&>(d);
        line.tsl->selectAll();
        TypeText(line.tsl, qty);
        TypeKeys(line.tnote, note);
        PressKey(line.tsl, Qt::Key_F5);
        return d.result();
    });
    picker.btnSele->click();
}
