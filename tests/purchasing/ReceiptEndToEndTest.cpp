/*
 * Runs purchase receipts through the real windows, from login and main menu to approval, printing
 * and withdrawal, and adds goods and suppliers through the master data dialogs. Modal dialogs are
 * handled by scripts queued under their names, and a script may queue further ones for dialogs
 * opened from its own. Prompts and file questions are answered the same way, ahead of the key or
 * click that raises them. Database, stock, balance and log are compared afterwards. A last test
 * saves pictures of the windows and checks that they fit a small screen.
 */
#include "ReceiptFixture.h"
#include "ShotDir.h"
#include "WindowTestHelpers.h"
#include "app/ProgramForms.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentPendingTab.h"
#include "documentwindow/DocumentQueryTab.h"
#include "documentwindow/PartyPanel.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/ListForm.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include "masterdata/GoodsClassTree.h"
#include "masterdata/GoodsForm.h"
#include "purchasing/TF_Cgjh.h"
#include "purchasing/TF_Cgjh_Add.h"
#include "purchasing/TF_Cgjh_Check.h"
#include "purchasing/TF_Cgjh_Sele.h"
#include "shell/FormatSettings.h"
#include "shell/ShellExit.h"
#include "shell/TF_MainForm.h"
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLatin1String>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Adds to the receipt fixture what the whole program needs: report templates, registered forms, a
// second supplier, warehouse and handler, and the settings that the login reads from the database.
class TReceiptEndToEndTest : public TReceiptTest {
protected:
    void SetUp() override
    {
        TReceiptTest::SetUp();
        AppPaths::PopulateHome(); // the shipped report templates
        FormatSettings::ForceIsoFormats();
        // A handler that does nothing stands in for ending the application while the test runs;
        // TearDown clears it again.
        SetEndApplication([] {});
        RegisterProgramForms();
        AddSupplier(QStringLiteral("100002"), QStringLiteral("五金供货商"));
        AddWarehouse(QStringLiteral("100002"), QStringLiteral("二号仓库"));
        // The firm's settings, read by the login: purchases at the preset price,
        // approved on saving, the unpaid rest payable; no tip or reminders after
        // login, whose timer would otherwise fire during the test on a busy machine.
        ExecSqlText(QStringLiteral("update jxc_xtcs set cs_cgdj=2,cs_shdj=1,cs_activatets=1,cs_cgje=0,cs_mryt=0,cs_tx=0"));
        // The handler chosen through the picker in the first test. Stored under 100002 like the
        // second supplier and warehouse, which is why the saved header reads 100002 three times.
        ExecSqlText(QStringLiteral("insert into jxc_user (u_sn,u_name,u_jm,u_cg,u_xs,u_kc,u_jy) "
                                   "values ('100002','采购员甲','CGYJ',1,0,0,0)"));
    }
    void TearDown() override
    {
        // Undone before the base fixture goes, in the reverse order of SetUp.
        SetEndApplication({});
        TReceiptTest::TearDown();
    }
};

// The operator opens 采购入库 from the main window, enters a receipt by
// barcode and through the picker, saves it with approval, finds it in the
// query tab, prints it to PDF and withdraws it.
TEST_F(TReceiptEndToEndTest, OperatorEntersApprovesPrintsAndWithdrawsAReceipt)
{
    TF_MainForm main;
    modal->Once(QStringLiteral("TF_Login"), TModalScript::Press(QStringLiteral("btnOK")));
    ASSERT_TRUE(main.FormShow());
    // Has to come after the login, which loads settings of its own. The switches this test depends
    // on are set last, so they hold whatever the two calls before have set.
    TBooksFixture::SetBookSwitches();
    Comm::Param_cs_shdj = QStringLiteral("1");
    Comm::Param_cs_activatets = QStringLiteral("1");
    Comm::ShowCostPrice = true;
    Comm::Template_cgjh = QStringLiteral("cgjh.fr3");
    const QString pdf = HomeDir() + QStringLiteral("/receipt.pdf");
    QString saved;
    QString printed;

    // The whole session is one script, because the receipt window runs inside the menu button's
    // click further down. The variables captured by reference outlive it, since that click returns
    // before the test ends.
    modal->Once(QStringLiteral("TF_Cgjh"), [&](QDialog& d) {
        auto& w = static_cast<TF_Cgjh&>(d);
        // Supplier through the panel, warehouse from the list.
        w.btnSeleGhs->click();
        // The text narrows the supplier list, and F5 in the grid then takes the current row.
        w.RzPanelGhs->tkey->setText(QStringLiteral("五金"));
        PressKey(w.RzPanelGhs->grid, Qt::Key_F5);
        EXPECT_EQ(w.tghs->text(), QStringLiteral("五金供货商"));
        w.comCk->setCurrentIndex(w.comCk->findText(QStringLiteral("二号仓库")));
        // The handler through the handler picker, which refills the list.
        modal->Once(QStringLiteral("TF_User2"), [](QDialog& picker) {
            auto& users = static_cast<TListForm&>(picker);
            EXPECT_TRUE(users.grid->Query().Locate(QStringLiteral("u_name"), {QStringLiteral("采购员甲")}));
            PressKey(users.grid, Qt::Key_F5);
            return picker.result();
        });
        w.comUser->setFocus();
        w.btnUser->click();
        EXPECT_EQ(w.comUser->currentText(), QStringLiteral("采购员甲"));
        // Two barcodes, the first one again.
        for (const char* code : {"6901234567892", "6901234567908", "6901234567892"}) {
            w.RzPanel_Tm->tSptm->setText(QLatin1String(code));
            PressKey(w.RzPanel_Tm->tSptm, Qt::Key_Return);
        }
        EXPECT_EQ(w.cxGridView->Query().RecordCount(), 2);
        // One line through the picker and the line dialog.
        modal->Once(QStringLiteral("TF_Cgjh_Add"), [](QDialog& p) {
            auto& picker = static_cast<TF_Cgjh_Add&>(p);
            picker.tkey->setText(QStringLiteral("卷尺"));
            EXPECT_EQ(picker.Goods().RecordCount(), 1);
            // F8 stages the goods found and F5 confirms the picker, after which the line dialog
            // opens for the staged goods.
            PressKey(picker.cxGridView, Qt::Key_F8);
            EXPECT_EQ(picker.Staged().RecordCount(), 1);
            PressKey(picker.cxGridView, Qt::Key_F5);
            return p.result();
        });
        modal->Once(QStringLiteral("TF_Cgjh_Sele"), [](QDialog& l) {
            auto& line = static_cast<TF_Cgjh_Sele&>(l);
            // The price is already filled in from the goods, following the preset price setting
            // made in SetUp.
            EXPECT_EQ(line.tgpjjj->Value(), 8);
            line.tsl->SetValue(5);
            PressKey(line.tsl, Qt::Key_F5);
            return l.result();
        });
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_F2);
        // 2 × 10 + 1 × 25 + 5 × 8 = 85. Paying 50 of it leaves 35 owed to the supplier.
        EXPECT_EQ(w.tyfje->Value(), 85);
        w.tsfje->SetValue(50);
        // Read before saving, as the window goes on to a new number once the receipt is saved.
        saved = w.DocNo();
        prompt->Answer(TAnswer::Yes);
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_F5);
        // The query tab lists it over all time; print it to PDF.
        w.cxPage->setCurrentIndex(2);
        // The full date range makes the result independent of the dates the tab starts with; it
        // begins on 2000-01-01.
        ChooseMenuItem(*w.queryTab, QStringLiteral("dateMenu"), QStringLiteral("所有时间(&A)"));
        EXPECT_EQ(w.queryTab->tdate1->date(), QDate(2000, 1, 1));
        EXPECT_TRUE(w.queryTab->cxGrid1View->Query().Locate(QStringLiteral("djh"), {saved}));
        modal->Once(QStringLiteral("TReportPreview"), [&](QDialog& preview) {
            // The file name is queued before the button is pressed, because the export asks for it
            // at once. The text is read back here and compared after the window has closed.
            modal->AnswerFile(pdf);
            preview.findChild<QToolButton*>(QStringLiteral("btnPdf"))->click();
            printed = PdfText(pdf);
            return QDialog::Rejected;
        });
        w.queryTab->btnView->click();
        // The books are checked while the receipt is still approved: 2 and 5 pieces in the second
        // warehouse, and 85 - 50 = 35 payable.
        EXPECT_EQ(StockQty(QStringLiteral("10010001"), QStringLiteral("100002")), 2);
        EXPECT_EQ(StockQty(QStringLiteral("10010003"), QStringLiteral("100002")), 5);
        EXPECT_EQ(SupplierBalance(QStringLiteral("100002")), 35);
        ExpectSoundBooks();
        // Withdrawn: the books are as before.
        prompt->Answer(TAnswer::Yes);
        w.queryTab->btnWithdraw->click();
        // The tab lists approved receipts, so the withdrawn one disappears from it.
        EXPECT_EQ(w.queryTab->cxGrid1View->Query().RecordCount(), 0);
        // Escape closes the receipt window and so lets the menu click return.
        PressKey(w.queryTab->cxGrid1View, Qt::Key_Escape);
        return d.result();
    });
    ASSERT_TRUE(main.findChild<QToolButton*>(QStringLiteral("btn_Menu1_Btn1"))->isEnabled());
    // Everything scripted above happens during this click.
    main.findChild<QToolButton*>(QStringLiteral("btn_Menu1_Btn1"))->click();

    // The first dialog shown was the login, which is skipped. The rest proves that each script
    // ran, and in this order; a dialog that never opened would otherwise leave its expectations
    // unchecked.
    EXPECT_EQ(modal->Shown().mid(1),
              QStringList({"TF_Cgjh", "TF_User2", "TF_Cgjh_Add", "TF_Cgjh_Sele", "TReportPreview"}));
    // Withdrawing sets the status back to 0 but keeps the header with its amounts of 85 and 50, as
    // well as the lines.
    EXPECT_EQ(Text(QStringLiteral(
                       "select ghs_sn||'/'||ck_sn||'/'||u_sn||'/'||j_status||'/'||j_yfje||'/'||j_sfje from jxc_jhd "
                       "where gl_djh=?"),
                   {saved}),
              QStringLiteral("100002/100002/100002/0/85/50"));
    EXPECT_EQ(Num(QStringLiteral("select jh_sl from jxc_jhsp where gl_djh=? and g_sn='10010001'"), {saved}), 2);
    EXPECT_TRUE(printed.contains(saved)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("卷尺"))) << printed.toStdString();
    // Stock and balance return to zero, the values this warehouse and supplier had before the
    // receipt.
    EXPECT_EQ(StockQty(QStringLiteral("10010001"), QStringLiteral("100002")), 0);
    EXPECT_EQ(SupplierBalance(QStringLiteral("100002")), 0);
    EXPECT_EQ(LastLog(), QStringLiteral("取消审核采购入库单：") + saved);
    ExpectSoundBooks();
}

// F9 creates a goods item through the master data's goods window and prices
// its line in the line dialog.
TEST_F(TReceiptEndToEndTest, NewGoodsFromTheWindowBecomeALine)
{
    TF_Cgjh& w = Window();
    // The window must really be shown, because Qt reports a child as visible only while its
    // parents are; btnModi is checked for that below.
    w.show();
    modal->Once(QStringLiteral("TF_Spxxgl_Add"), [](QDialog& d) {
        auto& goods = static_cast<TGoodsForm&>(d);
        // The receipt window announces itself through this shared value while the goods window is
        // open. It must be empty again afterwards, as checked at the end, or a later dialog would
        // take itself to be called from here.
        EXPECT_EQ(Comm::HandOverValue, QStringLiteral("cgjh"));
        goods.ShowClassPanel();
        // The class is chosen before setGoodsSN is called, and the goods number is then
        // overwritten with P1, so that the test knows which number to expect on the line.
        goods.tree->SelectSn(QStringLiteral("1000"));
        goods.setGoodsSN();
        goods.g_sn->setText(QStringLiteral("P1"));
        goods.g_name->setText(QStringLiteral("新品"));
        goods.saveValue();
        return d.result();
    });
    modal->Once(QStringLiteral("TF_Cgjh_Sele"), [](QDialog& d) {
        auto& line = static_cast<TF_Cgjh_Sele&>(d);
        EXPECT_EQ(Comm::EditMode, QStringLiteral("cgjh_new"));
        EXPECT_EQ(line.gsn->text(), QStringLiteral("P1"));
        line.tgpjjj->SetValue(6);
        line.tsl->SetValue(4);
        PressKey(line.tsl, Qt::Key_F5);
        return d.result();
    });
    PressKey(w.RzPanel_Tm->tSptm, Qt::Key_F9);
    // 4 pieces at 6 make 24, stored under the operator's name.
    EXPECT_EQ(Text(QStringLiteral("select g_sn||'/'||jh_sl||'/'||jh_zje||'/'||a_name from jxc_jhsp where gl_djh=?"),
                   {Number()}),
              QStringLiteral("P1/4/24/admin"));
    EXPECT_EQ(Due(), 24);
    EXPECT_TRUE(w.btnModi->isVisible());
    EXPECT_TRUE(Comm::HandOverValue.isEmpty() && Comm::EditMode.isEmpty() && Comm::DialogValue.isEmpty());
    w.hide();
}

// The supplier panel adds a supplier through the master data's dialog and
// lists it first.
TEST_F(TReceiptEndToEndTest, SupplierPanelAddsASupplierThroughTheMasterDataDialog)
{
    TF_Cgjh& w = Window();
    w.show();
    w.btnSeleGhs->click();
    modal->Once(QStringLiteral("TF_Ghsgl_Add"), [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("ghs_name"))->setText(QStringLiteral("电料供货商"));
        PressKey(d.findChild<QLineEdit*>(QStringLiteral("ghs_name")), Qt::Key_F5);
        return d.result();
    });
    // F8 in the supplier grid opens the dialog scripted above.
    PressKey(w.RzPanelGhs->grid, Qt::Key_F8);
    // The panel switches to descending numbers, which puts the newest supplier in the first row.
    // That is why F5 below can take it without a search.
    EXPECT_EQ(w.RzPanelGhs->comSx->currentText(), QStringLiteral("编号倒序"));
    EXPECT_EQ(w.RzPanelGhs->grid->Query().FieldByName(QStringLiteral("ghs_name")).AsString(),
              QStringLiteral("电料供货商"));
    PressKey(w.RzPanelGhs->grid, Qt::Key_F5);
    EXPECT_EQ(w.tghs->text(), QStringLiteral("电料供货商"));
    // The name in the field and the shared supplier number must change together.
    EXPECT_EQ(Comm::CurrentSupplierSn,
              Text(QStringLiteral("select ghs_sn from jxc_ghsxx where ghs_name=?"), {QStringLiteral("电料供货商")}));
    w.hide();
}

// Writes PNGs of the receipt window's tabs and dialogs at 1024×768 for a person to look at.
TEST_F(TReceiptEndToEndTest, Screenshots)
{
    // The pictures are of no use if the Chinese captions cannot be drawn, so the test stops here
    // without a suitable font.
    ASSERT_TRUE(UseCjkFont());
    // Three receipts with quantities of 4, 5 and 6 give the query views something to list and add
    // up.
    for (int i = 0; i < 3; ++i)
        Receipt({Today(),
                 QStringLiteral("100001"),
                 {},
                 {{QStringLiteral("10010001"), 4.0 + i, 10}, {QStringLiteral("10010002"), 2, 25}}});
    TDoc pending{Today()};
    pending.lines = {{QStringLiteral("10010003"), 6, 8}, {QStringLiteral("10010001"), 1, 10}};
    WriteReceipt(pending);
    TF_Cgjh& w = Window();
    w.resize(1024, 768);
    Scan(QStringLiteral("6901234567892"));
    Scan(QStringLiteral("6901234567908"));
    Scan(QStringLiteral("O'REILLY-1"));
    EXPECT_TRUE(SaveScreenshot(w, ShotDir(QStringLiteral("purchasing")) + QStringLiteral("entry.png")));
    // The barcode panel must not cover the grid of lines at this size.
    EXPECT_FALSE(Overlap(*w.RzPanel_Tm, *w.cxGridView));
    w.btnSeleGhs->click();
    EXPECT_TRUE(SaveScreenshot(w, ShotDir(QStringLiteral("purchasing")) + QStringLiteral("entry-supplier.png")));
    // Closed again so that the panel does not stay open over the entry tab.
    w.RzPanelGhs->hide();
    w.cxPage->setCurrentIndex(1);
    EXPECT_TRUE(SaveScreenshot(w, ShotDir(QStringLiteral("purchasing")) + QStringLiteral("pending.png")));
    w.pendingTab->findChild<QPushButton*>(QStringLiteral("btnGhs"))->click();
    EXPECT_TRUE(SaveScreenshot(w, ShotDir(QStringLiteral("purchasing")) + QStringLiteral("pending-supplier.png")));
    w.RzPanel_Ghs2->hide();
    // Rejecting the approval leaves the receipt pending; only the picture is wanted.
    modal->Once(QStringLiteral("TF_Cgjh_Check"), [](QDialog& d) {
        EXPECT_TRUE(SaveScreenshot(d, ShotDir(QStringLiteral("purchasing")) + QStringLiteral("approval.png")));
        return QDialog::Rejected;
    });
    w.pendingTab->ApproveOne();
    w.cxPage->setCurrentIndex(2);
    EXPECT_TRUE(SaveScreenshot(w, ShotDir(QStringLiteral("purchasing")) + QStringLiteral("query-documents.png")));
    w.queryTab->ShowView(TQueryView::Summary);
    EXPECT_TRUE(SaveScreenshot(w, ShotDir(QStringLiteral("purchasing")) + QStringLiteral("query-summary.png")));
    w.queryTab->ShowView(TQueryView::Detail);
    EXPECT_TRUE(SaveScreenshot(w, ShotDir(QStringLiteral("purchasing")) + QStringLiteral("query-detail.png")));
    // Qt does not let a layout shrink below its minimum size hint, so a larger hint would push the
    // window beyond a 1024 × 768 screen. Each tab is made current before it is measured.
    for (int tab = 0; tab < 3; ++tab) {
        w.cxPage->setCurrentIndex(tab);
        EXPECT_LE(w.minimumSizeHint().width(), 1024) << "tab " << tab;
        EXPECT_LE(w.minimumSizeHint().height(), 768) << "tab " << tab;
    }
    w.cxPage->setCurrentIndex(0);
    modal->Once(QStringLiteral("TF_Cgjh_Add"), [](QDialog& p) {
        p.resize(1024, 768);
        auto& picker = static_cast<TF_Cgjh_Add&>(p);
        picker.tsl->SetValue(3);
        // Every goods row is selected and staged with quantity 3, to show the picker with its
        // lower list filled.
        picker.cxGridView->View().selectAll();
        picker.btnSele->click();
        EXPECT_TRUE(SaveScreenshot(p, ShotDir(QStringLiteral("purchasing")) + QStringLiteral("picker.png")));
        EXPECT_LE(p.minimumSizeHint().width(), 1024);
        p.reject();
        return p.result();
    });
    prompt->Answer({TAnswer::Yes, TAnswer::No}); // add the goods again; then discard the staged rows
    w.btnAddOld->click();
    // The picture is taken of an existing line, and rejecting the dialog leaves that line
    // unchanged.
    modal->Once(QStringLiteral("TF_Cgjh_Sele"), [](QDialog& d) {
        EXPECT_TRUE(SaveScreenshot(d, ShotDir(QStringLiteral("purchasing")) + QStringLiteral("line.png")));
        return QDialog::Rejected;
    });
    w.btnModi->click();
}

} // namespace
