#include "ShotDir.h"
#include "TestHome.h"
#include "datalayer/AppPaths.h"
#include "datalayer/NumberFormats.h"
#include "datalayer/Comm.h"
#include "datalayer/PaymentLog.h"
#include "datalayer/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include "payment/PaymentForms.h"
#include "payment/TF_Wxcx.h"
#include "report/PreparedReport.h"
#include "report/ReportForms.h"
#include "report/ReportPreview.h"
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>

namespace {

QString Stamp(int daysAgo, const char* time = "10:00:00")
{
    return QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
}

// The log window over payments of the last days: paid, waiting for a query, not paid.
class PaymentLogWindowTest : public TTestHome {
protected:
    void SetUp() override
    {
        TTestHome::SetUp();
        AppPaths::PopulateHome();
        RegisterReportForms();
        RegisterPaymentForms();
        Add("XS-TODAY", 0, 1234, "pay.weixin.micropay", true, "");
        Add("XS-TODAY-WAIT", 0, 5000, "", false, kWxfkNeedsQuery);
        Add("XS-YESTERDAY", 1, 2000, "pay.alipay.micropay", true, "SUCCESS—支付成功");
        Add("XS-2DAYS", 2, 300, "pay.alipay.micropay", false, "NOTPAY—未支付");
        Add("XS-8DAYS", 8, 100, "pay.weixin.micropay", true, "");
        Add("XS-OLD", 9000, 700, "pay.weixin.micropay", true, "");
    }

    static void Add(const char* order, int daysAgo, qint64 fen, const char* tradeType, bool paid, const QString& msg)
    {
        TWxfkRow row;
        row.outTradeNo = row.docNo = QLatin1String(order);
        row.totalFee = fen;
        row.tradeType = QLatin1String(tradeType);
        row.service = paid ? QStringLiteral("unified.trade.micropay") : QString();
        row.errMsg = msg;
        row.wxTime = Stamp(daysAgo);
        row.operatorName = QStringLiteral("admin");
        row.authCode = QStringLiteral("134567890123456789");
        row.mchCreateIp = QStringLiteral("192.168.1.10");
        row.wxFlag = QStringLiteral("spxs");
        if (paid)
            row.transactionId = QStringLiteral("7554370000062026121") + QString::number(fen);
        AppendWxfkRow(row);
    }

    TF_Wxcx& Open()
    {
        TF_Wxcx& w = FormInstance(F_Wxcx);
        ActivateForm(w);
        return w;
    }

    static QStringList Orders(TF_Wxcx& w)
    {
        QStringList orders;
        TQuery& q = w.grid->Query();
        for (q.First(); !q.Eof(); q.Next())
            orders << q.FieldByName(QStringLiteral("gl_djh")).AsString();
        return orders;
    }

    static void Preset(TF_Wxcx& w, const QString& caption)
    {
        for (QAction* a : w.PopupMenu1->actions())
            if (a->text() == caption)
                return a->trigger();
        ADD_FAILURE() << caption.toStdString();
    }
};

TEST_F(PaymentLogWindowTest, TotalCountsOnlyConfirmedPayments)
{
    Preset(Open(), QStringLiteral("所有时间(&A)"));
    TF_Wxcx& w = *F_Wxcx;
    EXPECT_EQ(w.tdate11->Text(), QStringLiteral("2000-01-01"));
    EXPECT_EQ(w.tdate12->Text(), QStringLiteral("9999-12-31"));
    EXPECT_EQ(Orders(w), QStringList({"XS-OLD", "XS-8DAYS", "XS-2DAYS", "XS-YESTERDAY", "XS-TODAY-WAIT", "XS-TODAY"}));
    EXPECT_EQ(w.grid->FooterText(QStringLiteral("gl_djh")), QStringLiteral("记录数：6"));
    EXPECT_EQ(w.grid->FooterText(QStringLiteral("xsje")), QStringLiteral("40.34"));
    TQuery& q = w.grid->Query();
    QStringList states;
    for (q.First(); !q.Eof(); q.Next())
        states << q.FieldByName(QStringLiteral("fkzt")).AsString() + QLatin1Char(' ') +
                      FormatFloat(QStringLiteral("0.00"), q.FieldByName(QStringLiteral("xsje")).AsFloat());
    EXPECT_EQ(states, QStringList({"已付款 7.00", "已付款 1.00", "未付款 3.00", "已付款 20.00", "待查询 50.00",
                                   "已付款 12.34"}));

    w.comZffs->setCurrentText(QStringLiteral("支付宝支付"));
    PressKey(w.tKey1, Qt::Key_F2);
    EXPECT_EQ(Orders(w), QStringList({"XS-2DAYS", "XS-YESTERDAY"}));
    EXPECT_EQ(w.grid->FooterText(QStringLiteral("xsje")), QStringLiteral("20.00"));
    w.comZffs->setCurrentIndex(0);
    w.tKey1->setText(QStringLiteral("wait"));
    PressKey(w.tKey1, Qt::Key_Return);
    EXPECT_EQ(Orders(w), QStringList({"XS-TODAY-WAIT"}));
    EXPECT_EQ(w.grid->FooterText(QStringLiteral("xsje")), QStringLiteral("0.00"));
}

TEST_F(PaymentLogWindowTest, OpensOnThisMonthAndThePresetsSetTheDays)
{
    TF_Wxcx& w = Open();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(w.tdate11->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(w.tdate12->date(), today);
    EXPECT_EQ(w.comZffs->currentText(), QStringLiteral("全部"));
    const struct {
        const char* caption;
        QStringList orders;
    } days[] = {
        {"今天(&T)", {"XS-TODAY-WAIT", "XS-TODAY"}},
        {"昨天(&U)", {"XS-YESTERDAY"}},
        {"前天(&V)", {"XS-2DAYS"}},
        {"最近七天(&W)", {"XS-2DAYS", "XS-YESTERDAY", "XS-TODAY-WAIT", "XS-TODAY"}},
    };
    for (const auto& d : days) {
        Preset(w, QString::fromUtf8(d.caption));
        EXPECT_EQ(Orders(w), d.orders) << d.caption;
    }
    Preset(w, QStringLiteral("最近七天(&W)"));
    EXPECT_EQ(w.tdate11->date(), today.addDays(-7));
    const QDate firstOfMonth(today.year(), today.month(), 1);
    Preset(w, QStringLiteral("本月(&Y)"));
    EXPECT_EQ(std::pair(w.tdate11->date(), w.tdate12->date()), std::pair(firstOfMonth, today));
    Preset(w, QStringLiteral("上月(&Z)"));
    EXPECT_EQ(std::pair(w.tdate11->date(), w.tdate12->date()),
              std::pair(firstOfMonth.addMonths(-1), firstOfMonth.addDays(-1)));
    Preset(w, QStringLiteral("最近一月(&X)"));
    EXPECT_EQ(std::pair(w.tdate11->date(), w.tdate12->date()), std::pair(firstOfMonth.addMonths(-1), today));
}

TEST_F(PaymentLogWindowTest, DeleteAsksOnceAndRemovesTheCurrentRow)
{
    TF_Wxcx& w = Open();
    Preset(w, QStringLiteral("今天(&T)"));
    w.grid->Query().First();
    prompt->Answer(TAnswer::No);
    w.Button(TListAction::Dele)->click();
    EXPECT_EQ(Orders(w).size(), 2);
    w.grid->Query().Next();
    prompt->Answer(TAnswer::Yes);
    w.Button(TListAction::Dele)->click();
    EXPECT_EQ(prompt->Texts(), QStringList({"您确定要删除该信息吗！", "您确定要删除该信息吗！"}));
    EXPECT_EQ(Orders(w), QStringList{"XS-TODAY-WAIT"});
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_wxfk")), QStringLiteral("5"));
}

// The print lists the rows shown and totals the confirmed ones; the export writes them.
TEST_F(PaymentLogWindowTest, PrintAndExportTheRowsShown)
{
    TF_Wxcx& w = Open();
    Preset(w, QStringLiteral("最近七天(&W)"));
    QStringList printed;
    modal->Once(QStringLiteral("TReportPreview"), [&printed](QDialog& preview) {
        for (const TPreparedPage& page : static_cast<TReportPreview&>(preview).Prepared().pages)
            for (const TPreparedObject& o : page.objects)
                printed << o.text;
        preview.reject();
        return preview.result();
    });
    w.Button(TListAction::Prin)->click();
    for (const char* text : {"微信支付宝付款信息表", "XS-TODAY-WAIT", "XS-2DAYS", "待查询", "未付款", "金额合计：", "32.34"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(printed.contains(QStringLiteral("XS-8DAYS")));
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(),
                            [](const QString& t) { return t.startsWith(QStringLiteral("打印日期：")); }));

    const QString path = HomeDir() + QStringLiteral("/payments");
    modal->AnswerFile(path);
    w.Button(TListAction::Excel)->click();
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".xlsx")));
    EXPECT_EQ(w.Button(TListAction::Excel)->objectName(), QStringLiteral("btn_Export0"));
}

TEST_F(PaymentLogWindowTest, Screenshot)
{
    ASSERT_TRUE(UseCjkFont());
    TF_Wxcx& w = Open();
    Preset(w, QStringLiteral("最近七天(&W)"));
    EXPECT_TRUE(SaveScreenshot(w, ShotDir(QStringLiteral("payment")) + QStringLiteral("wxcx.png")));
    EXPECT_LE(w.width(), 1024);
    EXPECT_LE(w.height(), 768);
}

} // namespace
