#include "SalesFixture.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/ModalScript.h"
#include "documents/DocumentBook.h"
#include "documentwindow/DocumentPendingTab.h"
#include "documents/DocumentQueries.h"
#include "documentwindow/DocumentQueryTab.h"
#include "sales/SalesKinds.h"
#include "sales/TF_Spxs.h"
#include "sales/TF_Spxs_Add.h"
#include "sales/TF_Spxs_Add2.h"
#include "sales/TF_Spxs_Clsele.h"
#include "sales/TF_Spxs_Sele.h"
#include "sales/TF_Spxs_Sele2.h"
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

const QString kWater = QStringLiteral("20010001");
const QString kBread = QStringLiteral("20010002");

class TSalesEntryTest : public TSalesTest {
protected:
    // Leaves the sale on screen unsaved, as the close question's No does.
    void Discard() { ExecSqlText(QStringLiteral("delete from jxc_lsxssp where a_name=?"), {Comm::OperatorName}); }

    double Line(const char* column, const QString& goodsSn)
    {
        return Num(QStringLiteral("select %1 from jxc_lsxssp where g_sn=? and a_name=? order by id desc limit 1")
                       .arg(QLatin1String(column)),
                   {goodsSn, Comm::OperatorName});
    }
};

// A scanned goods is priced for the customer: the level price of the
// customer's type when price levels are on, else the preset price.
TEST_F(TSalesEntryTest, ScannedGoodsTakeTheCustomersPrice)
{
    AddCustomer(QStringLiteral("100003"), QStringLiteral("批发客户"), QStringLiteral("1003"));
    AddCustomer(QStringLiteral("100004"), QStringLiteral("零售客户"), QStringLiteral("1000"));
    struct TCase {
        const char* customer;
        const char* levels; // cs_cs013
        double price;
    } cases[] = {{"100003", "1", 1.4}, {"100003", "0", 2}, {"100004", "1", 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.customer + std::string(" levels ") + c.levels);
        Comm::Param_cs_cs013 = QLatin1String(c.levels);
        TF_Spxs& w = Window();
        Comm::CurrentCustomerSn = QLatin1String(c.customer);
        Scan(QStringLiteral("6920000000011"));
        EXPECT_DOUBLE_EQ(Line("ls_dj", kWater), c.price);
        EXPECT_DOUBLE_EQ(Line("ls_cbj", kWater), 1); // the stock's cost
        Discard();
    }
}

// Totals and a repeated scan count only the clerk's own lines; the raised
// line's discounted amount and cost follow its quantity.
TEST_F(TSalesEntryTest, RepeatedScanRaisesTheClerksOwnLine)
{
    TF_Spxs& w = Window();
    const QString number = Number();
    ExecSqlText(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,a_name,t_zp) "
                               "values (?,?,2,1,2,1,'other','')"),
                {number, kWater});
    Scan(QStringLiteral("6920000000011"));
    const QString own = Number();
    EXPECT_NE(own, number); // another clerk holds the number
    ExecSqlText(QStringLiteral("update jxc_lsxssp set ls_dzl=0.5 where gl_djh=? and a_name=?"),
                {own, Comm::OperatorName});
    Scan(QStringLiteral("6920000000011"));
    EXPECT_EQ(Text(QStringLiteral("select ls_sl||'/'||ls_zje||'/'||ls_zhje||'/'||ls_zcb from jxc_lsxssp where "
                                  "gl_djh=? and a_name=?"),
                   {own, Comm::OperatorName}),
              QStringLiteral("2/2/2/2"));
    EXPECT_EQ(Num(QStringLiteral("select ls_sl from jxc_lsxssp where a_name='other'")), 1);
    EXPECT_EQ(Due(), 2);
    Scan(QStringLiteral("NO-SUCH"));
    EXPECT_EQ(prompt->LastText(), QStringLiteral("没有找到与该条码匹配的商品，请检查！"));
    EXPECT_EQ(w.RzPanel_Tm->tSptm->text(), QStringLiteral("NO-SUCH"));
    Discard();
}

// Components sold 1.5 each at 614.49 and 354.21, bought at the same costs,
// come to 921.735 and 531.315: a kit's lines carry their amounts and costs at
// the places of the document's totals (the total places when switched on,
// else the price decimals), as the department's kit issue does.
TEST_F(TSalesEntryTest, AKitsLineAmountsFollowThePlacesOfTheTotals)
{
    const QString date = QStringLiteral("2026-01-02");
    for (const auto& [sn, price] : {std::pair{"M1", 614.49}, std::pair{"M2", 354.21}}) {
        AddGoods(QLatin1String(sn));
        ExecSqlText(QStringLiteral("update jxc_goods set g_sj=? where g_sn=?"), {price, QLatin1String(sn)});
        Receipt({date, QStringLiteral("100001"), {}, {{QLatin1String(sn), 10, price}}});
    }
    AddGoods(QStringLiteral("KIT2"));
    ExecSqlText(QStringLiteral("insert into jxc_plxx (g_sn,pl_gsn,pl_sl) values ('KIT2','M1',1.5),('KIT2','M2',1.5)"));
    const struct {
        const char* totalsOn;
        int priceDecimals;
        const char* amounts; // ls_zje|ls_zcb of each line
    } cases[] = {{"0", 2, "921.74|921.74/531.32|531.32"},
                 {"1", 2, "921.7|921.7/531.3|531.3"},
                 {"0", 3, "921.735|921.735/531.315|531.315"}};
    Comm::Param_cs_jews = QStringLiteral("1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amounts);
        Comm::Param_cs_zjews = QLatin1String(c.totalsOn);
        Comm::PriceDecimals = c.priceDecimals;
        const QString number =
            IssueKit(DrawDocNo(SalesKind(), date), date, QStringLiteral("100001"), QStringLiteral("KIT2"), 1);
        EXPECT_EQ(Text(QStringLiteral("select group_concat(ls_zje||'|'||ls_zcb,'/') from (select ls_zje,ls_zcb from "
                                      "jxc_lsxssp where gl_djh=? order by id)"),
                       {number}),
                  QLatin1String(c.amounts));
        ExecSqlText(QStringLiteral("delete from jxc_lsxssp where gl_djh=?"), {number});
    }
    Comm::PriceDecimals = 2;
}

// The kit issue: components as lines at their preset price, the note naming
// the kit; a count of 0 or a short component without negative stock refused.
TEST_F(TSalesEntryTest, KitIssueWritesItsComponents)
{
    AddGoods(QStringLiteral("KIT1"), QStringLiteral("早餐套装"));
    ExecSqlText(QStringLiteral("update jxc_goods set g_tssp=1,g_jy=0 where g_sn='KIT1'"));
    ExecSqlText(QStringLiteral("insert into jxc_plxx (g_sn,pl_gsn,pl_sl) values ('KIT1',?,2)"), {kBread});
    struct TCase {
        double count;
        const char* negativeStock;
        const char* message; // empty: issued
        double qty;
    } cases[] = {{3, "0", "", 6},
                 {0, "1", "出库套数必须大于0！", 0},
                 {60, "0", "至少一个配料：20010002，库存数量小于出库数量，不能出库！", 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.count);
        Comm::Param_cs_kc = QLatin1String(c.negativeStock);
        TF_Spxs& w = Window();
        modal->Once(QStringLiteral("TF_Spxs_Clsele"), [&c](QDialog& d) {
            auto& kit = static_cast<TF_Spxs_Clsele&>(d);
            EXPECT_EQ(kit.gsn->text(), QStringLiteral("KIT1"));
            EXPECT_EQ(kit.cxGrid1View->Query().RecordCount(), 1);
            kit.tsl->SetValue(c.count);
            kit.btnOK->click();
            return d.result();
        });
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_F3);
        if (*c.message)
            EXPECT_EQ(prompt->LastText(), QString::fromUtf8(c.message));
        EXPECT_EQ(w.EntryLineCount(), c.qty > 0 ? 1 : 0);
        if (c.qty > 0) {
            EXPECT_EQ(Text(QStringLiteral("select g_sn||'/'||ls_sl||'/'||ls_dj||'/'||ls_zje||'/'||ls_cbj from "
                                          "jxc_lsxssp where gl_djh=?"),
                           {Number()}),
                      QStringLiteral("20010002/6/5/30/3"));
            EXPECT_EQ(w.tnote->text(), QStringLiteral("早餐套装：【数量：3】 配料出库。"));
            EXPECT_EQ(Due(), 30);
        }
        Discard();
    }
}

// The line dialog's checks: lowest discount, the below-cost question
// compared in cents, and the rounding of prices and totals.
TEST_F(TSalesEntryTest, LineDialogChecksDiscountCostAndRounding)
{
    struct TCase {
        const char* name;
        const char* lowest; // cs_zdzk
        const char* roundTotals; // cs_zjews, cs_jews 0
        double price, rate, qty, cost;
        const char* message; // the first message or question; empty: none
        double storedPrice, storedAmount;
    } cases[] = {
        {"below lowest", "0.8", "0", 10, 0.75, 1, 1, "商品的最低折扣为：“0.8”，\r\n\r\n打折率不能低于最低折扣！", 0, 0},
        {"cost 5.004", "0", "0", 10, 0.5, 1, 5.004, "", 10, 5},
        {"cost 5.006", "0", "0", 10, 0.5, 1, 5.006, "打折后售价小于进价，继续销售吗?", 10, 5},
        {"totals to units", "0", "1", 3.3, 1, 3, 1, "", 3.3, 10},
        {"price to cents", "0", "0", 12.345, 1, 1, 1, "", 12.35, 12.35},
        {"past the books", "0", "0", 99999999999, 99999, 99999999999, 1, "数值超出允许范围，重新输入！", 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Comm::Param_cs_zdzk = QLatin1String(c.lowest);
        Comm::Param_cs_zjews = QLatin1String(c.roundTotals);
        Comm::Param_cs_jews = QStringLiteral("0");
        TF_Spxs& w = Window();
        Comm::ModeFlag.clear();
        modal->Once(QStringLiteral("TF_Spxs_Add"), [](QDialog& d) {
            auto& picker = static_cast<TF_Spxs_Add&>(d);
            picker.Goods().Locate(QStringLiteral("g_sn"), {kBread});
            picker.btnSele->click();
            picker.btnOK->click();
            return d.result();
        });
        modal->Once(QStringLiteral("TF_Spxs_Sele"), [this, &c](QDialog& d) {
            auto& line = static_cast<TF_Spxs_Sele&>(d);
            line.tgpjjj->SetValue(c.price);
            line.tdzl->SetValue(c.rate);
            line.tsl->SetValue(c.qty);
            line.tcbj->SetValue(c.cost);
            if (QString::fromUtf8(c.message).endsWith(QLatin1Char('?')))
                prompt->Answer(TAnswer::Yes);
            line.btnOK->click();
            if (line.isVisible())
                line.reject();
            return d.result();
        });
        const int before = prompt->Shown().size();
        w.btnAddOld->click();
        const QString first = prompt->Shown().size() > before ? prompt->Shown().value(before).text : QString();
        EXPECT_EQ(first, QString::fromUtf8(c.message));
        if (c.storedPrice > 0) {
            EXPECT_DOUBLE_EQ(Line("ls_dj", kBread), c.storedPrice);
            EXPECT_DOUBLE_EQ(Line("ls_zje", kBread), c.storedAmount);
        } else {
            EXPECT_EQ(w.EntryLineCount(), 0);
        }
        Discard();
    }
}

// A gift line: price and amount 0, the gift marker, the current cost rounded
// with the totals.
TEST_F(TSalesEntryTest, GiftLineCarriesItsCost)
{
    AddGoods(QStringLiteral("GIFT1"), QStringLiteral("赠品杯"));
    ExecSqlText(QStringLiteral("update jxc_goods set g_iszp=1,g_jy=0 where g_sn='GIFT1'"));
    Receipt({QStringLiteral("2026-01-03"), QStringLiteral("100001"), {}, {{QStringLiteral("GIFT1"), 10, 1.115}}});
    // The cost the ledger carries unrounded.
    fakedStock = true;
    ExecSqlText(QStringLiteral("update jxc_goodslist set gl_pjjj=1.115 where g_sn='GIFT1'"));
    Comm::PriceDecimals = 3; // prices to 3 places, totals to 2
    Comm::Param_cs_zjews = QStringLiteral("1");
    Comm::Param_cs_jews = QStringLiteral("2");
    TF_Spxs& w = Window();
    modal->Once(QStringLiteral("TF_Spxs_Add2"), [](QDialog& d) {
        auto& picker = static_cast<TF_Spxs_Add2&>(d);
        EXPECT_EQ(picker.Goods().RecordCount(), 1); // only goods marked as gifts
        picker.btnSele->click();
        picker.btnOK->click();
        return d.result();
    });
    modal->Once(QStringLiteral("TF_Spxs_Sele2"), [](QDialog& d) {
        auto& line = static_cast<TF_Spxs_Sele2&>(d);
        EXPECT_FALSE(line.tgpjjj->isVisible());
        line.tsl->SetValue(3);
        line.btnOK->click();
        return d.result();
    });
    w.btnZpAdd->click();
    EXPECT_EQ(Text(QStringLiteral("select ls_dj||'/'||ls_sl||'/'||ls_zje||'/'||t_zp||'/'||ls_zcb from jxc_lsxssp "
                                  "where g_sn='GIFT1'")),
              QStringLiteral("0/3/0/(赠品)/3.35"));
    EXPECT_EQ(w.cxGridView->Query().FieldByName(QStringLiteral("g_name")).AsString(), QStringLiteral("赠品杯(赠品)"));
    EXPECT_EQ(Due(), 0);
    Discard();
}

// A sale on account beyond the customer's prepayment asks before saving; No
// writes nothing.
TEST_F(TSalesEntryTest, PrepaymentQuestionGuardsASaleOnAccount)
{
    Comm::Param_cs_cs001 = QStringLiteral("1");
    TF_Spxs& w = Window();
    Scan(QStringLiteral("6920000000028"));
    w.comJsfs->setCurrentIndex(1);
    w.tsfje->SetValue(0);
    prompt->Answer(TAnswer::No);
    w.btnOK->click();
    EXPECT_EQ(prompt->LastText(),
              QStringLiteral("该客户当前的预付款余额为：0，\r\n\r\n不足以支付本单的金额。\r\n\r\n继续保存吗？"));
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_lsxsd")), 0);
    Discard();
}

// Saving beyond the stock refuses (negative stock forbidden) or asks before
// anything is written; goods the warehouse has no stock row for are named as
// not there.
TEST_F(TSalesEntryTest, SaveRefusesOrAsksAboutAShortage)
{
    const struct {
        const char* negativeStock;
        const char* stock; // the statement that leaves the bread short
        QString shown;
    } cases[] = {
        {"0", "update jxc_kcsp set kc_sl=0 where g_sn=?", "当前仓库中商品‘面包’库存不足，\r\n\r\n不能销售。"},
        {"1", "update jxc_kcsp set kc_sl=0 where g_sn=?",
         "当前仓库中商品‘面包’库存不足，\r\n\r\n销售将会出现负库存，是否继续？"},
        {"0", "delete from jxc_kcsp where g_sn=?", "当前仓库中商品‘面包’库存不足，\r\n\r\n不能销售。"},
        {"1", "delete from jxc_kcsp where g_sn=?", "当前仓库中商品‘面包’不存在，\r\n\r\n销售将会出现负库存，是否继续？"},
    };
    fakedStock = true;
    for (const auto& c : cases) {
        Comm::Param_cs_kc = QString::fromUtf8(c.negativeStock);
        TF_Spxs& w = Window();
        ExecSqlText(QString::fromUtf8(c.stock), {kBread});
        Scan(QStringLiteral("6920000000028"));
        prompt->Clear();
        if (Comm::Param_cs_kc == QLatin1String("1"))
            prompt->Answer(TAnswer::No);
        w.btnOK->click();
        EXPECT_EQ(prompt->LastText(), c.shown) << c.stock;
        EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_lsxsd")), 0) << c.stock;
        Discard();
    }
}

} // namespace

namespace {

// A pending sale takes gift lines through the gift picker, which refuses a
// gift chosen twice; a gift line is changed in the gift dialog.
TEST_F(TSalesEntryTest, PendingSaleTakesGiftLines)
{
    AddGoods(QStringLiteral("GIFT1"), QStringLiteral("赠品杯"));
    ExecSqlText(QStringLiteral("update jxc_goods set g_iszp=1,g_jy=0 where g_sn='GIFT1'"));
    Receipt({QStringLiteral("2026-01-03"), QStringLiteral("100001"), {}, {{QStringLiteral("GIFT1"), 10, 4}}});
    TDoc pending{QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))};
    pending.lines = {{kWater, 3, 2}};
    const QString number = WriteSale(pending);
    TF_Spxs& w = Window();
    w.cxPage->setCurrentIndex(1);
    ASSERT_TRUE(w.pendingTab->btnZpAdd2->isEnabled());
    modal->Once(QStringLiteral("TF_Spxs_Add2"), [this](QDialog& d) {
        auto& picker = static_cast<TF_Spxs_Add2&>(d);
        modal->Once(QStringLiteral("TF_Spxs_Sele2"), [](QDialog& l) {
            static_cast<TF_Spxs_Sele2&>(l).tsl->SetValue(2);
            PressKey(&l, Qt::Key_F5);
            return l.result();
        });
        picker.btnSele->click();
        picker.btnSele->click();
        EXPECT_EQ(prompt->LastText(), QStringLiteral("该商品已加入，不能重复加入！"));
        picker.btnOK->click();
        return d.result();
    });
    w.pendingTab->btnZpAdd2->click();
    EXPECT_EQ(Text(QStringLiteral("select ls_sl||'/'||ls_zje||'/'||t_zp from jxc_lsxssp where gl_djh=? and "
                                  "g_sn='GIFT1'"),
                   {number}),
              QStringLiteral("2/0/(赠品)"));
    EXPECT_EQ(Num(QStringLiteral("select ls_yfje from jxc_lsxsd where gl_djh=?"), {number}), 6);
    ASSERT_TRUE(w.pendingTab->Lines().Locate(QStringLiteral("g_sn"), {QStringLiteral("GIFT1")}));
    EXPECT_EQ(w.pendingTab->Lines().FieldByName(QStringLiteral("g_name")).AsString(), QStringLiteral("赠品杯(赠品)"));
    modal->Once(QStringLiteral("TF_Spxs_Sele2"), TModalScript::Press(QStringLiteral("btnCancel")));
    w.pendingTab->btnModiLine->click();
    EXPECT_EQ(modal->Shown().last(), QStringLiteral("TF_Spxs_Sele2"));
}

} // namespace

namespace {

// 连续打印 prints every document of the document list after one question,
// and only from that view.
TEST_F(TSalesEntryTest, ContinuousPrintingFromTheDocumentList)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (int i = 0; i < 2; ++i)
        Sale({today, QStringLiteral("100001"), {}, {{kWater, 1.0 + i, 2}}});
    TF_Spxs& w = Window();
    w.cxPage->setCurrentIndex(2);
    ASSERT_TRUE(w.queryTab->btnLxdy3->isVisibleTo(w.queryTab));
    w.queryTab->ShowView(TQueryView::Summary);
    w.queryTab->btnLxdy3->click();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("连续打印只能在“单据表”进行。"));
    w.queryTab->ShowView(TQueryView::Documents);
    EXPECT_EQ(w.queryTab->cxGrid1View->Query().RecordCount(), 2);
    prompt->Answer(TAnswer::No);
    w.queryTab->btnLxdy3->click();
    EXPECT_EQ(prompt->LastText(),
              QStringLiteral("您的操作将打印当前查询中的所有单据，\r\n\r\n将直接打印不做预览，确认打印吗？"));
    prompt->Answer(TAnswer::Yes);
    const int shown = prompt->Texts().size();
    w.queryTab->btnLxdy3->click();
    EXPECT_EQ(w.PrintingInProgress, QStringLiteral("0"));
    EXPECT_EQ(w.cxPage->currentIndex(), 2); // no activation reset the window
    if (!QPrinterInfo::availablePrinters().isEmpty())
        return;
    // No printer: said once for the run, and nothing logged as printed.
    EXPECT_EQ(prompt->Texts().mid(shown + 1), QStringList{QStringLiteral("打印失败：没有可用的打印机，未打印任何内容！")});
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_log where log_note like '打印%'")), 0);
}

} // namespace

namespace {

// With the time of day on, the saved and approved sale is dated with its time.
TEST_F(TSalesEntryTest, TimeOfDayGoesWithTheSale)
{
    Comm::Param_cs_cs014 = QStringLiteral("1");
    Window();
    Scan(QStringLiteral("6920000000011"));
    const QString number = Number();
    SaveWithYes();
    const QString date = Text(QStringLiteral("select ls_xsrq from jxc_lsxsd where gl_djh=? and ls_status=1"), {number});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(date).hasMatch())
        << date.toStdString();
    ExpectSoundBooks();
}

} // namespace

namespace {

// A kit issue under a number another clerk holds draws a fresh number and
// takes the clerk's own lines along.
TEST_F(TSalesEntryTest, KitIssueMovesTheClerksLinesToAFreshNumber)
{
    AddGoods(QStringLiteral("KIT1"), QStringLiteral("早餐套装"));
    ExecSqlText(QStringLiteral("update jxc_goods set g_tssp=1,g_jy=0 where g_sn='KIT1'"));
    ExecSqlText(QStringLiteral("insert into jxc_plxx (g_sn,pl_gsn,pl_sl) values ('KIT1',?,1)"), {kBread});
    TF_Spxs& w = Window();
    Scan(QStringLiteral("6920000000011"));
    const QString first = Number();
    ExecSqlText(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,a_name,t_zp) "
                               "values (?,?,2,1,2,1,'clerk','')"),
                {first, kWater});
    modal->Once(QStringLiteral("TF_Spxs_Clsele"), TModalScript::Press(QStringLiteral("btnOK")));
    w.btnAddNew->click();
    EXPECT_NE(Number(), first);
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_lsxssp where gl_djh=? and a_name=?"),
                  {Number(), Comm::OperatorName}),
              2);
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_lsxssp where gl_djh=?"), {first}), 1);
    Discard();
}

// The approval dialog asks the prepayment question of a sale on account and
// refuses a shortage without negative stock; either way the sale stays pending.
TEST_F(TSalesEntryTest, ApprovalDialogRunsTheSalesChecks)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    struct TCase {
        const char* name;
        double qty;
        const char* prepayment; // cs_cs001
        const char* negativeStock;
        const char* message;
    } cases[] = {
        {"prepayment", 1, "1", "1", "该客户当前的预付款余额为：0，\r\n\r\n不足以支付本单的金额。\r\n\r\n继续保存吗？"},
        {"shortage", 500, "0", "0", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Comm::Param_cs_cs001 = QLatin1String(c.prepayment);
        Comm::Param_cs_kc = QLatin1String(c.negativeStock);
        TDoc doc{today};
        doc.lines = {{kBread, c.qty, 5}};
        doc.paid = 0;
        const QString number = WriteSale(doc);
        TF_Spxs& w = Window();
        w.cxPage->setCurrentIndex(1);
        ASSERT_TRUE(w.pendingTab->List().Locate(QStringLiteral("gl_djh"), {number}));
        modal->Once(QStringLiteral("TF_Spxs_Check"), TModalScript::Press(QStringLiteral("btnOK")));
        if (*c.message)
            prompt->Answer(TAnswer::No);
        w.pendingTab->ApproveOne();
        if (*c.message)
            EXPECT_EQ(prompt->LastText(), QString::fromUtf8(c.message));
        else
            EXPECT_TRUE(prompt->LastText().contains(QStringLiteral("20010002"))) << prompt->LastText().toStdString();
        EXPECT_EQ(Num(QStringLiteral("select ls_status from jxc_lsxsd where gl_djh=?"), {number}), 0);
        prompt->Clear();
    }
    ExpectSoundBooks();
}

// Another operator approves the sale while this one fills the approval
// dialog: the loser is told, and the winner's figures stay.
TEST_F(TSalesEntryTest, ApprovalDialogLosingTheRaceSaysSo)
{
    TDoc doc{QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))};
    doc.lines = {{kBread, 1, 5}};
    doc.paid = 5;
    const QString number = WriteSale(doc);
    TF_Spxs& w = Window();
    w.cxPage->setCurrentIndex(1);
    ASSERT_TRUE(w.pendingTab->List().Locate(QStringLiteral("gl_djh"), {number}));
    modal->Once(QStringLiteral("TF_Spxs_Check"), [&w, &number](QDialog& d) {
        EXPECT_TRUE(ApproveDocument(w.Kind(), number));
        d.findChild<TCurrencyEdit*>(QStringLiteral("tsfje"))->SetValue(1);
        TModalScript::Press(QStringLiteral("btnOK"))(d);
        return d.result();
    });
    w.pendingTab->ApproveOne();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("单据") + number + QStringLiteral("已经审核记账，不能重复审核！"));
    EXPECT_EQ(Num(QStringLiteral("select ls_sfje from jxc_lsxsd where gl_djh=?"), {number}), 5);
    ExpectSoundBooks();
}

} // namespace

namespace {

// A quick pick in the gift picker stages a gift line, never a priced one.
TEST_F(TSalesEntryTest, GiftQuickPickStagesAGift)
{
    AddGoods(QStringLiteral("GIFT1"), QStringLiteral("赠品杯"));
    ExecSqlText(QStringLiteral("update jxc_goods set g_iszp=1,g_jy=0,g_sj=9 where g_sn='GIFT1'"));
    Receipt({QStringLiteral("2026-01-03"), QStringLiteral("100001"), {}, {{QStringLiteral("GIFT1"), 10, 4}}});
    TF_Spxs& w = Window();
    modal->Once(QStringLiteral("TF_Spxs_Add2"), [](QDialog& d) {
        auto& picker = static_cast<TF_Spxs_Add2&>(d);
        picker.QuickPick();
        picker.btnOK->click();
        return d.result();
    });
    w.btnZpAdd->click();
    EXPECT_EQ(Text(QStringLiteral("select ls_dj||'/'||ls_sl||'/'||ls_zje||'/'||t_zp||'/'||ls_zcb from jxc_lsxssp "
                                  "where g_sn='GIFT1'")),
              QStringLiteral("0/1/0/(赠品)/4"));
    Discard();
}

// The gift picker takes one gift at a time. A double click with quick add on
// stages the gift at 1 each time, a second row included; 加入所选商品 picks
// the gift clicked last (a Ctrl-click selects no second one) through the gift
// dialog, and refuses a gift already chosen, with no question.
TEST_F(TSalesEntryTest, TheGiftPickerTakesOneGiftAtATime)
{
    for (const char* gift : {"GIFT1", "GIFT2"}) {
        AddGoods(QLatin1String(gift));
        ExecSqlText(QStringLiteral("update jxc_goods set g_iszp=1,g_jy=0 where g_sn=?"), {QLatin1String(gift)});
    }
    Receipt({QStringLiteral("2026-01-03"), QStringLiteral("100001"), {}, {{"GIFT1", 10, 4}, {"GIFT2", 10, 2}}});
    Comm::Param_cs_tmzdsc = QStringLiteral("1");
    TF_Spxs& w = Window();
    const auto staged = [this] {
        return Text(QStringLiteral("select group_concat(g_sn||' '||ts_sl,', ') from (select * from jxc_tempspxf "
                                   "where a_name='admin' order by id)"))
            .toStdString();
    };
    modal->Once(QStringLiteral("TF_Spxs_Add2"), [&](QDialog& d) {
        auto& picker = static_cast<TF_Spxs_Add2&>(d);
        TDataGrid& gifts = *picker.cxGridView;
        EXPECT_TRUE(picker.Goods().Locate(QStringLiteral("g_sn"), {QStringLiteral("GIFT1")}));
        const int gift1 = picker.Goods().RecNo() - 1;
        const int gift2 = 1 - gift1;
        DoubleClickRow(gifts, gift1);
        DoubleClickRow(gifts, gift1);
        EXPECT_EQ(staged(), "GIFT1 1, GIFT1 1");
        ClickRow(gifts, gift2);
        ClickRow(gifts, gift1, Qt::ControlModifier);
        picker.btnSele->click();
        EXPECT_EQ(prompt->Texts(), QStringList{QStringLiteral("该商品已加入，不能重复加入！")});
        EXPECT_EQ(prompt->Shown().value(0).caption, QStringLiteral("系统提示"));
        EXPECT_FALSE(prompt->Shown().value(0).question);
        EXPECT_EQ(staged(), "GIFT1 1, GIFT1 1");
        modal->Once(QStringLiteral("TF_Spxs_Sele2"), [](QDialog& l) {
            auto& line = static_cast<TF_Spxs_Sele2&>(l);
            line.tsl->selectAll();
            TypeText(line.tsl, QStringLiteral("2"));
            PressKey(line.tsl, Qt::Key_F5);
            return l.result();
        });
        ClickRow(gifts, gift1);
        ClickRow(gifts, gift2, Qt::ControlModifier);
        picker.btnSele->click();
        EXPECT_EQ(staged(), "GIFT1 1, GIFT1 1, GIFT2 2");
        picker.btnOK->click();
        return d.result();
    });
    w.btnZpAdd->click();
    EXPECT_EQ(Text(QStringLiteral("select group_concat(g_sn||'/'||ls_sl||'/'||t_zp,', ') from (select * from jxc_lsxssp "
                                  "where gl_djh=? order by id)"),
                   {w.DocNo()})
                  .toStdString(),
              "GIFT1/1/(赠品), GIFT1/1/(赠品), GIFT2/2/(赠品)");
    Discard();
}

} // namespace
