/*
 * Drives the production receipt and return windows as an operator would, by scans, clicks and key
 * presses, and checks the outcome in the database rather than only on screen. Unsaved lines
 * already sit in jxc_scrksp under the window's number and the operator's a_name, and saving adds
 * the header in jxc_scrkd. Prompt answers and dialog handlers have to be set up before the click
 * that needs them, because the question or dialog opens inside that click. Tests that loop over
 * cases reuse one database, so several of them delete their rows at the end of each round.
 */
#include "ScWindowFixture.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "production/TF_Scrk_Sele.h"
#include <QLabel>
#include "documentwindow/StockDocumentWindow.h"
#include <QComboBox>
#include <functional>
#include <QLineEdit>
#include <QPushButton>

namespace {

using TScEntryTest = TScWindowTest;

// Joins one operator's lines under a number in entry order; the inner select does the ordering, as
// group_concat takes the rows as they come. "G 3 4 12 1" reads as goods G, quantity 3, price 4,
// total 12, flag 1. With no lines the result compares equal to an empty string.
QString OwnLines(const QString& number, const QString& login = QStringLiteral("admin"))
{
    return GetSqlValue("select group_concat(g_sn||' '||sc_sl||' '||sc_dj||' '||sc_zje||' '||sc_flag,', ') from "
                       "(select * from jxc_scrksp where gl_djh=? and a_name=? order by id)",
                       {number, login});
}

TEST_F(TScEntryTest, ScansRaiseOneLineAndAnUnknownCodeIsTold)
{
    TF_Scrk& w = Receipts();
    // Repeated scans of one code must raise the quantity, not add rows: three scans at 4 give one
    // line of 3 with a total of 12.
    for (int scan = 0; scan < 3; ++scan)
        Scan(w, "69G");
    EXPECT_EQ(OwnLines(w.DocNo()), "G 3 4 12 1");
    EXPECT_EQ(w.cxGridView->Query().RecordCount(), 1);
    Scan(w, "NOSUCH");
    EXPECT_EQ(prompt->LastText(), "没有找到与该条码匹配的商品，请检查！");
    EXPECT_EQ(w.cxGridView->Query().RecordCount(), 1);
}

// A scan that finds the number held (by another operator's lines, or by a
// header saved meanwhile) moves every unsaved line of the operator to a
// number free in both tables, and the saved document gets none of them.
TEST_F(TScEntryTest, ARenumberingTakesAllOfTheOperatorsLinesAlong)
{
    // Each statement occupies the number in one of the two tables, so a check that looked at only
    // one of them would fail a round.
    const char* holders[] = {
        "insert into jxc_scrksp (gl_djh,g_sn,sc_sl,sc_dj,sc_zje,sc_flag,a_name) values (?,'H',1,5,5,1,'other')",
        "insert into jxc_scrkd (gl_djh,ck_sn,de_sn,u_sn,sc_rq,sc_status,sc_flag,a_name) values "
        "(?,'100001','100009','100001','2000-01-01',0,1,'other')",
    };
    for (const char* holder : holders) {
        TF_Scrk& w = Receipts();
        const QString first = w.DocNo();
        Scan(w, "69G");
        // Taken between the two scans, so the window already has a line under the number when the
        // second scan finds it held.
        ExecSqlText(holder, {first});
        Scan(w, "69H");
        EXPECT_NE(w.DocNo(), first) << holder;
        // G was stored under the first number, so finding it here beside H shows that it was moved
        // and not left behind.
        EXPECT_EQ(OwnLines(w.DocNo()), "G 1 4 4 1, H 1 5 5 1") << holder;
        EXPECT_EQ(OwnLines(first), "") << holder;
        EXPECT_EQ(Num("select count(*) from jxc_scrkd where gl_djh=?", {w.DocNo()}), 0);
        EXPECT_EQ(Num("select count(*) from jxc_scrksp where gl_djh=? and a_name<>'admin'", {w.DocNo()}), 0);
        // Clears both operators' lines from the first number upwards, which covers the old and the
        // new number, so the next holder starts without them.
        ExecSqlText("delete from jxc_scrksp where sc_flag=1 and a_name in ('admin','other') and gl_djh>=?", {first});
        ExecSqlText("delete from jxc_scrkd where a_name='other'");
    }
}

// Two operators on one day, interleaved: each sees only their own lines and
// no saved document holds the other's.
TEST_F(TScEntryTest, TwoOperatorsKeepTheirLinesApart)
{
    // Only the global operator name changes; the same window learns of it at the next
    // ActivateForm.
    const auto as = [](const char* login) { Comm::OperatorName = login; };
    as("amy");
    TF_Scrk& w = Receipts();
    Scan(w, "69G");
    const QString amyNumber = w.DocNo();
    as("bob");
    ActivateForm(w);
    // Bob has stored nothing yet, so he is still shown amy's number. His first scan finds it held
    // by her line and moves him to another one.
    EXPECT_EQ(w.DocNo(), amyNumber);
    EXPECT_EQ(w.cxGridView->Query().RecordCount(), 0);
    Scan(w, "69H");
    const QString bobNumber = w.DocNo();
    EXPECT_NE(bobNumber, amyNumber);
    as("amy");
    ActivateForm(w);
    // Coming back, amy gets the number her unsaved line is stored under, so the next scan raises
    // that line to 2.
    EXPECT_EQ(w.DocNo(), amyNumber);
    EXPECT_EQ(OwnLines(amyNumber, "amy"), "G 1 4 4 1");
    Scan(w, "69G");
    ChooseDepartment(w.comDept);
    prompt->Answer(TAnswer::Yes);
    w.btnOK->click();
    as("bob");
    ActivateForm(w);
    EXPECT_EQ(w.DocNo(), bobNumber);
    EXPECT_EQ(w.cxGridView->Query().RecordCount(), 1);
    ChooseDepartment(w.comDept);
    prompt->Answer(TAnswer::Yes);
    w.btnOK->click();
    EXPECT_EQ(Text("select group_concat(distinct a_name) from jxc_scrksp where gl_djh=?", {amyNumber}), "amy");
    EXPECT_EQ(Text("select group_concat(distinct a_name) from jxc_scrksp where gl_djh=?", {bobNumber}), "bob");
    EXPECT_EQ(Text("select group_concat(g_sn||sc_sl) from jxc_scrksp where gl_djh=?", {amyNumber}), "G2");
    // Status 1 on both, since the fixture switches approval on save on.
    EXPECT_EQ(Text("select group_concat(sc_status) from jxc_scrkd where gl_djh in (?,?)", {amyNumber, bobNumber}), "1,1");
    ExpectSoundBooks();
}

// Saving without approval on save leaves the document pending, with its
// header total in both amounts (negative for a return) and the log row.
TEST_F(TScEntryTest, SavingWithoutApprovalLeavesThePendingDocument)
{
    // Overrides the fixture's "1", so the save stops at status 0.
    Comm::Param_cs_shdj = "0";
    // Each case fills its window through enter and gives the expected header as flag, two amounts,
    // status and ghs_sn. The receipt totals 4 + 5 = 9; the return of 2 at 4 totals -8.
    const struct {
        std::function<TStockDocumentWindow&()> enter;
        QString header, log;
    } cases[] = {{[this]() -> TStockDocumentWindow& {
                      TF_Scrk& w = Receipts();
                      Scan(w, "69G");
                      Scan(w, "69H");
                      return w;
                  },
                  "1/9/9/0/100001", "增加未审核生产入库单%1，共2种商品"},
                 {[this]() -> TStockDocumentWindow& {
                      TF_Sctk& w = Returns();
                      // The line is written straight to the table, so the grid has to be reloaded
                      // before the window knows of it. Its total stays positive; only the flag is
                      // -1.
                      ExecSqlText("insert into jxc_scrksp (gl_djh,g_sn,sc_sl,sc_dj,sc_zje,sc_flag,t_ph,a_name) "
                                  "values (?,'G',2,4,8,-1,'','admin')",
                                  {w.DocNo()});
                      w.openGridViewData(w.DocNo());
                      return w;
                  },
                  "-1/-8/-8/0/", "增加次品返工商品%1，共1种商品"}};
    for (const auto& c : cases) {
        TStockDocumentWindow& w = c.enter();
        ChooseDepartment(w.comDept);
        // Read before the click, so the checks look up the saved document whatever number the
        // window shows afterwards.
        const QString number = w.DocNo();
        prompt->Answer(TAnswer::Yes);
        w.btnOK->click();
        EXPECT_EQ(prompt->LastText(), "单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的单据，可以在“待审核"
                                      "\r\n\r\n单据”面板中，进行修改及审核操作！");
        // The coalesce lets a receipt pass with ghs_sn either null or 100001, while a return must
        // hold an empty string there.
        EXPECT_EQ(Text("select sc_flag||'/'||sc_yfje||'/'||sc_sfje||'/'||sc_status||'/'||coalesce(ghs_sn,'100001') "
                       "from jxc_scrkd where gl_djh=?",
                       {number}),
                  c.header);
        EXPECT_EQ(LastLog(), c.log.arg(number));
    }
}

// Yes to the closing question runs the save; a refused save keeps the
// window open with its lines.
TEST_F(TScEntryTest, ClosingKeepsTheWindowWhenTheSaveIsRefused)
{
    TF_Scrk& w = Receipts();
    Scan(w, "69G");
    // With no department chosen, the Yes below starts a save that is refused, which gives the
    // second text.
    w.comDept->setCurrentIndex(-1);
    prompt->Answer(TAnswer::Yes);
    EXPECT_FALSE(w.FormCloseQuery());
    EXPECT_EQ(prompt->Texts(), (QStringList{"当前单据还未保存，是否保存？", "请选择生产部门！"}));
    EXPECT_EQ(OwnLines(w.DocNo()), "G 1 4 4 1");
    ChooseDepartment(w.comDept);
    // Answers are used in order: Yes asks for the save, No then declines the save's own
    // confirmation, so the window must stay open again.
    prompt->Answer({TAnswer::Yes, TAnswer::No});
    EXPECT_FALSE(w.FormCloseQuery());
    EXPECT_EQ(OwnLines(w.DocNo()), "G 1 4 4 1");
    // No to the closing question lets the window close and drops the unsaved lines.
    prompt->Answer(TAnswer::No);
    EXPECT_TRUE(w.FormCloseQuery());
    EXPECT_EQ(OwnLines(w.DocNo()), "");
}

// The line dialog from 修改: what the operator types and what is stored.
TEST_F(TScEntryTest, TheLineDialogStoresTheCostAndTotalAsTyped)
{
    // A typed total wins and the cost follows from it: 100 / 3 = 33.33. Otherwise the total is
    // price times quantity, rounded to cs_jews decimals when cs_zjews is 1: 1.25 x 3 = 3.75
    // becomes 3.8. The product 2.01 x 0.5 = 1.005 must become 1.01 although its double lies just
    // below 1.005.
    struct TCase {
        const char* zjews;
        const char* jews;
        double price, qty, total; // total < 0: not typed
        QString stored;           // sc_dj/sc_zje, or the refusal
    } cases[] = {
        {"0", "2", 4, 3, 100, "33.33/100"},
        {"1", "1", 1.25, 3, -1, "1.25/3.8"},
        {"1", "2", 2.01, 0.5, -1, "2.01/1.01"},
        {"0", "2", 4, 0, -1, "数量必须大于0，重新输入！"},
    };
    for (const TCase& c : cases) {
        Comm::Param_cs_zjews = c.zjews;
        Comm::Param_cs_jews = c.jews;
        TF_Scrk& w = Receipts();
        Scan(w, "69G");
        prompt->Clear();
        modal->Once("TF_Scrk_Sele", [&](QDialog& d) {
            auto& line = static_cast<TF_Scrk_Sele&>(d);
            EXPECT_EQ(line.windowTitle(), "生产入库商品设置");
            EXPECT_EQ(line.tgpjjj->Value(), 4);
            line.tgpjjj->SetValue(c.price);
            line.tsl->SetValue(c.qty);
            // Entered after price and quantity, so it replaces the 4 x 3 = 12 they would give.
            if (c.total >= 0)
                line.tzje->SetValue(c.total);
            PressKey(line.tsl, Qt::Key_F5);
            return d.result();
        });
        w.btnModi->click();
        const QString stored = Text("select sc_dj||'/'||sc_zje from jxc_scrksp where gl_djh=?", {w.DocNo()});
        // A quantity of 0 is refused, so that case compares the message instead of the stored row.
        EXPECT_EQ(c.qty > 0 ? stored : prompt->LastText(), c.stored) << c.zjews << c.jews;
        // Without this the next scan could raise the line left by this case instead of starting
        // one at quantity 1.
        ExecSqlText("delete from jxc_scrksp");
    }
}

// Without the cost-price right the line dialog shows no cost, neither the
// fields nor their captions.
TEST_F(TScEntryTest, WithoutTheCostRightTheLineDialogShowsNoCost)
{
    // The run with the right proves that the captions exist as spelled; without it a misspelled
    // caption would pass as hidden.
    for (const bool cost : {true, false}) {
        Comm::ShowCostPrice = cost;
        TF_Scrk& w = Receipts();
        Scan(w, "69G");
        QStringList shown;
        modal->Once("TF_Scrk_Sele", [&](QDialog& d) {
            // isVisibleTo asks whether a label would show once the dialog does, so the result
            // doesn't depend on the dialog being on screen.
            for (const QLabel* label : d.findChildren<QLabel*>())
                if (label->isVisibleTo(&d))
                    shown << label->text();
            if (!cost)
                Shot(d, "sc-line-nocost.png");
            return QDialog::Rejected;
        });
        w.btnModi->click();
        for (const char* caption : {"成本价：", "总金额："})
            EXPECT_EQ(shown.contains(caption), cost) << caption << " cost " << cost;
        ExecSqlText("delete from jxc_scrksp");
    }
}

} // namespace
