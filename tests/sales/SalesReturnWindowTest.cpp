/*
 * Drives the customer return window as a clerk would and checks the outcome in the return tables,
 * the prompts and the captions. Returns are made either by handing over a whole sale from the
 * sales window or by scanning a barcode, then saved, approved, withdrawn or given a new header.
 * Dialog handlers and prompt answers are queued before the click that needs them. Switches are set
 * before the window opens, and the fixture's teardown checks the books once more after each test.
 */
#include "SalesFixture.h"
#include "ShotDir.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "documentwindow/DocumentPendingTab.h"
#include "documentwindow/DocumentPicker.h"
#include "documentwindow/DocumentQueryTab.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include "sales/TF_ModiDateXs.h"
#include "sales/TF_Spxs.h"
#include "sales/TF_Spxs_Sele.h"
#include "sales/TF_Xsth.h"
#include "sales/TF_Xsth_Add.h"
#include "sales/TF_Xsth_Check.h"
#include "sales/TF_Xsth_Sele.h"
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

class TSalesReturnWindowTest : public TSalesTest {
protected:
    // Activation is part of opening: it is where a sale number waiting in Comm::ReturnDocNo is
    // picked up and cleared, so set that number before calling this.
    TF_Xsth& ReturnWindow()
    {
        TF_Xsth& w = FormInstance(F_Xsth);
        ActivateForm(w);
        return w;
    }
};

// 整单退货 of a sale with a discounted line and a discount balancing line:
// the return window opens with the customer, warehouse and every line of the
// sale at its prices and rates; saving with approval gives back the sale's
// stock and receivable, and withdrawing the return takes them out again.
TEST_F(TSalesReturnWindowTest, WholeSaleReturnThroughTheWindow)
{
    Comm::Param_cs_xt = "1"; // the sale's own goods and its discount line, sold to its customer
    const QString before = StockAndReceivable();
    // Three at 2 make 6, less 10% is 5.4; with 5 for the second goods the lines come to 10.4. Only
    // 10 is paid, which leaves 0.4 of discount to balance.
    const QString sold = WriteSale({"2026-02-02", "100001", "", {{"20010001", 3, 2, 5.4}, {"20010002", 1, 5}}, 10.4, 10, 0});
    // The line was written with its discounted amount but no rate, so the rate that explains it,
    // 5.4 / 6 = 0.9, is set here, before approval.
    ExecSqlText("update jxc_lsxssp set ls_dzl=0.9 where gl_djh=? and g_sn='20010001'", {sold});
    BalanceSalesDoc(sold, 10, 10.4);
    ASSERT_TRUE(ApproveSales(sold));
    const QString afterSale = StockAndReceivable();

    // 整单退货 on the sales window's query tab hands the sale over and closes it.
    TF_Spxs& sales = Window();
    // Page 2 is the query tab. The date is moved back to 1 January 2026 so that the sale of 2
    // February is found whatever day the test runs.
    sales.cxPage->setCurrentIndex(2);
    sales.queryTab->tdate1->setDate(QDate(2026, 1, 1));
    sales.queryTab->Search();
    sales.queryTab->btnReturn->click();
    // The number travels between the two windows in this shared variable; the return window must
    // empty it, or the next return opened would copy the same sale again.
    EXPECT_EQ(Comm::ReturnDocNo, sold);
    TF_Xsth& w = ReturnWindow();
    EXPECT_TRUE(Comm::ReturnDocNo.isEmpty());
    EXPECT_EQ(w.windowTitle(), "顾客退货");
    EXPECT_EQ(w.cxPage->tabText(1), "待审核退货单");
    EXPECT_EQ(w.cxPage->tabText(2), "退货查询");
    EXPECT_EQ(Comm::CurrentCustomerSn, "100001");
    EXPECT_FALSE(w.comCk->isEnabled());
    // Each row reads goods, price, quantity, amount, rate, discounted amount. The pseudo goods
    // 00000000 carries the 0.4 discount as a line of its own, with quantity 0.
    EXPECT_EQ(Text("select group_concat(x,';') from (select g_sn||'/'||th_dj||'/'||th_sl||'/'||th_zje||'/'||th_dzl||'/'"
                   "||th_zhje as x from jxc_xsthsp where gl_djh=? order by id)",
                   {w.DocNo()})
                  .toStdString(),
              "20010001/2/3/5.4/0.9/5.4;20010002/5/1/5/1/5;00000000/0/0/-0.4/1/-0.4");
    // 5.4 + 5 - 0.4 = 10, so the discount line counts in the amount due.
    EXPECT_DOUBLE_EQ(w.tyfje->Value(), 10);
    EXPECT_DOUBLE_EQ(w.tsfje->Value(), 10);
    EXPECT_TRUE(w.RzPanel_Tm->isVisibleTo(&w));
    w.resize(1024, 768);
    EXPECT_TRUE(SaveScreenshot(w, ShotDir(QStringLiteral("sales")) + QStringLiteral("return-whole-sale.png")));

    prompt->Answer(TAnswer::Yes);
    w.btnOK->click();
    EXPECT_EQ(prompt->Shown().value(0).text,
              QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“退货查询”中取消审核！"));
    // The sale lives in other tables and this is the only return, so its approved status is enough
    // to find it.
    const QString back = Text("select gl_djh from jxc_xsthd where th_status=1");
    ASSERT_FALSE(back.isEmpty());
    // A return is stored with its amounts negated: the window shows 10 due and 10 paid, the header
    // holds -10 for both.
    EXPECT_EQ(Text("select th_yfje||'/'||th_sfje||'/'||th_jsfs from jxc_xsthd where gl_djh=?", {back}), "-10/-10/1");
    EXPECT_EQ(StockAndReceivable(), before);
    ExpectSoundBooks();

    // Withdrawing asks for confirmation as well, and the earlier Yes was meant for the save.
    prompt->Answer(TAnswer::Yes);
    WithdrawSalesReturn(back);
    EXPECT_EQ(Comm::WithdrawResult, "ok");
    EXPECT_EQ(StockAndReceivable(), afterSale);
    ExpectSoundBooks();
}

// A scanned return line is priced for the customer and costs what the goods
// cost in the warehouse; the tabs, the picker and the header change at 1024×768.
TEST_F(TSalesReturnWindowTest, ScanPendingHeaderChangeAndScreenshots)
{
    // With this switch at 0 the save below leaves the return pending, which the header change
    // needs; the fixture's 1 approves on saving, as in the test above.
    Comm::Param_cs_shdj = "0";
    TF_Xsth& w = ReturnWindow();
    w.resize(1024, 768);
    w.RzPanel_Tm->tSptm->setText("6920000000028");
    PressKey(w.RzPanel_Tm->tSptm, Qt::Key_Return);
    // One loaf at its price of 5 and full rate, with cost 3 per piece and in total, the cost at
    // which the fixture received it.
    EXPECT_EQ(Text("select th_dj||'/'||th_sl||'/'||th_zje||'/'||th_dzl||'/'||th_cbj||'/'||th_zcb from jxc_xsthsp "
                   "where gl_djh=?",
                   {w.DocNo()}),
              "5/1/5/1/3/3");
    EXPECT_DOUBLE_EQ(w.tyfje->Value(), 5);
    const QString shots = ShotDir(QStringLiteral("sales"));
    EXPECT_TRUE(SaveScreenshot(w, shots + QStringLiteral("return-entry.png")));
    EXPECT_FALSE(Overlap(*w.RzPanel_Tm, *w.cxGridView));
    // The handler may hold shots by reference because the click below runs it while this function
    // is still active. It ends in reject, so the picker adds no line and the due stays 5.
    modal->Once(QStringLiteral("TF_Xsth_Add"), [&shots](QDialog& d) {
        d.resize(1024, 768);
        EXPECT_EQ(d.windowTitle(), "增加商品(销售退货)");
        EXPECT_TRUE(SaveScreenshot(d, shots + QStringLiteral("return-picker.png")));
        static_cast<TDocumentPicker&>(d).cxPage->setCurrentIndex(1);
        EXPECT_TRUE(SaveScreenshot(d, shots + QStringLiteral("return-picker-classes.png")));
        d.reject();
        return d.result();
    });
    w.btnAddOld->click();
    // Kept before saving, so that the check below looks up this return whatever number the window
    // shows afterwards.
    const QString number = w.DocNo();
    prompt->Answer(TAnswer::Yes);
    w.btnOK->click();
    EXPECT_EQ(Text("select th_yfje||'/'||th_status from jxc_xsthd where gl_djh=?", {number}), "-5/0");

    w.cxPage->setCurrentIndex(1);
    EXPECT_EQ(w.pendingTab->btn_Date->text(), "更改");
    EXPECT_TRUE(SaveScreenshot(w, shots + QStringLiteral("return-pending.png")));
    // The sales window opens this same dialog for its pending sales, so the captions are checked
    // here as they appear for a return. Rejecting it leaves the header as it was.
    modal->Once(QStringLiteral("TF_ModiDateXs"), [&shots](QDialog& d) {
        auto& dialog = static_cast<TF_ModiDateXs&>(d);
        EXPECT_EQ(dialog.lCk->text(), "出货仓库：");
        EXPECT_EQ(dialog.lGhs->text(), "客户名称：");
        EXPECT_TRUE(SaveScreenshot(d, shots + QStringLiteral("return-header.png")));
        dialog.reject();
        return d.result();
    });
    w.pendingTab->btn_Date->click();
    w.cxPage->setCurrentIndex(2);
    EXPECT_TRUE(SaveScreenshot(w, shots + QStringLiteral("return-query.png")));
}

// The class list beside the tree picks a class as the tree does: the tree
// follows, and the goods list shows that class's own goods.
TEST_F(TSalesReturnWindowTest, TheClassListPicksTheClassAsTheTreeDoes)
{
    Comm::Param_cs_xt = "0"; // every goods, not only what the customer bought
    ExecSqlText("insert into jxc_goodsclass (gc_name,gc_pid,gc_cid,gc_sn,gc_jm,gc_key) values ('饮料',1,3,'1001','YL',3)");
    // Moving one goods out of the default class makes the two lists differ: 20010002 and 20010003
    // stay behind, and 20010001 is alone in the new class.
    ExecSqlText("update jxc_goods set gc_sn='1001' where g_sn='20010001'");
    // Reads the goods numbers from the picker's current list and sorts them, so the comparison
    // does not depend on the order of the rows.
    const auto listed = [](TDocumentPicker& p) {
        QStringList goods;
        for (int row = 0; row < p.Goods().RecordCount(); ++row)
            goods << p.Goods().CellText(row, p.Goods().FieldIndex("g_sn"));
        goods.sort();
        return goods.join(',');
    };
    modal->Once(QStringLiteral("TF_Xsth_Add"), [&listed](QDialog& d) {
        auto& picker = static_cast<TDocumentPicker&>(d);
        picker.cxPage->setCurrentIndex(1);
        EXPECT_EQ(picker.DBTreeView->currentItem()->text(0), "默认类别");
        EXPECT_EQ(listed(picker), "20010002,20010003");
        TQuery& classes = picker.classList->Query();
        // Finds the row of class 1001 by its number, as its position depends on how the list is
        // ordered.
        int drinks = 0;
        while (drinks < classes.RecordCount() && classes.CellText(drinks, classes.FieldIndex("gc_sn")) != "1001")
            ++drinks;
        // The signal stands in for a mouse click on the row; the tree and the goods list must both
        // follow from it.
        emit picker.classList->RowClicked(drinks);
        EXPECT_EQ(picker.DBTreeView->currentItem()->text(0), "饮料");
        EXPECT_EQ(listed(picker), "20010001");
        d.reject();
        return d.result();
    });
    ReturnWindow().btnAddOld->click();
}

// The header change of a pending return: a warehouse without a stock row of
// one of its goods is refused and nothing moves; another customer and a new
// date renumber the return and take every operator's lines along.
TEST_F(TSalesReturnWindowTest, HeaderChangeChecksTheWarehouseAndRenumbers)
{
    Comm::Param_cs_shdj = "0";
    // The fixture received its goods into 100001 only, so this warehouse has no stock row for
    // them.
    AddWarehouse("100002", "二号库");
    AddCustomer("100002", "第二客户");
    TF_Xsth& w = ReturnWindow();
    w.RzPanel_Tm->tSptm->setText("6920000000028");
    PressKey(w.RzPanel_Tm->tSptm, Qt::Key_Return);
    const QString number = w.DocNo();
    prompt->Answer(TAnswer::Yes);
    w.btnOK->click();
    // A second line under another operator's name, to show that a header change moves the whole
    // document and not just the lines of the operator at the window.
    ExecSqlText("insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,a_name) values (?,'20010001',2,1,2,'clerk')",
                {number});
    w.cxPage->setCurrentIndex(1);
    modal->Once(QStringLiteral("TF_ModiDateXs"), [this](QDialog& d) {
        auto& dialog = static_cast<TF_ModiDateXs&>(d);
        dialog.comCk2->setCurrentIndex(dialog.comCk2->findText("二号库"));
        dialog.btnOK->click();
        EXPECT_EQ(prompt->LastText(), QStringLiteral("当前仓库中不存在商品：“20010002”，不能更换仓库！"));
        // The refusal leaves the dialog open, so it has to be closed here for the click that
        // opened it to return.
        dialog.reject();
        return d.result();
    });
    w.pendingTab->btn_Date->click();
    // The query has no condition because this is the only return; number, warehouse and customer
    // must all be unchanged.
    EXPECT_EQ(Text("select gl_djh||'/'||ck_sn||'/'||kh_sn from jxc_xsthd"), number + "/100001/100001");

    // The date must differ from today's for the number to change, since the number contains it: a
    // return moved to 1 March 2026 begins with XT260301.
    const QDate earlier = QDate::currentDate().addDays(-3);
    modal->Once(QStringLiteral("TF_ModiDateXs"), [earlier](QDialog& d) {
        auto& dialog = static_cast<TF_ModiDateXs&>(d);
        dialog.comGhs->setCurrentIndex(dialog.comGhs->findText("第二客户"));
        dialog.dateCg->setDate(earlier);
        // Emitted by hand to act as the clerk leaving the date field, since the date is set in
        // code and not typed.
        emit dialog.dateCg->Exited();
        dialog.btnOK->click();
        return d.result();
    });
    w.pendingTab->btn_Date->click();
    const QString moved = Text("select gl_djh from jxc_xsthd where kh_sn='100002' and th_xsrq=?",
                               {earlier.toString("yyyy-MM-dd")});
    EXPECT_EQ(moved.left(8), "XT" + earlier.toString("yyMMdd"));
    // The scanned line and the clerk's line both arrive under the new number, and none may stay
    // behind under the old one, where no header would own it.
    EXPECT_EQ(Num("select count(*) from jxc_xsthsp where gl_djh=?", {moved}), 2);
    EXPECT_EQ(Num("select count(*) from jxc_xsthsp where gl_djh=?", {number}), 0);
}

} // namespace

namespace {

// Opens both windows and builds the line dialogs, picker and check dialog without running them,
// then compares the texts each one holds with the captions expected of it. Texts are matched
// whole, so a colon matters: the return window must have 应收金额： as a label but must not have 应收金额,
// which belongs to the sales window.
TEST_F(TSalesReturnWindowTest, WindowsShowTheirOwnCaptions)
{
    TF_Spxs& sales = Window();
    TF_Xsth& returns = ReturnWindow();
    TF_Spxs_Sele saleLine;
    TF_Xsth_Add returnPicker;
    TF_Xsth_Sele returnLine;
    TF_Xsth_Check returnCheck;
    const struct {
        QWidget* window;
        QStringList texts;
        // Empty by default, so a case lists unwanted texts only where it has some.
        QStringList absent = {};
    } cases[] = {
        {&sales,
         {"商品销售", "增加商品(&T)", "修改商品(&U)", "删除商品(&V)", "审核数据", "单据审核(&W)",
          "说明：“待审核”的销售单不会使库存减少，不影响帐务，且允许修改。“已审核”的单据会影响帐务，且不允许修改。",
          "查询时间：", "客户名称：", "客户名称", "应收金额", "实收金额", "优惠金额", "折扣", "折后价"}},
        {&returns,
         {"销售退货", "增加商品(&V)", "修改商品(&W)", "删除商品(&X)", "待审核退货单", "审核数据", "审核单据(&Z)",
          "退货查询", "应收金额：", "实收金额：", "客户类型", "所属地区", "客户/单据号：",
          "请输入单据相关信息进行查询：", "客户名称", "应付金额", "实付金额", "未付金额", "欠款金额", "开单日期：",
          "开单日期", "回车键开始查询", "联系地址"},
         {"应收金额", "优惠金额"}},
        {&saleLine, {"参考售价：", "打折率：", "总计：", "查看图片(F4)"}},
        {&returnPicker,
         {"可以输入商品编号、商品名称、名称简码进行查询", "商品数：", "价格", "预设售价", "库存数", "分类列表", "操作历史"},
         {"打折率", "折后价"}},
        {&returnLine, {"退货单价：", "数量："}},
        {&returnCheck, {"待审核单据信息", "应收金额：", "实收金额：", "审核通过(F5)"}},
    };
    for (const auto& c : cases) {
        const QStringList shown = WindowTexts(*c.window);
        for (const QString& text : c.texts)
            EXPECT_TRUE(shown.contains(text)) << c.window->objectName().toStdString() << ": " << text.toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(shown.contains(text)) << c.window->objectName().toStdString() << ": " << text.toStdString();
    }
    // Joined into one string, so the order of the exported columns is checked along with their
    // names.
    EXPECT_EQ(returns.queryTab->cxGrid1View->ExportCaptions().join(','),
              "单据号,开单日期,客户名称,应付金额,实付金额,欠款金额,仓库名称,经办人,备注,审核人,审核日期");
    const QString refused = QStringLiteral("批量取消只能在单据表进行！\r\n\r\n（如需取消审核某个单据，请按右键！）");
    for (TDocumentWindow* w : std::initializer_list<TDocumentWindow*>{&sales, &returns}) {
        // Batch withdrawal works from the document view alone; switching to the detail view first
        // makes Withdraw() refuse with the message above, in both windows.
        w->queryTab->ShowView(TQueryView::Detail);
        w->queryTab->Withdraw();
        EXPECT_EQ(prompt->LastText(), refused);
    }
}

} // namespace
