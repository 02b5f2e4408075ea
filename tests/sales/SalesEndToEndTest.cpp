/*
 * Takes the sales window through a clerk's whole working session, from login to withdrawal, and
 * then through a series of screenshots of its tabs and dialogs. The session test runs inside one
 * modal script: the main window's button opens the sales window, whose script drives everything
 * and queues a further script before each dialog it opens. The sale's number and the printed text
 * leave that script through captured variables and are checked against the database once the
 * window has closed. Stock starts at 100 for each of the three ordinary goods, falls with approval
 * and must return with withdrawal.
 */
#include "SalesFixture.h"
#include "ShotDir.h"
#include "WindowTestHelpers.h"
#include "app/ProgramForms.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentPendingTab.h"
#include "documents/DocumentQueries.h"
#include "documentwindow/DocumentQueryTab.h"
#include "documentwindow/PartyPanel.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include "sales/TF_Spxs.h"
#include "sales/TF_Spxs_Add.h"
#include "sales/TF_Spxs_Add2.h"
#include "sales/TF_Spxs_Clsele.h"
#include "sales/TF_Spxs_Sele.h"
#include "sales/TF_Spxs_Sele2.h"
#include "shell/FormatSettings.h"
#include "shell/ShellExit.h"
#include "shell/TF_MainForm.h"
#include <QComboBox>
#include <QGroupBox>
#include <QDate>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <utility>

namespace {

QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Extends the sales fixture with what the full program needs beyond the sales window: the home
// folder, the registered windows, the firm's settings, a second salesperson, a kit and a gift.
class TSalesEndToEndTest : public TSalesTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the statements below write to the database it
        // provides.
        TSalesTest::SetUp();
        AppPaths::PopulateHome();
        FormatSettings::ForceIsoFormats();
        // Replaces the program's exit with nothing, so that closing the main window cannot end the
        // test run. TearDown puts the default back.
        SetEndApplication([] {});
        RegisterProgramForms();
        // The firm's settings, read by the login: sales approved on saving,
        // discounts in use, the paid amount following the amount due.
        // No tip or reminders after login: their timer would fire during the test on a busy machine.
        ExecSqlText(QStringLiteral("update jxc_xtcs set cs_shdj=1,cs_activatets=0,cs_xsje=0,cs_jhzk=1,cs_mryt=0,cs_tx=0"));
        // A salesperson other than the one who logs in, so that the number 100002 in the saved
        // sale can only come from the choice made in the window.
        ExecSqlText(QStringLiteral("insert into jxc_user (u_sn,u_name,u_jm,u_cg,u_xs,u_kc,u_jy) "
                                   "values ('100002','营业员甲','YYYJ',0,1,0,0)"));
        AddGoods(QStringLiteral("KIT1"), QStringLiteral("早餐套装"));
        // The kit has its own price of 20, yet the sale is expected to carry its part, 20010003,
        // at that part's preset price.
        ExecSqlText(QStringLiteral("update jxc_goods set g_tssp=1,g_jy=0,g_sj=20 where g_sn='KIT1'"));
        ExecSqlText(QStringLiteral("insert into jxc_plxx (g_sn,pl_gsn,pl_sl) values ('KIT1','20010003',1)"));
        AddGoods(QStringLiteral("GIFT1"), QStringLiteral("赠品杯"));
        ExecSqlText(QStringLiteral("update jxc_goods set g_iszp=1,g_jy=0 where g_sn='GIFT1'"));
        // Puts 10 cups in stock, so that giving one away shows as 9 and its withdrawal as 10
        // again.
        Receipt({QStringLiteral("2026-01-03"), QStringLiteral("100001"), {}, {{QStringLiteral("GIFT1"), 10, 4}}});
    }
    void TearDown() override
    {
        // The exit hook is global and would otherwise carry over into later tests.
        SetEndApplication({});
        TSalesTest::TearDown();
    }
};

// The clerk opens 商品销售 from the main window: scans, picks with a
// discount, issues a kit, adds a gift, saves with approval, prints the sale
// from the query tab and withdraws it; the books follow each step.
TEST_F(TSalesEndToEndTest, ClerkSellsApprovesPrintsAndWithdraws)
{
    TF_MainForm main;
    // Queued first because FormShow runs the login; if the login fails, nothing after it makes
    // sense, hence the ASSERT.
    modal->Once(QStringLiteral("TF_Login"), TModalScript::Press(QStringLiteral("btnOK")));
    ASSERT_TRUE(main.FormShow());
    // After the login, which reads the firm's settings and would overwrite switches set earlier.
    SetSalesSwitches();
    Comm::Param_cs_kc = QStringLiteral("1");
    const QString pdf = HomeDir() + QStringLiteral("/sale.pdf");
    QString saved;
    QString printed;

    modal->Once(QStringLiteral("TF_Spxs"), [&](QDialog& d) {
        auto& w = static_cast<TF_Spxs&>(d);
        // Chosen by name, since the list's order is not part of this test.
        w.comUser->setCurrentIndex(w.comUser->findText(QStringLiteral("营业员甲")));
        // The same code twice must give one line of two pieces, 2 × 2 = 4, and not two lines.
        for (const char* code : {"6920000000011", "6920000000011"}) {
            w.RzPanel_Tm->tSptm->setText(QLatin1String(code));
            PressKey(w.RzPanel_Tm->tSptm, Qt::Key_Return);
        }
        // Bread picked at 5, two of them at 20% off.
        modal->Once(QStringLiteral("TF_Spxs_Add"), [](QDialog& p) {
            auto& picker = static_cast<TF_Spxs_Add&>(p);
            // The filter has to leave bread as the only row, because F8 picks the current row and
            // F5 then confirms the picks.
            picker.tkey->setText(QStringLiteral("面包"));
            EXPECT_EQ(picker.Goods().RecordCount(), 1);
            PressKey(picker.cxGridView, Qt::Key_F8);
            PressKey(picker.cxGridView, Qt::Key_F5);
            return p.result();
        });
        modal->Once(QStringLiteral("TF_Spxs_Sele"), [](QDialog& l) {
            auto& line = static_cast<TF_Spxs_Sele&>(l);
            EXPECT_EQ(line.tgpjjj->Value(), 5);
            EXPECT_EQ(line.tcbj->Value(), 3);
            // The discount is a factor: 0.8 means 20% off, so the amount is 5 × 0.8 × 2 = 8.
            line.tdzl->SetValue(0.8);
            line.tsl->SetValue(2);
            EXPECT_EQ(line.tzje->Value(), 8);
            PressKey(line.tsl, Qt::Key_F5);
            return l.result();
        });
        // F2 opens the picker, and picking opens the line dialog inside it, so both scripts had to
        // be queued by now.
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_F2);
        // A kit of two: two milks at their preset price.
        modal->Once(QStringLiteral("TF_Spxs_Clsele"), [](QDialog& k) {
            auto& kit = static_cast<TF_Spxs_Clsele&>(k);
            kit.tsl->SetValue(2);
            PressKey(kit.tsl, Qt::Key_F5);
            return k.result();
        });
        // The kit dialog turns two kits of one part each into a single line of two 20010003: 2 × 8
        // = 16.
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_F3);
        // A gift cup.
        modal->Once(QStringLiteral("TF_Spxs_Add2"), [](QDialog& p) {
            auto& picker = static_cast<TF_Spxs_Add2&>(p);
            picker.btnSele->click();
            picker.btnOK->click();
            return p.result();
        });
        modal->Once(QStringLiteral("TF_Spxs_Sele2"), [](QDialog& l) {
            PressKey(&l, Qt::Key_F5);
            return l.result();
        });
        w.btnZpAdd->click();
        // Milk from the scans, bread, the kit's part and the cup. The kit itself takes no line,
        // and the gift adds 0 to the amount due.
        EXPECT_EQ(w.EntryLineCount(), 4);
        EXPECT_EQ(w.tyfje->Value(), 4 + 8 + 16);
        EXPECT_EQ(w.tsfje->Value(), 28);
        // Read before saving, because saving clears the window for the next sale and its number
        // with it.
        saved = w.DocNo();
        prompt->Answer(TAnswer::Yes);
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_F5);
        EXPECT_EQ(w.EntryLineCount(), 0); // a fresh sale
        // The settings approve a sale as it is saved, so stock falls at once: 100 - 2 for each of
        // the goods sold.
        EXPECT_EQ(StockQty(QStringLiteral("20010001")), 98);
        EXPECT_EQ(StockQty(QStringLiteral("20010002")), 98);
        EXPECT_EQ(StockQty(QStringLiteral("20010003")), 98);
        EXPECT_EQ(StockQty(QStringLiteral("GIFT1")), 9);
        ExpectSoundBooks();
        w.cxPage->setCurrentIndex(2);
        // Widens the query to all dates, so that finding the sale does not depend on the preset
        // period.
        ChooseMenuItem(*w.queryTab, QStringLiteral("dateMenu"), QStringLiteral("所有时间(&A)"));
        // Printing and withdrawal act on the current row, so the query has to stand on this sale.
        EXPECT_TRUE(w.queryTab->cxGrid1View->Query().Locate(QStringLiteral("djh"), {saved}));
        modal->Once(QStringLiteral("TReportPreview"), [&](QDialog& preview) {
            // Supplies the file name that the export button asks for; it must be there before the
            // click.
            modal->AnswerFile(pdf);
            preview.findChild<QToolButton*>(QStringLiteral("btnPdf"))->click();
            printed = PdfText(pdf);
            return QDialog::Rejected;
        });
        w.queryTab->btnView->click();
        // Withdrawal asks for confirmation. The answer is queued only now, after printing, so that
        // no earlier question can use it up.
        prompt->Answer(TAnswer::Yes);
        w.queryTab->btnWithdraw->click();
        PressKey(w.queryTab->cxGrid1View, Qt::Key_Escape);
        return d.result();
    });
    ASSERT_TRUE(main.findChild<QToolButton*>(QStringLiteral("btn_Menu2_Btn1"))->isEnabled());
    // Returns only after the whole script above has run and Escape has closed the sales window;
    // the checks below see the final state.
    main.findChild<QToolButton*>(QStringLiteral("btn_Menu2_Btn1"))->click();

    // Leaves out the login, which was shown first. The rest must match in order, which also proves
    // that no further dialog appeared.
    EXPECT_EQ(modal->Shown().mid(1), QStringList({"TF_Spxs", "TF_Spxs_Add", "TF_Spxs_Sele", "TF_Spxs_Clsele",
                                                  "TF_Spxs_Add2", "TF_Spxs_Sele2", "TReportPreview"}));
    // Withdrawing returns the sale to status 0 but keeps its salesperson and amounts; the lines
    // checked next stay in place too.
    EXPECT_EQ(Text(QStringLiteral("select ls_status||'/'||u_sn||'/'||ls_yfje||'/'||ls_sfje from jxc_lsxsd "
                                  "where gl_djh=?"),
                   {saved}),
              QStringLiteral("0/100002/28/28"));
    EXPECT_EQ(Text(QStringLiteral("select group_concat(g_sn||':'||ls_sl||':'||ls_zje||':'||t_zp,' ') from "
                                  "(select * from jxc_lsxssp where gl_djh=? order by id)"),
                   {saved}),
              QStringLiteral("20010001:2:4: 20010002:2:8: 20010003:2:16: GIFT1:1:0:(赠品)"));
    EXPECT_TRUE(printed.contains(saved)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("面包"))) << printed.toStdString();
    // Back to the figures before the sale, including the cup below; the customer's balance must be
    // level as well.
    for (const char* goods : {"20010001", "20010002", "20010003"})
        EXPECT_EQ(StockQty(QLatin1String(goods)), 100) << goods;
    EXPECT_EQ(StockQty(QStringLiteral("GIFT1")), 10);
    EXPECT_EQ(CustomerBalance(), 0);
    ExpectSoundBooks();
}

// PNGs of the sales window's tabs, pickers and dialogs at 1024×768.
TEST_F(TSalesEndToEndTest, Screenshots)
{
    // The captions are Chinese, so pictures taken without a suitable font would be worthless.
    ASSERT_TRUE(UseCjkFont());
    const QString dir = ShotDir(QStringLiteral("sales"));
    // Three approved sales of 4, 5 and 6 pieces give the query tab's views something to list and
    // add up.
    for (int i = 0; i < 3; ++i)
        Sale({Today(), QStringLiteral("100001"), {}, {{QStringLiteral("20010001"), 4.0 + i, 2}, {QStringLiteral("20010002"), 2, 5}}});
    TDoc pending{Today()};
    pending.lines = {{QStringLiteral("20010003"), 6, 8}};
    // WriteSale leaves the sale unapproved, which gives the pending tab a row and the approval
    // dialog something to open on.
    WriteSale(pending);
    TF_Spxs& w = Window();
    w.resize(1024, 768);
    Scan(QStringLiteral("6920000000011"));
    Scan(QStringLiteral("6920000000028"));
    // This code contains an apostrophe, which would end the text early in a query that had the
    // code pasted between quotes.
    Scan(QStringLiteral("O'MILK-1"));
    EXPECT_TRUE(SaveScreenshot(w, dir + QStringLiteral("entry.png")));
    EXPECT_FALSE(Overlap(*w.RzPanel_Tm, *w.cxGridView));
    w.btnSeleGhs->click();
    EXPECT_TRUE(SaveScreenshot(w, dir + QStringLiteral("entry-customer.png")));
    // The customer panel lies over the window and would otherwise appear in the pictures that
    // follow.
    w.RzPanelGhs->hide();
    w.cxPage->setCurrentIndex(1);
    EXPECT_TRUE(SaveScreenshot(w, dir + QStringLiteral("pending.png")));
    modal->Once(QStringLiteral("TF_Spxs_Check"), [&dir](QDialog& d) {
        EXPECT_TRUE(SaveScreenshot(d, dir + QStringLiteral("approval.png")));
        return QDialog::Rejected;
    });
    // Opens the approval dialog; its script rejects it, so the sale stays pending and the books
    // are unchanged.
    w.pendingTab->ApproveOne();
    w.cxPage->setCurrentIndex(2);
    EXPECT_TRUE(SaveScreenshot(w, dir + QStringLiteral("query-documents.png")));
    w.queryTab->ShowView(TQueryView::Summary);
    EXPECT_TRUE(SaveScreenshot(w, dir + QStringLiteral("query-summary.png")));
    w.queryTab->ShowView(TQueryView::Detail);
    EXPECT_TRUE(SaveScreenshot(w, dir + QStringLiteral("query-detail.png")));
    for (int tab = 0; tab < 3; ++tab) {
        w.cxPage->setCurrentIndex(tab);
        // Every tab must be able to shrink to a 1024×768 screen; the hint is read again with each
        // tab in front.
        EXPECT_LE(w.minimumSizeHint().width(), 1024) << "tab " << tab;
        EXPECT_LE(w.minimumSizeHint().height(), 768) << "tab " << tab;
    }
    w.cxPage->setCurrentIndex(0);
    modal->Once(QStringLiteral("TF_Spxs_Add"), [&dir](QDialog& p) {
        p.resize(1024, 768);
        auto& picker = static_cast<TF_Spxs_Add&>(p);
        picker.cxGridView->View().selectAll();
        picker.btnSele->click();
        EXPECT_TRUE(SaveScreenshot(p, dir + QStringLiteral("picker.png")));
        // The chosen goods keep their width up to a picker 1300 wide, then take half of it less 100.
        for (const auto& [width, chosen] : {std::pair{1024, 510}, std::pair{1300, 510}, std::pair{1400, 600}}) {
            // At 1300, half the width less 100 would already be 550, but 510 still holds; at 1400
            // the rule gives 700 - 100 = 600.
            p.resize(width, 768);
            EXPECT_EQ(picker.stagedBox->maximumWidth(), chosen) << width;
        }
        // Closing with picks still staged raises the question whether to save them, which takes
        // the last of the answers queued below.
        p.reject();
        return p.result();
    });
    prompt->Answer({TAnswer::Yes, TAnswer::Yes, TAnswer::No}); // again; despite no stock; discard the picks
    w.btnAddOld->click();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("所选商品还未保存，是否保存？"));
    modal->Once(QStringLiteral("TF_Spxs_Sele"), [this, &dir](QDialog& d) {
        EXPECT_TRUE(SaveScreenshot(d, dir + QStringLiteral("line.png")));
        // Queued from within the line dialog, just before its button opens the price dialog on top
        // of it.
        modal->Once(QStringLiteral("TF_Price"), [&dir](QDialog& price) {
            EXPECT_TRUE(SaveScreenshot(price, dir + QStringLiteral("price.png")));
            return QDialog::Rejected;
        });
        static_cast<TF_Spxs_Sele&>(d).btnSpsj->click();
        return QDialog::Rejected;
    });
    w.btnModi->click();
    modal->Once(QStringLiteral("TF_Spxs_Clsele"), [&dir](QDialog& d) {
        EXPECT_TRUE(SaveScreenshot(d, dir + QStringLiteral("kit.png")));
        return QDialog::Rejected;
    });
    w.btnAddNew->click();
    modal->Once(QStringLiteral("TF_Spxs_Add2"), [this, &dir](QDialog& p) {
        p.resize(1024, 768);
        modal->Once(QStringLiteral("TF_Spxs_Sele2"), [&dir](QDialog& d) {
            EXPECT_TRUE(SaveScreenshot(d, dir + QStringLiteral("gift-line.png")));
            return QDialog::Rejected;
        });
        // Picking opens the gift line dialog, which is pictured and rejected before the picker's
        // own picture is taken.
        static_cast<TF_Spxs_Add2&>(p).btnSele->click();
        EXPECT_TRUE(SaveScreenshot(p, dir + QStringLiteral("gift-picker.png")));
        return QDialog::Rejected;
    });
    w.btnZpAdd->click();
    // Scanned lines are stored under the operator and the document number before the sale is
    // saved. Removing them keeps this unfinished entry from being left behind.
    ExecSqlText(QStringLiteral("delete from jxc_lsxssp where a_name=? and gl_djh=?"), // left unsaved
                {Comm::OperatorName, w.DocNo()});
}

} // namespace
