/*
 * Runs the stock query, stock check, recalculation, synchronisation and average-change windows
 * through clicks and key presses, then compares grids, messages and tables with figures worked out
 * by hand. A modal dialog blocks the click that opens it, so its script is queued with
 * modal->Once, and the answers to questions with prompt->Answer, before the triggering click or
 * key. Most tests build their books with Receipt and Sale; those concerned only with the stock
 * list write stock rows directly through StockRows. Differences between stock and ledger are made
 * by updating one side in SQL behind the windows' back.
 */
#include "ReportsFixture.h"
#include "ShotDir.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/GridModel.h"
#include "kit/DateEdit.h"
#include "kit/Screenshot.h"
#include "reports/TF_Jxcmx.h"
#include "reports/TF_Jxctj_Tb.h"
#include "reports/TF_Kccx.h"
#include "reports/TF_Kccx_Jj.h"
#include "reports/TF_Kccx_Js.h"
#include "reports/TF_Kccx_Tb.h"
#include "reports/TF_kccx_Hd.h"
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

// The stock tools' windows driven as an operator drives them, on the books of
// 2021-03-10.

namespace {

// Adds to the reports fixture a readable form of the ledger and a screenshot helper; the database,
// the scripted dialogs and the scripted answers come from the base class.
class StockToolsWindowTest : public TReportsFixture {
protected:
    // Gives one quantity/average/value triple per ledger row of the goods in warehouse 100001, by
    // date and then id, so a single string comparison covers the whole history. Rows of other
    // warehouses are left out.
    QString Running(const QString& goodsSn)
    {
        return Text("select group_concat(f,', ') from (select printf('%g/%.2f/%.2f',gl_kc,gl_pjjj,gl_kczje) as f "
                    "from jxc_goodslist where g_sn=? and ck_sn='100001' order by gl_kdrq,id)",
                    {goodsSn});
    }
    QStringList Shot(QWidget& w, const QString& name)
    {
        // Only shrinks: a window already smaller than 1024×768 keeps its size, so a test wanting
        // the full size resizes the window itself first.
        w.resize(std::min(w.width(), 1024), std::min(w.height(), 768));
        EXPECT_TRUE(SaveScreenshot(w, ShotDir(QStringLiteral("stocktools")) + name));
        return {};
    }
};

} // namespace

TEST_F(StockToolsWindowTest, CheckListsTheDifferenceAndTheSynchronisationAddsTheAdjustment)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 5, 4}}});
    // Only the two current-stock figures move to 7. The ledger still closes at 5, and that gap is
    // what the check has to list; setting both tables keeps the warehouse stock and the goods'
    // total in step.
    ExecSqlText("update jxc_kcsp set kc_sl=7");
    ExecSqlText("update jxc_goods set g_kc=7 where g_sn='0101'");
    TF_kccx_Hd& w = Open(F_kccx_Hd);
    EXPECT_EQ(Values(*w.cxGrid1, "g_sn"), QStringList{"0101"});
    EXPECT_EQ(w.cxGrid1->FooterText("g_sn"), "记录数：1");
    EXPECT_EQ(w.cxGrid1->FooterText("kc_sl"), "7.00");
    EXPECT_EQ(w.cxGrid1->FooterText("gl_kc"), "5.00");
    Shot(w, "check.png");

    modal->Once("TF_Kccx_Tb", [&](QDialog& d) {
        auto& sync = static_cast<TF_Kccx_Tb&>(d);
        EXPECT_EQ(sync.comKctb->currentText(), "用结存数量替换当前库存数量");
        // The second choice works the other way round from the preselected one: the stock of 7
        // stands and the ledger gains a row that brings it there.
        sync.comKctb->setCurrentIndex(1);
        Shot(sync, "sync.png");
        prompt->Answer(TAnswer::Yes);
        PressKey(sync.comKctb, Qt::Key_F5);
        return d.result();
    });
    w.findChild<QPushButton*>("btnKchd")->click();
    EXPECT_EQ(prompt->Texts(), (QStringList{"库存数据同步将修改商品的库存，\r\n\r\n并且不可恢复。现在是否同步？", "同步完成！"}));
    // The receipt's row stays as it was and the adjustment follows it at the unchanged average: 7
    // × 4.00 = 28.00.
    EXPECT_EQ(Running("0101"), "5/4.00/20.00, 7/4.00/28.00");
    EXPECT_EQ(Text("select gl_kdrq||' '||ghs_name from jxc_goodslist where gl_flag='qc'"), "2021-03-10 同步");
    EXPECT_TRUE(w.cxGrid1->Query().IsEmpty()) << "the list is checked again";

    // Forgets the first round's messages, so that the count at the end covers the refused
    // synchronisation alone: one question and no completion message.
    prompt->Clear();
    modal->Once("TF_Kccx_Tb", TModalScript::Press("btnSave"));
    prompt->Answer(TAnswer::No);
    // After the first round stock and ledger agree at 7; moving the stock to 9 gives the check a
    // new difference, and the search has to run again to pick it up.
    ExecSqlText("update jxc_kcsp set kc_sl=9");
    w.btnSearch1Click();
    w.findChild<QPushButton*>("btnKchd")->click();
    EXPECT_EQ(StockQty("0101"), 9) << "No changes nothing";
    EXPECT_EQ(prompt->Texts().size(), 1);
}

TEST_F(StockToolsWindowTest, RecalculationFromTheCheckRestoresTheLedger)
{
    Receipt({"2021-02-01", "100001", "300001", {{"0101", 10, 5}}});
    Sale({"2021-02-05", "100001", "200001", {{"0101", 4, 9}}});
    Receipt({"2021-02-08", "100001", "300001", {{"0101", 6, 8}}});
    // Taken while the ledger is still as posted, because the next statement spoils it; the
    // recalculation must bring back exactly this text.
    const QString sound = Running("0101");
    // Spoils the rows of 02-05 and 02-08 and leaves that of 02-01 intact, so the recalculation has
    // a sound row of 10 pieces to start from.
    ExecSqlText("update jxc_goodslist set gl_kc=0,gl_kczje=0,gl_sqsl=0 where gl_kdrq>='2021-02-05'");
    TF_kccx_Hd& w = Open(F_kccx_Hd);
    EXPECT_EQ(Values(*w.cxGrid1, "g_sn"), QStringList{"0101"});

    modal->Once("TF_Kccx_Js", [&](QDialog& d) {
        auto& recalc = static_cast<TF_Kccx_Js&>(d);
        EXPECT_EQ(recalc.tdate1->Text(), "2021-02-01") << "the first day of the previous month";
        EXPECT_EQ(recalc.comCk->currentText(), "所有仓库");
        // Starts at the first spoilt day instead of the proposed one, which shows that the opening
        // figures are taken from the row before the chosen date.
        recalc.tdate1->setDate(QDate(2021, 2, 5));
        Shot(recalc, "recalculate.png");
        prompt->Answer(TAnswer::Yes);
        PressKey(recalc.tdate1, Qt::Key_F5);
        return d.result();
    });
    w.findChild<QPushButton*>("btn_Cxjs")->click();
    EXPECT_EQ(prompt->Texts(),
              (QStringList{"重新计算会修改期末结存及其他数据，\r\n\r\n并且不可恢复。现在是否重新计算？", "重新计算完成！"}));
    EXPECT_EQ(Running("0101"), sound);
    EXPECT_TRUE(w.cxGrid1->Query().IsEmpty()) << "the check list is reopened";
    ExpectSoundBooks();
}

// The dialog is filled by hand here, without the stock window that normally opens it, so the
// fields it reads, including the warehouse key in RSN, must be set before it is activated.
TEST_F(StockToolsWindowTest, AverageChangeRefusesANegativeValueAndWritesAPositiveOne)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 10, 5}}});
    Receipt({"2021-03-01", "100002", "300001", {{"0101", 30, 6}}});
    TF_Kccx_Jj& d = FormInstance(F_Kccx_Jj);
    d.gsn->setText("0101");
    d.gname->setText("大米");
    d.gkc->setText("主仓库");
    d.gbz->setText("5.00");
    d.RSN->setText("100001");
    d.txjj->SetValue(5);
    ActivateForm(d);
    // A refused value must leave the dialog usable: the same instance is given 7 afterwards and
    // accepts it.
    d.txjj->SetValue(-1);
    PressKey(d.txjj, Qt::Key_F5);
    EXPECT_EQ(prompt->LastText(), "商品均价不能为负数！");
    EXPECT_EQ(StockCost("0101"), 5);
    Shot(d, "average.png");
    d.txjj->SetValue(7);
    PressKey(d.txjj, Qt::Key_F5);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(StockCost("0101"), 7);
    // Only warehouse 100001 changes its cost, while the goods' average weighs both warehouses: (10
    // × 7 + 30 × 6) / 40 = 6.25.
    EXPECT_EQ(GoodsAvg("0101"), 6.25);
}

TEST_F(StockToolsWindowTest, OutboundCostFromTheLedgerDetailReopensItsList)
{
    // The sale is posted before the receipt although it is dated two days after it, so at posting
    // there was no stock whose cost of 8 it could take. The synchronisation has to supply that
    // cost later.
    const QString sale = Sale({"2021-03-05", "100001", "200001", {{"0101", 4, 12}}});
    Receipt({"2021-03-03", "100001", "300001", {{"0101", 10, 8}}});
    TF_Jxcmx& detail = Open(F_Jxcmx);
    modal->Once("TF_Jxctj_Tb", [&](QDialog& d) {
        auto& sync = static_cast<TF_Jxctj_Tb&>(d);
        EXPECT_EQ(sync.tdate1->Text(), "2021-02-01");
        EXPECT_FALSE(sync.chkJg->isChecked());
        // From 03-01 on, the range takes in both the receipt of 03-03 and the sale of 03-05.
        sync.tdate1->setDate(QDate(2021, 3, 1));
        sync.chkJg->click();
        Shot(sync, "outbound.png");
        prompt->Answer(TAnswer::Yes);
        PressKey(sync.tdate1, Qt::Key_F5);
        return d.result();
    });
    detail.findChild<QPushButton*>("btn_Jgtb")->click();
    EXPECT_EQ(prompt->LastText(), "单价同步完成！");
    // Cost 8, total cost 4 × 8 = 32, profit 4 × 12 - 32 = 16. The next check makes sure the sale
    // document's own line received the same cost as the ledger.
    EXPECT_EQ(Text("select printf('%g %g %g',gl_cbj,gl_zcb,gl_lr) from jxc_goodslist where gl_djh=?", {sale}), "8 32 16");
    EXPECT_EQ(Text("select printf('%g %g',ls_cbj,ls_zcb) from jxc_lsxssp where gl_djh=?", {sale}), "8 32");
}

namespace {

// The current stock as the grid shows it: quantity, cost, stock value and
// sale value of the goods' row.
QStringList StockRow(TF_Kccx& w, const QString& goodsSn)
{
    TQuery& q = w.cxGrid1->Query();
    // Locate also moves the query's current row, which the field reads below depend on. Goods not
    // in the list give an empty result, so a comparison fails instead of reading some other row.
    if (!q.Locate("g_sn", {goodsSn}))
        return {};
    QStringList out;
    // The order of these fields is the order of the expected lists. FloatToText drops trailing
    // zeros, hence "40" and not "40.00".
    for (const char* f : {"kcsl", "cbjj", "kczje", "xszje"})
        out << FloatToText(q.FieldByName(f).AsFloat());
    return out;
}

// Writes warehouse stock as (warehouse, (quantity, cost)) with no ledger rows behind it. That
// suits tests of the current-stock list, but such books would not pass ExpectSoundBooks.
void StockRows(const QString& goodsSn, const std::vector<std::pair<QString, std::pair<double, double>>>& rows)
{
    for (const auto& [warehouse, figures] : rows)
        ExecSqlText("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values (?,?,?,?,0)",
                    {goodsSn, warehouse, figures.first, figures.second});
}

} // namespace

TEST_F(StockToolsWindowTest, CurrentStockSumsTheWarehousesOrShowsOne)
{
    // 0101 sums to 40 pieces worth 10 × 5 + 30 × 6 = 230, an average of 5.75, and sells for 40 × 9
    // = 360. 0102 cancels out to 0, where value divided by quantity gives no average.
    StockRows("0101", {{"100001", {10, 5}}, {"100002", {30, 6}}});
    StockRows("0102", {{"100001", {5, 4}}, {"100002", {-5, 4}}});
    ExecSqlText("update jxc_goods set g_sj=9,g_pjjj=3.5");
    ExecSqlText("update jxc_goods set g_zdkc=50 where g_sn='0101'");
    TF_Kccx& w = Open(F_Kccx);
    EXPECT_EQ(w.comCk->currentText(), "所有仓库");
    EXPECT_EQ(StockRow(w, "0101"), (QStringList{"40", "5.75", "230", "360"}));
    EXPECT_EQ(StockRow(w, "0102"), (QStringList{"0", "3.5", "0", "0"})) << "summed to nothing: the goods' average";
    EXPECT_EQ(w.cxGrid1->FooterText("kczje"), "230.00");
    // Below its minimum stock of 50, 0101 is drawn red; 0102 has no minimum.
    auto colour = [&](int row) {
        // The first column stands for the whole row; the row numbers used below rely on the list
        // being in goods number order.
        return w.cxGrid1->Model().data(w.cxGrid1->Model().index(row, 0), Qt::ForegroundRole).value<QColor>();
    };
    EXPECT_EQ(colour(0), QColor(Qt::red));
    EXPECT_NE(colour(1), QColor(Qt::red));
    w.cxGrid1->resize(1000, 400);
    w.resize(1024, 768);
    Shot(w, "current-stock.png");

    // Leaves out goods whose shown quantity is 0. That is judged for the chosen warehouse: 0102
    // disappears from the total but returns below, where 100001 alone holds 5 of it.
    w.chk0->click();
    EXPECT_EQ(Values(*w.cxGrid1, "g_sn"), QStringList{"0101"});
    w.comCk->setCurrentIndex(w.comCk->findText("主仓库"));
    EXPECT_EQ(StockRow(w, "0101"), (QStringList{"10", "5", "50", "90"}));
    EXPECT_EQ(Values(*w.cxGrid1, "g_sn"), (QStringList{"0101", "0102"}));

    // Server-side sort by the computed stock value; removing the sort empties the list.
    w.cxGrid1->SortBy("kczje", false);
    // The second argument means ascending: 50 for 0101 comes before 20 for 0102 when it is false.
    // As this is also the unsorted order, only the ascending call that follows proves that sorting
    // takes place.
    EXPECT_EQ(Values(*w.cxGrid1, "g_sn"), (QStringList{"0101", "0102"}));
    w.cxGrid1->SortBy("kczje", true);
    EXPECT_EQ(Values(*w.cxGrid1, "g_sn"), (QStringList{"0102", "0101"}));
    w.cxGrid1->ClearSort();
    EXPECT_FALSE(w.cxGrid1->Query().Active());
}

// The stock row is worth 3 × 3.3333 = 9.9999. The list shows 9.99 for it, while the footer, taken
// from the unrounded stock, shows 10.00; adding up the shown rows would give 9.99.
TEST_F(StockToolsWindowTest, StockValueFooterSumsTheStockRowsNotTheRoundedRows)
{
    StockRows("0101", {{"100001", {3, 3.3333}}});
    TF_Kccx& w = Open(F_Kccx);
    w.comCk->setCurrentIndex(w.comCk->findText("主仓库"));
    EXPECT_EQ(Values(*w.cxGrid1, "kczje"), QStringList{"9.99"});
    EXPECT_EQ(w.cxGrid1->FooterText("kczje"), "10.00");
}

// The ledger runs 10, 6, 8. On 03-05 the later of two rows counts, on 03-04 the row of 03-01 still
// holds, and before the first receipt there is no row at all rather than a zero.
TEST_F(StockToolsWindowTest, HistoricalStockIsTheLastRowOfTheDay)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 10, 5}}});
    Sale({"2021-03-05", "100001", "200001", {{"0101", 4, 9}}});
    Receipt({"2021-03-05", "100001", "300001", {{"0101", 2, 5}}});
    TF_Kccx& w = Open(F_Kccx);
    // The search button serves the tab in front, so the historical tab has to be chosen before the
    // searches.
    w.cxPage->setCurrentWidget(w.cxTab2);
    const struct {
        QDate day;
        QStringList stock;
    } cases[] = {{{2021, 3, 5}, {"8"}}, {{2021, 3, 4}, {"10"}}, {{2021, 2, 28}, {}}};
    for (const auto& c : cases) {
        w.tdate1->setDate(c.day);
        w.btnSearch1Click();
        QStringList stock;
        // Through double and back, so that the grid's number format does not enter the comparison.
        for (const QString& v : Values(*w.cxGrid2, "gl_kc"))
            stock << FloatToText(v.toDouble());
        EXPECT_EQ(stock, c.stock) << c.day.toString().toStdString();
    }
    w.tdate1->setDate({2021, 3, 10});
    w.btnSearch1Click();
    Shot(w, "historical-stock.png");
}

TEST_F(StockToolsWindowTest, CostColumnsAndPrintFollowThePriceRights)
{
    StockRows("0101", {{"100001", {10, 5}}});
    // The first right covers cost prices and the second sale prices: the three cost columns go,
    // the sale value stays.
    UsePriceRights(false, true);
    TF_Kccx& w = Open(F_Kccx);
    for (const char* f : {"g_scjj", "cbjj", "kczje"})
        EXPECT_FALSE(w.cxGrid1->ColumnVisible(f)) << f;
    EXPECT_TRUE(w.cxGrid1->ColumnVisible("xszje"));
    EXPECT_FALSE(w.btn_Prin->isEnabled());
    EXPECT_FALSE(w.btnKchd->isEnabled()) << "the stock check is the administrator's";

    UsePriceRights(true, true);
    // Rights are applied on activation, so the window that is already open must be activated again
    // to show the new ones.
    ActivateForm(w);
    // QFile::copy neither creates folders nor replaces a file, so the report folder must exist
    // before the template is copied to where printing looks for it.
    QDir().mkpath(AppPaths::File("report"));
    QFile::copy(AppPaths::ShippedResources() + "/report/kccx.fr3", AppPaths::File("report/kccx.fr3"));
    EXPECT_TRUE(w.btn_Prin->isEnabled());
    w.btn_Prin->click();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].join('|').contains("库存查询表（'所有仓库'）")) << previews[0].join('|').toStdString();
    // Matches a whole text of the preview, unlike the joined text above, in which the title may be
    // part of a longer one.
    EXPECT_TRUE(previews[0].contains("大米"));
}

TEST_F(StockToolsWindowTest, ShippedStockTemplateReadsOnlyFieldsTheListProvides)
{
    StockRows("0101", {{"100001", {10, 5}}});
    TF_Kccx& w = Open(F_Kccx);
    QFile file(AppPaths::ShippedResources() + "/report/kccx.fr3");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Finds references of the form kccx."field" and captures the field. The backslash before the
    // last quote keeps the raw string from ending early at the bracket and quote.
    static const QRegularExpression field(R"(kccx\.\"(\w+)\")");
    int fields = 0;
    for (auto it = field.globalMatch(text); it.hasNext(); ++fields) {
        const QString name = it.next().captured(1);
        EXPECT_TRUE(w.cxGrid1->Query().HasField(name)) << name.toStdString();
    }
    // Without a match the loop would check nothing and the test would pass, for instance after a
    // change in how the template writes its fields.
    EXPECT_GT(fields, 0);
}

TEST_F(StockToolsWindowTest, ButtonsOpenTheLedgerDetailAndTheAverageChangeForTheRow)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 10, 5}}});
    TF_Kccx& w = Open(F_Kccx);
    modal->Once("TF_Jxcmx", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "商品库存明细表(大米)");
        EXPECT_EQ(static_cast<TF_Jxcmx&>(d).tKey->text(), "0101");
        return QDialog::Rejected;
    });
    w.btn_Ckmx->click();
    // The goods number handed to the detail window must be gone once that window has closed.
    EXPECT_TRUE(Comm::LedgerGoodsSn.isEmpty());
    modal->Once("TF_Kccx_Jj", [&](QDialog& d) {
        auto& jj = static_cast<TF_Kccx_Jj&>(d);
        EXPECT_EQ(jj.gkc->text(), "所有仓库");
        // With all warehouses chosen the key is -1, so the new average applies to the goods as a
        // whole and not to one warehouse.
        EXPECT_EQ(jj.RSN->text(), "-1");
        EXPECT_EQ(jj.txjj->Value(), 5);
        jj.txjj->SetValue(6);
        PressKey(jj.txjj, Qt::Key_F5);
        return d.result();
    });
    w.btn_Xgjj->click();
    // The list shows the new cost without another search: 10 × 6 = 60. The sale value is 0 because
    // these goods were given no sale price.
    EXPECT_EQ(StockRow(w, "0101"), (QStringList{"10", "6", "60", "0"}));
    EXPECT_EQ(GoodsAvg("0101"), 6);
}

// The average change for all warehouses shows its captions, the goods, the
// note and no word of the warehouse key it carries.
TEST_F(StockToolsWindowTest, AverageChangeShowsOnlyItsTexts)
{
    UseCjkFont();
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 10, 5}}});
    TF_Kccx& w = Open(F_Kccx);
    QStringList shown;
    modal->Once("TF_Kccx_Jj", [&](QDialog& d) {
        for (const QLabel* label : d.findChildren<QLabel*>())
            if (label->isVisibleTo(&d))
                shown << label->text();
        Shot(d, "average-all.png");
        return QDialog::Rejected;
    });
    w.btn_Xgjj->click();
    EXPECT_EQ(shown, (QStringList{"商品编号：", "0101", "商品名称：", "大米", "仓库名称：", "所有仓库", "当前均价：", "5.00",
                                  "(元)", "新均价：", "(元)",
                                  "(注意：因为成本均价是由程序累计计算得到，在计算销售毛利的时候会用到。所以，成本均价\n"
                                  "不建议经常手动修改。)"}));
}

TEST_F(StockToolsWindowTest, OperatorBoundToNoWarehouseSeesNothingAndChangesNothing)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 5, 4}}});
    // Creates a difference that the check would list for an operator with a warehouse; an empty
    // list below is therefore due to the restriction.
    ExecSqlText("update jxc_kcsp set kc_sl=7");
    UsePriceRights(false, true);
    Comm::Param_cs_cgyh = "1";
    Comm::OperatorSn = "999999";
    // Taken after the set-up's own writes and before the first window opens, so that a write by
    // any of the four windows changes the sum.
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    TF_Kccx& stock = Open(F_Kccx);
    EXPECT_EQ(stock.comCk->count(), 0);
    EXPECT_TRUE(stock.cxGrid1->Query().IsEmpty());
    stock.cxPage->setCurrentWidget(stock.cxTab2);
    // Both a list that was never opened and one opened without rows will do.
    EXPECT_FALSE(stock.cxGrid2->Query().Active() && !stock.cxGrid2->Query().IsEmpty());
    TF_kccx_Hd& check = Open(F_kccx_Hd);
    EXPECT_TRUE(check.cxGrid1->Query().IsEmpty());
    // F5 is the key that starts the work in these dialogs. Here it must end before the
    // confirmation question, as the empty list of prompts shows.
    PressKey(&Open(F_Kccx_Js), Qt::Key_F5);
    PressKey(&Open(F_Jxctj_Tb), Qt::Key_F5);
    EXPECT_TRUE(prompt->Texts().isEmpty());
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
}
