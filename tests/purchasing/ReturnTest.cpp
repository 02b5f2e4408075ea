/*
 * Tests purchase returns from entry to approval: shortages of stock, the goods picker, the line
 * dialog, the return of a whole receipt, the query page and the captions. Every test starts from
 * one unpaid receipt of 4 pieces of 10010001 at 10 and 2 of 10010002 at 25, and the expected stock
 * and balances are derived from it. Settings in Comm are set before the action they govern.
 * Answers to questions and scripts for dialogs are likewise registered before the click that needs
 * them, and the results are read back from the windows or by SQL.
 */
#include "ReturnFixture.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentPendingTab.h"
#include "documentwindow/DocumentPicker.h"
#include "documentwindow/DocumentQueryTab.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "purchasing/TF_Cgjh.h"
#include "purchasing/TF_Cgth.h"
#include "purchasing/TF_Cgth_Add.h"
#include "purchasing/TF_Cgth_Check.h"
#include "purchasing/TF_Cgth_Sele.h"
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <sqlite3.h>

namespace {

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

class TPurchaseReturnTest : public TReturnTest {
protected:
    void SetUp() override
    {
        // The base fixture must be ready first, since the receipt is written with its goods and
        // switches.
        TReturnTest::SetUp();
        // Unpaid: 90 payable to the supplier.
        receipt = Receipt({Today(), QStringLiteral("100001"), {},
                           {{QStringLiteral("10010001"), 4, 10}, {QStringLiteral("10010002"), 2, 25}}, -1, 0});
    }
    // Number of the receipt written in SetUp, used to return it as a whole.
    QString receipt;
};

TEST_F(TPurchaseReturnTest, ShortageAtSaveAsksWithAnEmptySettingButTheApprovalRefuses)
{
    // An empty setting is a case of its own: saving asks whether to go on, while the approval of
    // the same document refuses outright.
    Comm::Param_cs_kc.clear();
    // With "0" a saved return stays unapproved, which lets the test call the approval as a
    // separate step.
    Comm::Param_cs_shdj = QStringLiteral("0");
    TF_Cgth& w = ReturnWindow();
    // 6 are returned where 4 are in stock.
    AddLine(w, QStringLiteral("10010001"), 6, 10);
    const QString number = w.DocNo();
    // The first Yes accepts the negative stock, the second the saving as unapproved; the two texts
    // are checked below in that order.
    prompt->Answer({TAnswer::Yes, TAnswer::Yes});
    w.btnOK->click();
    EXPECT_EQ(prompt->Shown().value(0).text,
              QStringLiteral("当前仓库中商品‘螺丝刀’库存不足，\r\n\r\n退货将会出现负库存，是否继续？"));
    EXPECT_EQ(prompt->Shown().value(1).text,
              QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的单据，可以在“待审核"
                             "\r\n\r\n单据”面板中，进行修改及审核操作！"));
    // The header stores a return's amounts as negatives: 6 at 10 gives -60. The last figure is the
    // status, 0 for not yet approved.
    EXPECT_EQ(Text(QStringLiteral("select th_yfje||'/'||th_sfje||'/'||th_jsfs||'/'||th_qk||'/'||th_status from jxc_thd "
                                  "where gl_djh=?"),
                   {number}),
              QStringLiteral("-60/-60/1/0/0"));
    EXPECT_EQ(LastLog(), QStringLiteral("增加未审核退货单") + number + QStringLiteral("，共1种商品"));
    EXPECT_FALSE(w.checkDj(number));
    EXPECT_EQ(prompt->LastText(), QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“10010001”：不能退货！"));
    // The refused approval changes nothing: the status stays 0 and the stock stays 4.
    EXPECT_EQ(Text(QStringLiteral("select th_status from jxc_thd where gl_djh=?"), {number}), QStringLiteral("0"));
    EXPECT_EQ(StockQty(QStringLiteral("10010001")), 4);
}

// Records whether a write transaction was open at each question, and runs
// what another operator does while the first question is on screen.
class TWatchingPrompt : public TPromptScript {
public:
    // One entry for each question, in the order asked; true when a transaction was open.
    std::vector<bool> inTransaction;
    // Runs once, during the first question, and is empty afterwards.
    std::function<void()> meanwhile;

    TAnswer Question(const QString& caption, const QString& text, bool withCancel) override
    {
        // SQLite reports autocommit as off while an explicit transaction is open, so the negated
        // result means that one is open.
        inTransaction.push_back(!sqlite3_get_autocommit(F_DataModule->ADOConn.Handle()));
        // The member is emptied before its function runs, so a later question, or one raised by
        // the function itself, cannot run it twice.
        if (meanwhile)
            std::exchange(meanwhile, nullptr)();
        return TPromptScript::Question(caption, text, withCancel);
    }
};

TEST_F(TPurchaseReturnTest, TheApprovalAsksWithNoLockHeldAndAsksAgainWhenTheStockMoved)
{
    Comm::Param_cs_kc = QStringLiteral("1");
    Comm::Param_cs_shdj = QStringLiteral("0");
    TF_Cgth& w = ReturnWindow();
    AddLine(w, QStringLiteral("10010001"), 3, 10);
    // Only this line is short at first: 3 wanted and 2 in stock, against 3 of 4 for the line
    // above.
    AddLine(w, QStringLiteral("10010002"), 3, 25);
    const QString number = w.DocNo();
    prompt->Answer({TAnswer::Yes, TAnswer::Yes});
    w.btnOK->click();
    // Created after the save, so it records the questions of the approval and not the two asked
    // while saving.
    TWatchingPrompt watch;
    fakedStock = true;
    // Another operator takes 10010001 from 4 down to 1 while the question about 10010002 is on
    // screen. The 3 on the return are now too many, and this has to be noticed after the answer.
    watch.meanwhile = [] { ExecSqlText(QStringLiteral("update jxc_kcsp set kc_sl=1 where g_sn='10010001'")); };
    watch.Answer({TAnswer::Yes, TAnswer::Yes});
    EXPECT_TRUE(w.checkDj(number));
    // The second question names just the goods that became short in the meantime; the shortage
    // already accepted is not asked about again.
    EXPECT_EQ(watch.Texts(), QStringList({QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“10010002”：退货将会出现负库存，是否继续？"),
                                         QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“10010001”：退货将会出现负库存，是否继续？")}));
    EXPECT_EQ(watch.inTransaction, std::vector<bool>({false, false}));
    EXPECT_EQ(Text(QStringLiteral("select th_status from jxc_thd where gl_djh=?"), {number}), QStringLiteral("1"));
    // The approval works from the changed stock: 1 less 3 gives -2.
    EXPECT_EQ(StockQty(QStringLiteral("10010001")), -2);
}

TEST_F(TPurchaseReturnTest, ShortageAtSaveIsRefusedWhenNegativeStockIsOff)
{
    // Both spellings of the setting must count as off.
    for (const char* setting : {"0", "False"}) {
        Comm::Param_cs_kc = QLatin1String(setting);
        TF_Cgth& w = ReturnWindow();
        // The refused save of the first round leaves its line behind. Deleting it and showing the
        // document again gives the second round the same empty start.
        ExecSqlText(QStringLiteral("delete from jxc_thsp"));
        w.ShowNumber(w.DocNo());
        AddLine(w, QStringLiteral("10010003"), 1, 8); // never in stock: no stock row at all
        w.btnOK->click();
        EXPECT_EQ(prompt->LastText(), QStringLiteral("当前仓库中商品‘卷尺’库存不足，\r\n\r\n不能退货。")) << setting;
        // A refused save writes no document header.
        EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_thd")), 0);
    }
}

TEST_F(TPurchaseReturnTest, PickerBatchAsksOnceAndNoStagesOnlyTheGoodsInStock)
{
    Comm::Param_cs_kc = QStringLiteral("1");
    // 10010001 elsewhere only: the return's warehouse is what counts.
    AddWarehouse(QStringLiteral("100002"), QStringLiteral("分仓"));
    Receipt({Today(), QStringLiteral("100002"), {}, {{QStringLiteral("10010001"), 9, 10}}});
    Comm::Param_cs_cs016 = QStringLiteral("1"); // the receipt's print on save
    // Brings 10010001 to 0 in warehouse 100001, while the 9 in the other warehouse stay. 10010002
    // still has 2 there.
    PurchaseReturn({Today(), QStringLiteral("100001"), {}, {{QStringLiteral("10010001"), 4, 10}}});
    TF_Cgth& w = ReturnWindow();
    modal->Once(QStringLiteral("TF_Cgth_Add"), [this](QDialog& d) {
        auto& picker = static_cast<TF_Cgth_Add&>(d);
        for (picker.Goods().First(); !picker.Goods().Eof(); picker.Goods().Next())
            if (picker.Goods().FieldByName(QStringLiteral("g_sn")).AsString() == QLatin1String("10010001"))
                EXPECT_EQ(picker.Goods().FieldByName(QStringLiteral("kc_sl")).AsFloat(), 0) << "the warehouse's stock";
        picker.cxGridView->View().selectAll();
        // No to the shortage question does not cancel the whole batch: the short goods is left out
        // and the goods in stock is still staged.
        prompt->Answer(TAnswer::No);
        picker.btnSele->click();
        EXPECT_EQ(prompt->LastText(), QStringLiteral("库存数量小于退货数量，退货后将产生负库存，继续退货吗?"));
        EXPECT_EQ(prompt->Shown().size(), 1) << "one question for the batch";
        // The staged goods wait in a table keyed by operator until OK takes them into the return.
        EXPECT_EQ(Text(QStringLiteral("select group_concat(g_sn) from jxc_tempspxf where a_name='admin'")),
                  QStringLiteral("10010002"));
        picker.btnOK->click();
        return d.result();
    });
    // The script above runs inside this click, so the checks that follow see the window after the
    // picker has closed.
    w.btnAddOld->click();
    EXPECT_EQ(w.EntryLineCount(), 1);
    EXPECT_FALSE(w.tghs->isEnabled()) << "supplier locked while the return has lines";
    EXPECT_FALSE(w.comCk->isEnabled()) << "warehouse locked while the return has lines";
    EXPECT_FALSE(w.btnSeleGhs->isVisible());
    // A goods already on the return is picked again without a question and
    // left out; the short goods asks its own question again, a new batch.
    modal->Once(QStringLiteral("TF_Cgth_Add"), [this](QDialog& d) {
        auto& picker = static_cast<TF_Cgth_Add&>(d);
        picker.cxGridView->View().selectAll();
        prompt->Answer(TAnswer::No);
        picker.btnSele->click();
        picker.btnOK->click();
        return d.result();
    });
    w.btnAddOld->click();
    // The count runs over the whole test: one question for each of the two batches.
    EXPECT_EQ(prompt->Shown().size(), 2);
    EXPECT_EQ(w.EntryLineCount(), 1);
    // The earlier receipts may have logged a print already, so the count before the save is the
    // baseline.
    const int logs = Num(QStringLiteral("select count(*) from jxc_log where log_note like '打印%'"));
    prompt->Answer(TAnswer::Yes);
    w.btnOK->click();
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_log where log_note like '打印%'")), logs)
        << "a return never prints on save";
}

TEST_F(TPurchaseReturnTest, PickerOffersWhatWasBoughtFromTheSupplierAndIsInStock)
{
    // The two settings and the goods expected in the picker, sorted and joined by commas.
    struct TCase {
        const char* ct;
        const char* kc;
        const char* listed;
    };
    PurchaseReturn({Today(), QStringLiteral("100001"), {}, {{QStringLiteral("10010002"), 2, 25}}}); // none left
    // Stock is now 4 of 10010001 and none of 10010002, and 10010003 was never bought. With ct "1"
    // and kc "0" only 10010001 qualifies. Setting kc to "1" lets in 10010002 without stock, and ct
    // "0" also lets in 10010003, which did not come from this supplier.
    for (const TCase& c : {TCase{"1", "0", "10010001"}, TCase{"1", "1", "10010001,10010002"},
                           TCase{"0", "1", "10010001,10010002,10010003"}}) {
        Comm::Param_cs_ct = QLatin1String(c.ct);
        Comm::Param_cs_kc = QLatin1String(c.kc);
        TF_Cgth& w = ReturnWindow();
        modal->Once(QStringLiteral("TF_Cgth_Add"), [this, c](QDialog& d) {
            auto& picker = static_cast<TF_Cgth_Add&>(d);
            QStringList listed;
            for (picker.Goods().First(); !picker.Goods().Eof(); picker.Goods().Next())
                listed << picker.Goods().FieldByName(QStringLiteral("g_sn")).AsString();
            // Sorted so that the comparison does not depend on the order of the query.
            listed.sort();
            EXPECT_EQ(listed.join(QLatin1Char(',')), QLatin1String(c.listed)) << c.ct << c.kc;
            d.reject();
            return d.result();
        });
        w.btnAddOld->click();
    }
}

TEST_F(TPurchaseReturnTest, LineDialogRefusesMoreThanTheWarehouseStock)
{
    Comm::Param_cs_kc = QStringLiteral("0");
    TF_Cgth& w = ReturnWindow();
    AddLine(w, QStringLiteral("10010001"), 1, 10);
    modal->Once(QStringLiteral("TF_Cgth_Sele"), [this](QDialog& d) {
        auto& line = static_cast<TF_Cgth_Sele&>(d);
        EXPECT_EQ(line.gkc->text().toDouble(), 4);
        // The two values lie just outside the allowed range: 0 is refused as no quantity, and 5 is
        // one more than the stock of 4. Each has a message of its own.
        for (const auto& [qty, message] : {std::pair{0.0, "退货数量不能为0或负数！"},
                                           std::pair{5.0, "库存数量小于退货数量，不能退货！"}}) {
            line.tsl->SetValue(qty);
            line.btnOK->click();
            EXPECT_EQ(prompt->LastText(), QString::fromUtf8(message));
        }
        line.tsl->SetValue(3);
        line.btnOK->click();
        return d.result();
    });
    w.btnModi->click();
    // The line now holds the accepted 3 in place of the 1 it was entered with.
    EXPECT_EQ(Num(QStringLiteral("select th_sl from jxc_thsp")), 3);
}

TEST_F(TPurchaseReturnTest, WholeReceiptReturnCopiesEveryLineAndItsApprovalRestoresTheBooks)
{
    // The receipt is wholly unpaid, so 4 x 10 + 2 x 25 = 90 is owed.
    ASSERT_EQ(SupplierBalance(), 90);
    Comm::Param_cs_ct = QStringLiteral("1"); // the receipt's own goods, bought from its supplier
    ExecSqlText(QStringLiteral("update jxc_jhd set j_note='整单' where gl_djh=?"), {receipt});
    // Must be set before the window is activated, which is when the window picks the number up.
    Comm::ReturnDocNo = receipt;
    TF_Cgth& w = ReturnWindow();
    // The window clears the request once it has taken it, so the next activation does not copy the
    // same receipt again.
    EXPECT_TRUE(Comm::ReturnDocNo.isEmpty());
    EXPECT_EQ(w.EntryLineCount(), 2);
    EXPECT_EQ(w.tnote->text(), QStringLiteral("整单"));
    EXPECT_EQ(w.tyfje->Value(), 90);
    EXPECT_FALSE(w.comCk->isEnabled());
    const QString number = w.DocNo();
    prompt->Answer(TAnswer::Yes);
    w.btnOK->click(); // saved and approved at once (cs_shdj on)
    // Approved, settled on account, and stored as -90, the opposite of the receipt's payable.
    EXPECT_EQ(Text(QStringLiteral("select th_status||'/'||th_jsfs||'/'||th_yfje from jxc_thd where gl_djh=?"),
                   {number}),
              QStringLiteral("1/1/-90"));
    // Quantities stay positive in the lines, 4 + 2, although the header's amounts are negative.
    EXPECT_EQ(Num(QStringLiteral("select sum(th_sl) from jxc_thsp where gl_djh=?"), {number}), 6);
    EXPECT_EQ(w.tsfje->Value(), 0) << "the next return starts afresh";
    // The receipt was the only source of stock, so returning all of it leaves both goods at 0.
    EXPECT_EQ(StockQty(QStringLiteral("10010001")), 0);
    EXPECT_EQ(StockQty(QStringLiteral("10010002")), 0);
    EXPECT_EQ(SupplierBalance(), 0) << "the unpaid receipt's payable is gone with the return";
    w.cxPage->setCurrentIndex(2);
    TQuery& posted = F_DataModule->Q(QStringLiteral("Q_GoodsList"));
    ASSERT_EQ(posted.RecordCount(), 2);
    EXPECT_EQ(posted.FieldByName(QStringLiteral("sl")).AsFloat(), 4) << "the return's rows shown positive";
    EXPECT_EQ(posted.FieldByName(QStringLiteral("zje")).AsFloat(), 40);
    ExpectSoundBooks();
}

TEST_F(TPurchaseReturnTest, F2RunsTheQueryWhateverTabIsActive)
{
    PurchaseReturn({Today(), QStringLiteral("100001"), {}, {{QStringLiteral("10010002"), 1, 25}}});
    TF_Cgth& w = ReturnWindow();
    TQuery& documents = F_DataModule->Q(QStringLiteral("Q_GhsDJ"));
    // Closed first, so that finding it active below proves that the key ran the query.
    documents.Close();
    PressKey(&w, Qt::Key_F2);
    EXPECT_EQ(w.cxPage->currentIndex(), 0) << "no picker, no tab change";
    ASSERT_TRUE(documents.Active());
    EXPECT_EQ(documents.RecordCount(), 1);
    EXPECT_EQ(documents.FieldByName(QStringLiteral("yfje")).AsFloat(), 25) << "shown positive";
}

// Refunded 30 of 50: 20 is still owed, as the list says it.
TEST_F(TPurchaseReturnTest, QueryTabCountsAsTheSummaryAndFindsAReturnByItsNumber)
{
    Comm::Param_cs_djrq = QStringLiteral("1"); // the previous document's date: a return is dated today all the same
    // The return comes to 2 x 25 = 50, and the last argument is the 30 already refunded.
    const QString number
        = PurchaseReturn({Today(), QStringLiteral("100001"), {}, {{QStringLiteral("10010002"), 2, 25}}, -1, 30});
    TF_Cgth& w = ReturnWindow();
    EXPECT_EQ(w.DocDate(), Today());
    const QDate today = QDate::currentDate();
    // The range starts on the first day of the previous month: on any day in March that is 1
    // February.
    EXPECT_EQ(w.queryTab->tdate1->date(), QDate(today.year(), today.month(), 1).addMonths(-1));
    w.cxPage->setCurrentIndex(2);
    // The one search box takes a supplier or a document number; here it gets the number.
    w.queryTab->tGhsname3->setText(number);
    w.queryTab->Search();
    TQuery& documents = F_DataModule->Q(QStringLiteral("Q_GhsDJ"));
    ASSERT_EQ(documents.RecordCount(), 1) << "found by its number";
    // Still open is 50 less the refunded 30, shown as a positive 20.
    EXPECT_EQ(documents.FieldByName(QStringLiteral("wfje")).AsFloat(), 20);
    w.queryTab->ShowView(TQueryView::Summary);
    TQuery& detail = F_DataModule->Q(QStringLiteral("Q_GoodsList"));
    ASSERT_EQ(detail.RecordCount(), 1);
    EXPECT_EQ(detail.FieldByName(QStringLiteral("sl")).AsFloat(), 2) << "as the summary above it";
    EXPECT_EQ(detail.FieldByName(QStringLiteral("zje")).AsFloat(), 50);
}

TEST_F(TPurchaseReturnTest, WindowsShowTheirOwnCaptions)
{
    TF_Cgjh& receipt = Window();
    TF_Cgth& w = ReturnWindow();
    TF_Cgth_Add picker;
    TF_Cgth_Sele line;
    TF_Cgth_Check check;
    // Each entry pairs a window with texts it must show and texts it must not. The discount
    // caption is the telling one: required on the receipt window and forbidden on the return
    // window. An entry without forbidden texts leaves the last member empty.
    const struct {
        QWidget* window;
        QStringList texts;
        QStringList absent = {};
    } cases[] = {
        {&w,
         {"采购退货", "单号", "退货日期：", "出货仓库：", "应收金额：", "实收金额：", "增加商品(&V)", "修改商品(&W)",
          "删除商品(&X)", "退货审核", "审核数据", "查看单据(&Y)", "审核单据(&Z)", "退货查询", "开单日期：",
          "供货商/单据号：", "开单日期", "供货商名称", "应付金额", "实付金额", "未付金额", "欠款金额", "单据合计：",
          "品种合计："},
         {"优惠金额"}},
        {&receipt, {"供货商", "优惠金额"}},
        {&picker,
         {"可以输入商品编号、商品名称、名称简码进行查询", "进价", "参考进价", "库存数",
          "可以按住[CTRL]或[Shift]键,用鼠标点击列表中的商品实现多选",
          "请输入商品编号或名称查询商品,查询到商品后添加到右边所选商品", "规格", "合计数量"},
         {"请输入商品编号或名称查询商品,双击列表或按回车键可以选择商品", "如果是新的商品项目,即商品名称不在列表中,请点",
          "规格型号", "合计："}},
        {&line, {"退货单价：", "数量：", "当前库存："}},
        {&check, {"待审核单据信息", "经办人：", "应付金额：", "仓库名称：", "实付金额：", "审核通过(F5)"}},
    };
    for (const auto& c : cases) {
        const QStringList shown = WindowTexts(*c.window);
        for (const QString& text : c.texts)
            EXPECT_TRUE(shown.contains(text)) << c.window->objectName().toStdString() << ": " << text.toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(shown.contains(text)) << c.window->objectName().toStdString() << ": " << text.toStdString();
    }
    EXPECT_FALSE(picker.btnAdd->isVisibleTo(&picker)) << "no new goods from a return";
    // Joined into one string, so the order of the columns is checked along with their captions.
    EXPECT_EQ(w.queryTab->cxGrid1View->ExportCaptions().join(','),
              "单据号,开单日期,供货商名称,应付金额,实付金额,欠款金额,仓库名称,经办人,操作员,备注,审核人,审核日期");
    w.cxPage->setCurrentIndex(2);
    w.queryTab->ShowView(TQueryView::Summary);
    // Withdrawing in bulk works on the document list alone; from the summary view it ends in this
    // message.
    w.queryTab->Withdraw();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("批量取消只能在单据表进行！\r\n\r\n（如需取消审核某个单据，请按右键！）"));
}

TEST_F(TPurchaseReturnTest, AReturnOfAMissingReceiptLeavesTheWindowEmpty)
{
    // No receipt has this number, so there is nothing to copy. The window must then behave as for
    // an ordinary new return, with the supplier still open to choice.
    Comm::ReturnDocNo = QStringLiteral("CJ00000000001");
    TF_Cgth& w = ReturnWindow();
    EXPECT_EQ(w.EntryLineCount(), 0);
    EXPECT_TRUE(w.tghs->isEnabled());
}

TEST_F(TPurchaseReturnTest, PendingReturnsShowNegativeAmountsAndTheApprovalDialogStoresTheRefund)
{
    Comm::Param_cs_shdj = QStringLiteral("0");
    TF_Cgth& w = ReturnWindow();
    AddLine(w, QStringLiteral("10010002"), 2, 25);
    const QString number = w.DocNo();
    // Settled on account, and saying so where a choice would stand.
    EXPECT_EQ(w.comJsfs->currentText(), QStringLiteral("余款记入应付帐款"));
    prompt->Answer(TAnswer::Yes);
    w.btnOK->click();
    w.cxPage->setCurrentIndex(1);
    // Checked before the approval, which needs a pending return to work on.
    ASSERT_EQ(w.pendingTab->List().RecordCount(), 1);
    modal->Once(QStringLiteral("TF_Cgth_Check"), [](QDialog& d) {
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("comJsfs"))->currentText(), QStringLiteral("余款记入应付帐款"));
        auto* paid = d.findChild<TCurrencyEdit*>(QStringLiteral("tsfje"));
        EXPECT_EQ(paid->Value(), 50) << "shown positive";
        // Refunding 30 of the 50 leaves 20 on account. The dialog works with positive figures, and
        // the sign is turned when they are stored.
        paid->SetValue(30);
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return d.result();
    });
    w.pendingTab->ApproveOne();
    // The 30 typed in is stored as -30 beside the full -50, and the status has become 1.
    EXPECT_EQ(Text(QStringLiteral("select th_status||'/'||th_sfje||'/'||th_yfje||'/'||th_jsfs from jxc_thd where gl_djh=?"),
                   {number}),
              QStringLiteral("1/-30/-50/1"));
    ExpectSoundBooks();
}

// A return's goods come from its party: without one the picker stays shut.
TEST_F(TPurchaseReturnTest, AddingGoodsNeedsTheSupplierFirst)
{
    TF_Cgth& w = ReturnWindow();
    // Blanks alone must count as no supplier.
    w.tghs->setText(QStringLiteral("  "));
    w.btnAddOld->click();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("请选择供货商！"));
    // No script is registered for the picker here: the single message is the whole reaction to the
    // click.
    EXPECT_EQ(prompt->Shown().size(), 1);
}

} // namespace
