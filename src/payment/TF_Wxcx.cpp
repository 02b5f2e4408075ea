#include "TF_Wxcx.h"
#include "datalayer/NumberFormats.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {
const QString kAmountFormat = QStringLiteral("#,0.00");

TGridColumn Hidden(const char* field, const QString& caption = {})
{
    return {.field = QLatin1String(field), .caption = caption.isEmpty() ? QLatin1String(field) : caption,
            .visible = false};
}

QDate FirstOfMonth(const QDate& day) { return QDate(day.year(), day.month(), 1); }
} // namespace

TF_Wxcx::TF_Wxcx(QWidget* parent) : TListForm(QStringLiteral("Q_Xjyh2"), parent)
{
    setObjectName(QStringLiteral("TF_Wxcx"));
    setWindowTitle(QStringLiteral("微信支付宝业务查询"));
    resize(1000, 600);
    AddFilterBar();
    grid->SetColumns({
        {.field = QStringLiteral("gl_djh"), .caption = QStringLiteral("单据号"), .width = 110,
         .footer = TFooterKind::Count, .footerText = QStringLiteral("记录数：")},
        {.field = QStringLiteral("auth_code"), .caption = QStringLiteral("授权码"), .width = 140},
        {.field = QStringLiteral("xsje"), .caption = QStringLiteral("交易额"), .width = 80, .displayFormat = kAmountFormat,
         .footer = TFooterKind::Sum, .footerFormat = kAmountFormat},
        {.field = QStringLiteral("fkzt"), .caption = QStringLiteral("付款状态"), .width = 60},
        {.field = QStringLiteral("trade_type"), .caption = QStringLiteral("交易类型"), .width = 130},
        {.field = QStringLiteral("wx_flag"), .caption = QStringLiteral("业务类型"), .width = 60},
        {.field = QStringLiteral("mch_create_ip"), .caption = QStringLiteral("操作员IP"), .width = 100},
        {.field = QStringLiteral("wx_time"), .caption = QStringLiteral("时间"), .width = 140},
        {.field = QStringLiteral("a_name"), .caption = QStringLiteral("操作员"), .width = 70},
        {.field = QStringLiteral("err_msg"), .caption = QStringLiteral("提示信息"), .width = 150},
        {.field = QStringLiteral("transaction_id"), .caption = QStringLiteral("机器订单号"), .width = 200},
        {.field = QStringLiteral("out_transaction_id"), .caption = QStringLiteral("第三方订单号"), .width = 200},
        Hidden("id"), Hidden("out_trade_no"), Hidden("refund_fee"), Hidden("service"), Hidden("out_refund_no"),
        Hidden("err_code", QStringLiteral("错误代码")), Hidden("refund_id"), Hidden("mch_id"), Hidden("time_end"),
        Hidden("qrje"),
    });
    connect(grid, &TDataGrid::SummariesCalculated, this, [this] { ShowConfirmedTotal(); });
    SetCommands({
        {TListAction::Dele, QStringLiteral("删除")},
        {TListAction::Excel, QStringLiteral("导出"), {}, {}, {}, "btn_Export0"},
        {TListAction::Prin, QStringLiteral("打印")},
        {TListAction::Exit, QStringLiteral("退出")},
    });
    SetPrintReport(QStringLiteral("wxcx.fr3"));
}

void TF_Wxcx::AddFilterBar()
{
    auto* bar = new QHBoxLayout;
    tdate11 = new TDateEdit;
    tdate11->setObjectName(QStringLiteral("tdate11"));
    tdate12 = new TDateEdit;
    tdate12->setObjectName(QStringLiteral("tdate12"));
    for (TDateEdit* d : {tdate11, tdate12})
        d->setMinimumWidth(120);
    btnMenu1 = new QPushButton(QStringLiteral("▼"));
    btnMenu1->setObjectName(QStringLiteral("btnMenu1"));
    btnMenu1->setFixedWidth(28);
    tKey1 = new QLineEdit;
    tKey1->setObjectName(QStringLiteral("tKey1"));
    comZffs = new QComboBox;
    comZffs->setObjectName(QStringLiteral("comZffs"));
    comZffs->addItems({QStringLiteral("全部"), QStringLiteral("微信支付"), QStringLiteral("支付宝支付")});
    bar->addWidget(new QLabel(QStringLiteral("查询日期：")));
    bar->addWidget(tdate11);
    bar->addWidget(new QLabel(QStringLiteral("至")));
    bar->addWidget(tdate12);
    bar->addWidget(btnMenu1);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("单号/操作员：")));
    bar->addWidget(tKey1, 1);
    bar->addWidget(new QLabel(QStringLiteral("支付方式：")));
    bar->addWidget(comZffs);
    btnSearch1 = AddButton(bar, "btnSearch1", QStringLiteral("查询(F2)"));
    Column()->insertLayout(0, bar);
    connect(btnSearch1, &QPushButton::clicked, this, [this] { btnSearch1Click(); });
    Keys().AddButton(Qt::Key_F2, btnSearch1);
    Keys().SetEnterAction(tKey1, [this] { btnSearch1Click(); });
    AddDateMenu();
}

void TF_Wxcx::AddDateMenu()
{
    PopupMenu1 = new QMenu(this);
    const auto today = [] { return QDate::currentDate(); };
    const struct {
        QString caption;
        std::function<std::pair<QDate, QDate>()> range;
    } presets[] = {
        {QStringLiteral("今天(&T)"), [=] { return std::pair(today(), today()); }},
        {QStringLiteral("昨天(&U)"), [=] { return std::pair(today().addDays(-1), today().addDays(-1)); }},
        {QStringLiteral("前天(&V)"), [=] { return std::pair(today().addDays(-2), today().addDays(-2)); }},
        {QStringLiteral("最近七天(&W)"), [=] { return std::pair(today().addDays(-7), today()); }},
        {QStringLiteral("最近一月(&X)"), [=] { return std::pair(FirstOfMonth(today().addMonths(-1)), today()); }},
        {QStringLiteral("本月(&Y)"), [=] { return std::pair(FirstOfMonth(today()), today()); }},
        {QStringLiteral("上月(&Z)"),
         [=] { return std::pair(FirstOfMonth(today().addMonths(-1)), FirstOfMonth(today()).addDays(-1)); }},
        {QStringLiteral("所有时间(&A)"), [] { return std::pair(QDate(2000, 1, 1), QDate(9999, 12, 31)); }},
    };
    for (const auto& p : presets)
        PopupMenu1->addAction(p.caption, this, [this, range = p.range] {
            const auto [from, to] = range();
            tdate11->SetDateQuietly(from);
            tdate12->SetDateQuietly(to);
            btnSearch1Click();
        });
    connect(btnMenu1, &QPushButton::clicked, this,
            [this] { PopupMenu1->popup(btnMenu1->mapToGlobal(QPoint(0, 26))); });
}

void TF_Wxcx::FormActivate()
{
    const QDate today = QDate::currentDate();
    tdate11->SetDateQuietly(FirstOfMonth(today));
    tdate12->SetDateQuietly(today);
    comZffs->setCurrentIndex(0);
    TListForm::FormActivate();
}

TWxfkLogFilter TF_Wxcx::Filter() const
{
    return {tdate11->date(), tdate12->date(), tKey1->text(), TWxfkKind(comZffs->currentIndex())};
}

void TF_Wxcx::OpenList()
{
    const TWxfkLogSql log = WxfkLogSql(Filter());
    OpenQuery(Query(), log.sql, log.params);
}

void TF_Wxcx::btnSearch1Click() { OpenList(); }

// Only confirmed payments count: a payment waiting for a query or not paid is listed, not summed.
void TF_Wxcx::ShowConfirmedTotal() { grid->SetFooterText(QStringLiteral("xsje"), FormatFloat(kAmountFormat, grid->Sum(QStringLiteral("qrje")))); }

void TF_Wxcx::btn_DeleClick()
{
    TQuery& q = Query();
    if (q.IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除该信息吗！")))
        return;
    ExecSqlText(QStringLiteral("delete from jxc_wxfk where id=?"), {q.FieldByName(QStringLiteral("id")).AsString()});
    OpenList();
}
