/*
 * Drives the payment log window through its own controls: date presets, payment method, search
 * key, delete, print and export. SetUp fixes today's date and adds six payments at set distances
 * from it, so the expected ranges, orders and totals can be written as constants. Each test opens
 * the window with Open and reads the grid through Orders, which moves the grid's own cursor; a
 * step that acts on the current row depends on where that cursor was left.
 */
#include "ShotDir.h"
#include "TestHome.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/rules/NumberFormats.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/PaymentLog.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DateRangeBar.h"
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
#include <QLatin1Char>
#include <QLatin1String>
#include <QMenu>

namespace {

// The expected ranges rest on this date: the window opens on 2026-12-01 to 2026-12-12, and the row
// from eight days ago still falls in December.
const QDate kToday(2026, 12, 12);

// The time is literal text in the format, as QDate::toString finds no date codes in it.
QString Stamp(int daysAgo) { return kToday.addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd 10:00:00")); }

// The log window over payments of the last days: paid, waiting for a query, not paid.
class PaymentLogWindowTest : public TTestHome {
protected:
    void SetUp() override
    {
        TTestHome::SetUp();
        // Set before a window is opened, since its date range is worked out from this source.
        TDateRangeBar::SetTodaySource([] { return kToday; });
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

    void TearDown() override
    {
        // The source is set through a static call and outlasts the fixture, so the fixed date
        // would otherwise carry over into later tests.
        TDateRangeBar::SetTodaySource({});
        TTestHome::TearDown();
    }

    static void Add(const char* order, int daysAgo, qint64 fen, const char* tradeType, bool paid, const QString& msg)
    {
        TWxfkRow row;
        row.outTradeNo = row.docNo = QLatin1String(order);
        row.totalFee = fen;
        row.tradeType = QLatin1String(tradeType);
        // An empty service is what makes a row unconfirmed. The trade type does not decide it:
        // XS-2DAYS has one and still counts as not paid.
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

    // Walks the window's own query, so the cursor is at the end afterwards and the row that was
    // current no longer is.
    static QStringList Orders(TF_Wxcx& w)
    {
        QStringList orders;
        TQuery& q = w.grid->Query();
        for (q.First(); !q.Eof(); q.Next())
            orders << q.FieldByName(QStringLiteral("gl_djh")).AsString();
        return orders;
    }

    static QString Range(TF_Wxcx& w) { return w.dates->tdate1->Text() + QLatin1Char(' ') + w.dates->tdate2->Text(); }
};

TEST_F(PaymentLogWindowTest, TotalCountsOnlyConfirmedPayments)
{
    TF_Wxcx& w = Open();
    w.dates->PopupMenu_Date->findChild<QAction*>(QStringLiteral("btnAllTime"))->trigger();
    EXPECT_EQ(Range(w), QStringLiteral("2000-01-01 9999-12-31"));
    // Rows run from the last added to the first, not by payment time: XS-OLD was added last and
    // leads, although it is the oldest payment.
    EXPECT_EQ(Orders(w), QStringList({"XS-OLD", "XS-8DAYS", "XS-2DAYS", "XS-YESTERDAY", "XS-TODAY-WAIT", "XS-TODAY"}));
    EXPECT_EQ(w.grid->FooterText(QStringLiteral("gl_djh")), QStringLiteral("记录数：6"));
    // Confirmed rows only: 12.34 + 20.00 + 1.00 + 7.00 = 40.34. The 50.00 waiting and the 3.00 not
    // paid are listed with their amounts, as the states below show, but not added.
    EXPECT_EQ(w.grid->FooterText(QStringLiteral("xsje")), QStringLiteral("40.34"));
    TQuery& q = w.grid->Query();
    QStringList states;
    for (q.First(); !q.Eof(); q.Next())
        states << q.FieldByName(QStringLiteral("fkzt")).AsString() + QLatin1Char(' ') +
                      FormatFloat(QStringLiteral("0.00"), q.FieldByName(QStringLiteral("xsje")).AsFloat());
    EXPECT_EQ(states, QStringList({"已付款 7.00", "已付款 1.00", "未付款 3.00", "已付款 20.00", "待查询 50.00",
                                   "已付款 12.34"}));

    w.comZffs->setCurrentText(QStringLiteral("支付宝支付"));
    PressKey(w.tKey, Qt::Key_F2);
    EXPECT_EQ(Orders(w), QStringList({"XS-2DAYS", "XS-YESTERDAY"}));
    // Two Alipay rows are listed, but the 3.00 of XS-2DAYS was not paid, so the total is 20.00.
    EXPECT_EQ(w.grid->FooterText(QStringLiteral("xsje")), QStringLiteral("20.00"));
    // The payment method has to go back to the first entry, because XS-TODAY-WAIT has no trade
    // type and the Alipay filter would hide it from the key search.
    w.comZffs->setCurrentIndex(0);
    w.tKey->setText(QStringLiteral("wait"));
    PressKey(w.tKey, Qt::Key_Return);
    EXPECT_EQ(Orders(w), QStringList({"XS-TODAY-WAIT"}));
    EXPECT_EQ(w.grid->FooterText(QStringLiteral("xsje")), QStringLiteral("0.00"));
}

TEST_F(PaymentLogWindowTest, OpensOnThisMonthAndThePresetsSearch)
{
    TF_Wxcx& w = Open();
    EXPECT_EQ(Range(w), QStringLiteral("2026-12-01 2026-12-12"));
    EXPECT_EQ(w.comZffs->currentText(), QStringLiteral("全部"));
    EXPECT_EQ(w.tKey->objectName(), QStringLiteral("tKey1"));
    EXPECT_EQ(Orders(w), QStringList({"XS-8DAYS", "XS-2DAYS", "XS-YESTERDAY", "XS-TODAY-WAIT", "XS-TODAY"}));
    // Applying a preset searches at once, with no key press. The seven days leave out the row from
    // eight days ago, and November has no rows.
    const struct {
        TDatePreset preset;
        QStringList orders;
    } days[] = {
        {TDatePreset::Today, {"XS-TODAY-WAIT", "XS-TODAY"}},
        {TDatePreset::Yesterday, {"XS-YESTERDAY"}},
        {TDatePreset::DayBefore, {"XS-2DAYS"}},
        {TDatePreset::LastSevenDays, {"XS-2DAYS", "XS-YESTERDAY", "XS-TODAY-WAIT", "XS-TODAY"}},
        {TDatePreset::PreviousMonth, {}},
    };
    for (const auto& d : days) {
        w.dates->ApplyPreset(d.preset);
        EXPECT_EQ(Orders(w), d.orders) << int(d.preset);
    }
}

TEST_F(PaymentLogWindowTest, DeleteAsksOnceAndRemovesTheCurrentRow)
{
    TF_Wxcx& w = Open();
    w.dates->ApplyPreset(TDatePreset::Today);
    w.grid->Query().First();
    prompt->Answer(TAnswer::No);
    w.findChild<QPushButton*>(QStringLiteral("btn_Dele"))->click();
    // The answer No keeps both rows. Counting them also moves the cursor off the first row, where
    // it stood for this click.
    EXPECT_EQ(Orders(w).size(), 2);
    w.grid->Query().Next();
    // The cursor is now at the last of the two rows, XS-TODAY, so that one goes and XS-TODAY-WAIT
    // is left.
    prompt->Answer(TAnswer::Yes);
    w.findChild<QPushButton*>(QStringLiteral("btn_Dele"))->click();
    // One question for each click, whatever the answer.
    EXPECT_EQ(prompt->Texts(), QStringList({"您确定要删除该信息吗！", "您确定要删除该信息吗！"}));
    EXPECT_EQ(Orders(w), QStringList{"XS-TODAY-WAIT"});
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_wxfk")), QStringLiteral("5"));
}

// The print lists the rows shown and totals the confirmed ones, also for an
// operator without the price rights; the export writes them.
TEST_F(PaymentLogWindowTest, PrintAndExportTheRowsShown)
{
    Comm::ShowCostPrice = Comm::ShowSalePrice = false;
    TF_Wxcx& w = Open();
    w.dates->ApplyPreset(TDatePreset::LastSevenDays);
    QStringList printed;
    // Has to be registered before the click, because the preview is modal and the click returns
    // only after it has closed. The handler copies the text of the prepared pages and then rejects
    // the dialog so that the test can go on.
    modal->Once(QStringLiteral("TReportPreview"), [&printed](QDialog& preview) {
        for (const TPreparedPage& page : static_cast<TReportPreview&>(preview).Prepared().pages)
            for (const TPreparedObject& o : page.objects)
                printed << o.text;
        preview.reject();
        return preview.result();
    });
    w.findChild<QPushButton*>(QStringLiteral("btn_Prin"))->click();
    // The total 32.34 is 12.34 + 20.00; the waiting and the unpaid row are printed but not added.
    for (const char* text : {"微信支付宝付款信息表", "XS-TODAY-WAIT", "XS-2DAYS", "待查询", "未付款", "金额合计：", "32.34"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(printed.contains(QStringLiteral("XS-8DAYS")));
    // Compares only the label, since the date printed after it is not fixed here.
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(),
                            [](const QString& t) { return t.startsWith(QStringLiteral("打印日期：")); }));

    const QString path = HomeDir() + QStringLiteral("/payments");
    // The file answer is also queued before the click. The path has no extension, and the export
    // adds .xlsx to it.
    modal->AnswerFile(path);
    w.findChild<QPushButton*>(QStringLiteral("btn_Export0"))->click();
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".xlsx")));
}

TEST_F(PaymentLogWindowTest, Screenshot)
{
    // Stops the test when no Chinese font can be used, as the picture would then lack readable
    // labels.
    ASSERT_TRUE(UseCjkFont());
    TF_Wxcx& w = Open();
    w.dates->ApplyPreset(TDatePreset::LastSevenDays);
    EXPECT_TRUE(SaveScreenshot(w, ShotDir(QStringLiteral("payment")) + QStringLiteral("wxcx.png")));
    // The window has to fit a screen of 1024 by 768.
    EXPECT_LE(w.width(), 1024);
    EXPECT_LE(w.height(), 768);
}

} // namespace
