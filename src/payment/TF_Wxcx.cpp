/*
 * Shows the payment log as a filtered, printable list. The constructor builds the filters, buttons
 * and columns; the base window runs the statement that SearchSql assembles from them. Whenever the
 * grid has recalculated its footers, the total under the amount is replaced by the sum of the
 * confirmed amounts. Deleting removes the current row from the log table and searches again.
 */
#include "TF_Wxcx.h"
#include "datalayer/rules/NumberFormats.h"
#include "datalayer/rules/PaymentLog.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "querywindow/QueryColumns.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>

namespace {
const QString kAmountFormat = QStringLiteral("#,0.00");

// The column stays in the grid's column list but is not displayed. Without a caption the field
// name serves as one.
TGridColumn Hidden(const char* field, const char* caption = nullptr)
{
    TGridColumn c = QueryColumn(QLatin1String(field), caption ? QString::fromUtf8(caption) : QLatin1String(field));
    c.visible = false;
    return c;
}
} // namespace

TF_Wxcx::TF_Wxcx(QWidget* parent) : TQueryWindow(QStringLiteral("Q_Xjyh2"), parent)
{
    setWindowTitle(QStringLiteral("微信支付宝业务查询"));
    AddCommand("btn_Dele", QStringLiteral("删除"), [this] { btn_DeleClick(); });
    AddCommand("btn_Export0", QStringLiteral("导出"), [this] { btn_ExportClick(); });
    btn_Prin = AddCommand("btn_Prin", QStringLiteral("打印"), [this] { btn_PrinClick(); });
    AddCommand("btn_Exit", QStringLiteral("退出"), [this] { reject(); });
    ButtonRow()->addStretch(1);
    AddDateRange(QStringLiteral("查询日期："));
    AddKeyword(QStringLiteral("单号/操作员："), false, "tKey1");
    Keys().SetEnterAction(tKey, [this] { Search(); });
    comZffs = new QComboBox;
    comZffs->setObjectName(QStringLiteral("comZffs"));
    // The order is fixed: SearchSql casts the index to TWxfkKind, so entries can be moved only
    // together with that enum.
    comZffs->addItems({QStringLiteral("全部"), QStringLiteral("微信支付"), QStringLiteral("支付宝支付")});
    FilterRow()->addWidget(new QLabel(QStringLiteral("支付方式：")));
    FilterRow()->addWidget(comZffs);
    AddSearchButton("btnSearch1");
    SetListPrint({QStringLiteral("wxcx.fr3")});
    SetCloseOnExit(true, false);

    TGridColumn number = QueryColumn("gl_djh", "单据号", 110);
    number.footer = TFooterKind::Count;
    TGridColumn amount = QueryColumn("xsje", "交易额");
    amount.displayFormat = kAmountFormat;
    // This plain sum is a placeholder; ShowConfirmedTotal overwrites its text after each
    // calculation.
    amount.footer = TFooterKind::Sum;
    amount.footerFormat = kAmountFormat;
    grid->SetColumns({number, QueryColumn("auth_code", "授权码", 140), amount, QueryColumn("fkzt", "付款状态", 60),
                      QueryColumn("trade_type", "交易类型", 130), QueryColumn("wx_flag", "业务类型", 60),
                      QueryColumn("mch_create_ip", "操作员IP", 100), QueryColumn("wx_time", "时间", 140),
                      QueryColumn("a_name", "操作员", 70), QueryColumn("err_msg", "提示信息", 150),
                      QueryColumn("transaction_id", "机器订单号", 200),
                      QueryColumn("out_transaction_id", "第三方订单号", 200), Hidden("id"), Hidden("out_trade_no"),
                      Hidden("refund_fee"), Hidden("service"), Hidden("out_refund_no"), Hidden("err_code", "错误代码"),
                      Hidden("refund_id"), Hidden("mch_id"), Hidden("time_end"), Hidden("qrje")});
    connect(grid, &TDataGrid::SummariesCalculated, this, [this] { ShowConfirmedTotal(); });
}

void TF_Wxcx::FormActivate()
{
    // Each activation starts with all payment kinds again, whatever was chosen before.
    comZffs->setCurrentIndex(0);
    TQueryWindow::FormActivate();
}

TSqlText TF_Wxcx::SearchSql()
{
    return WxfkLogSql({From(), To(), tKey->text(), TWxfkKind(comZffs->currentIndex())});
}

// The log holds no prices: printing it needs no price right.
void TF_Wxcx::ApplyColumnRules()
{
    TQueryWindow::ApplyColumnRules();
    // Comes after the base call so that it wins over what the base rules set for this button.
    btn_Prin->setEnabled(true);
}

// A payment waiting for a query or not paid is listed, not summed.
void TF_Wxcx::ShowConfirmedTotal()
{
    // Sums the hidden qrje column but writes under xsje. Rows of 10.00 and 5.00 in xsje, with qrje
    // 10.00 and 0, show 10.00 instead of 15.00.
    grid->SetFooterText(QStringLiteral("xsje"), FormatFloat(kAmountFormat, grid->Sum(QStringLiteral("qrje"))));
}

void TF_Wxcx::btn_DeleClick()
{
    TQuery& q = Query();
    // An empty list returns before the question is asked, so there is a current row whose id can
    // be read below.
    if (q.IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除该信息吗！")))
        return;
    ExecSqlText(QStringLiteral("delete from jxc_wxfk where id=?"), {q.FieldByName(QStringLiteral("id")).AsString()});
    Search();
}
