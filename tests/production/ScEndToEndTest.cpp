/*
 * Follows one clerk from login through a production receipt to a partial return, using the real
 * windows, and compares documents, stock and log with worked figures. Dialog handlers are
 * registered before the action that opens the dialog, and answers before the question. The receipt
 * is approved, withdrawn and approved again, so the stock figures also show that a withdrawal
 * takes back exactly what was posted. The return then builds on that stock.
 */
#include "ScWindowFixture.h"
#include "TemplateFields.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/StockPendingTab.h"
#include "documentwindow/StockQueryTab.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "production/TF_Scrk_Add.h"
#include "production/TF_Scrk_Sele.h"
#include "shell/FormatSettings.h"
#include "shell/ShellExit.h"
#include "shell/TF_MainForm.h"
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

class TScEndToEndTest : public TScWindowTest {
protected:
    void SetUp() override
    {
        TScWindowTest::SetUp();
        FormatSettings::ForceIsoFormats();
        // An empty handler, so that closing the main window does not end the test program.
        SetEndApplication([] {});
        // The firm's settings, read by the login: approved on saving; no tip or reminders.
        ExecSqlText("update jxc_xtcs set cs_shdj=1,cs_kc=1,cs_mryt=0,cs_tx=0");
    }
    void TearDown() override
    {
        SetEndApplication({});
        TScWindowTest::TearDown();
    }
    void Login(TF_MainForm& main)
    {
        // FormShow brings up the login dialog, so its handler has to be waiting already.
        modal->Once("TF_Login", TModalScript::Press("btnOK"));
        EXPECT_TRUE(main.FormShow());
        // The login reads the firm's settings, so the switches the tests rely on are set after it.
        TBooksFixture::SetBookSwitches();
        Comm::ShowCostPrice = true;
    }
};

// The clerk opens 生产入库, scans G three times, picks H through the line
// dialog, changes G's line to a total of 36, saves with F5 (approved), finds
// it in 明细表, prints it to PDF and withdraws it; approved again, part of it
// goes back through 次品返工.
TEST_F(TScEndToEndTest, ClerkReceivesGoodsThenReturnsPartOfThem)
{
    TF_MainForm main;
    Login(main);
    const QString pdf = QDir(HomeDir()).filePath("scrk.pdf");
    QString saved, printed;
    modal->Once("TF_Scrk", [&](QDialog& d) {
        auto& w = static_cast<TF_Scrk&>(d);
        // Repeated scans add to one line: with H there are 2 lines below, and G's has quantity 3.
        for (int scan = 0; scan < 3; ++scan)
            Scan(w, "69G");
        modal->Once("TF_Scrk_Add", [&](QDialog& p) {
            auto& picker = static_cast<TF_Scrk_Add&>(p);
            TypeText(picker.tkey, "成品乙");
            EXPECT_EQ(picker.cxGridView->ExportRows().size(), 1);
            // Typing narrows the grid to one row; Locate also moves the cursor to H, the product
            // F8 then takes.
            EXPECT_TRUE(picker.Goods().Locate("g_sn", {H}));
            modal->Once("TF_Scrk_Sele", [&](QDialog& l) {
                auto& line = static_cast<TF_Scrk_Sele&>(l);
                // Selected first, so that the typed 2 replaces the quantity already there instead
                // of being added to its digits.
                line.tsl->selectAll();
                TypeText(line.tsl, "2");
                TypeText(line.tnote, "首批");
                PressKey(line.tsl, Qt::Key_F5);
                return l.result();
            });
            PressKey(picker.tkey, Qt::Key_F8);
            PressKey(picker.tkey, Qt::Key_F5);
            return p.result();
        });
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_F2);
        EXPECT_EQ(w.cxGridView->Query().RecordCount(), 2);
        // G's line: a total of 36 for its 3 makes the unit cost 12.
        w.cxGridView->Query().First();
        modal->Once("TF_Scrk_Sele", [&](QDialog& l) {
            auto& line = static_cast<TF_Scrk_Sele&>(l);
            // The total starts at 12, which is 3 G at 4. Typing 36 leaves the quantity alone and
            // raises the unit cost to 36 / 3 = 12.
            EXPECT_EQ(line.tzje->Value(), 12);
            line.tzje->selectAll();
            TypeText(line.tzje, "36");
            PressKey(line.tzje, Qt::Key_F5);
            return l.result();
        });
        w.btnModi->click();
        ChooseDepartment(w.comDept);
        w.resize(1024, 768);
        Shot(w, "receipt-entry.png");
        // Read before F5, since saving clears the entry window and the later steps look the
        // receipt up by this number.
        saved = w.DocNo();
        prompt->Answer(TAnswer::Yes);
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_F5);
        EXPECT_EQ(prompt->LastText(),
                  "单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“生产入库查询”中取消审核！");
        EXPECT_EQ(w.cxGridView->Query().RecordCount(), 0);
        // 明细表 of this month lists its two lines.
        w.cxPage->setCurrentIndex(2);
        w.queryTab->rMxb->click();
        TQuery& detail = F_DataModule->Q("Q_Scrk3");
        EXPECT_EQ(detail.RecordCount(), 3); // with the fixture's receipt of H
        EXPECT_TRUE(detail.Locate("gl_djh", {saved}));
        w.queryTab->rDjb->click();
        EXPECT_TRUE(F_DataModule->Q("Q_Scrk11").Locate("gl_djh", {saved}));
        // The file name is set before the PDF button asks for it, and the text is read back while
        // the preview is still open. Rejected then closes the preview.
        modal->Once("TReportPreview", [&](QDialog& preview) {
            modal->AnswerFile(pdf);
            preview.findChild<QToolButton*>("btnPdf")->click();
            printed = PdfText(pdf);
            return QDialog::Rejected;
        });
        w.queryTab->btnView->click();
        prompt->Answer(TAnswer::Yes);
        w.queryTab->btnWithdraw->click();
        // Status 0 puts the receipt back among the pending ones, where it is found and approved a
        // second time.
        EXPECT_EQ(Text("select sc_status from jxc_scrkd where gl_djh=?", {saved}), "0");
        // Approved again from the pending list.
        w.cxPage->setCurrentIndex(1);
        EXPECT_TRUE(w.pendingTab->List().Locate("gl_djh", {saved}));
        prompt->Answer(TAnswer::Yes);
        w.pendingTab->ApproveOne();
        PressKey(w.pendingTab->cxGrid2View, Qt::Key_Escape);
        return d.result();
    });
    main.findChild<QToolButton*>("btn_Menu1_Btn5")->click();
    EXPECT_TRUE(printed.contains(saved)) << printed.toStdString();
    EXPECT_TRUE(printed.contains("成品乙")) << printed.toStdString();
    // Both amounts are the sum of the lines, 36 + 10 = 46.
    EXPECT_EQ(Text("select ck_sn||'/'||de_sn||'/'||sc_status||'/'||sc_flag||'/'||sc_yfje||'/'||sc_sfje from jxc_scrkd "
                   "where gl_djh=?",
                   {saved}),
              "100001/100009/1/1/46/46");
    // G has no note, which leaves the space before the comma; H is 2 at 5 = 10.
    EXPECT_EQ(Text("select group_concat(g_sn||' '||sc_sl||' '||sc_dj||' '||sc_zje||' '||t_ph,', ') from "
                   "(select * from jxc_scrksp where gl_djh=? order by id)",
                   {saved}),
              "G 3 12 36 , H 2 5 10 首批");
    // Consistent with 10 G at 4 in stock beforehand: (40 + 36) / 13 = 5.846, shown as 5.85. Had
    // the withdrawal not taken its 3 back, there would be 16.
    EXPECT_EQ(StockRow(G, W1), "13/5.85");
    EXPECT_EQ(StockRow(H, W1), "2/5.00");

    // 次品返工 of 1 G from the same warehouse.
    QString returned;
    modal->Once("TF_Sctk", [&](QDialog& d) {
        auto& w = static_cast<TF_Sctk&>(d);
        ChooseDepartment(w.comDept);
        modal->Once("TF_Scrk_Add", [&](QDialog& p) {
            auto& picker = static_cast<TF_Scrk_Add&>(p);
            // The picker for a return offers the two products now in stock in this warehouse, G
            // and H.
            EXPECT_EQ(picker.Goods().RecordCount(), 2);
            EXPECT_TRUE(picker.Goods().Locate("g_sn", {G}));
            modal->Once("TF_Scrk_Sele", [&](QDialog& l) {
                auto& line = static_cast<TF_Scrk_Sele&>(l);
                EXPECT_EQ(line.windowTitle(), "生产退库商品设置");
                // The quantity is accepted as the dialog proposes it, which is 1.
                PressKey(line.tsl, Qt::Key_F5);
                return l.result();
            });
            PressKey(picker.tkey, Qt::Key_F8);
            PressKey(picker.tkey, Qt::Key_F5);
            return p.result();
        });
        PressKey(w.cxGridView, Qt::Key_F2);
        w.resize(1024, 768);
        Shot(w, "return-entry.png");
        returned = w.DocNo();
        prompt->Answer(TAnswer::Yes);
        PressKey(w.cxGridView, Qt::Key_F5);
        PressKey(w.cxGridView, Qt::Key_Escape);
        return d.result();
    });
    main.findChild<QToolButton*>("btn_Menu1_Btn4")->click();
    // Returns carry flag -1 and a negative amount. The piece goes out at the average cost of 5.85,
    // not at the receipt's 12, so the average of the remaining 12 stays the same.
    EXPECT_EQ(Text("select sc_status||'/'||sc_flag||'/'||sc_yfje from jxc_scrkd where gl_djh=?", {returned}), "1/-1/-5.85");
    EXPECT_EQ(StockRow(G, W1), "12/5.85");
    EXPECT_EQ(LastLog(), "次品返工单" + returned + "通过审核，共1种商品");
    ExpectSoundBooks();
}

} // namespace
