#include "ShotDir.h"
#include "TransferFixture.h"
#include "WindowTestHelpers.h"
#include "app/ProgramForms.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "kit/BarcodePanel.h"
#include "kit/DataGrid.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include "shell/FormatSettings.h"
#include "shell/ShellExit.h"
#include "shell/TF_MainForm.h"
#include "stock/TF_Kcdb.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using TTransferWindowTest = TTransferTest;

class TTransferEndToEndTest : public TTransferTest {
protected:
    void SetUp() override
    {
        TTransferTest::SetUp();
        AppPaths::PopulateHome();
        FormatSettings::ForceIsoFormats();
        SetEndApplication([] {});
        RegisterProgramForms();
        // The firm's settings, read by the login: transfers at average cost,
        // approved on saving; no tip or reminders after login.
        ExecSqlText("update jxc_xtcs set cs_dbdj=0,cs_shdj=1,cs_kc=0,cs_mryt=0,cs_tx=0");
    }
    void TearDown() override
    {
        SetEndApplication({});
        TTransferTest::TearDown();
    }
};

// The clerk opens 库存调拨 from the main window, chooses the receiving
// warehouse, scans G twice, types a note and saves with F5: the transfer is
// approved and the stock has moved.
TEST_F(TTransferEndToEndTest, ClerkScansGoodsAndSavesAnApprovedTransfer)
{
    TF_MainForm main;
    modal->Once("TF_Login", TModalScript::Press("btnOK"));
    ASSERT_TRUE(main.FormShow());
    TBooksFixture::SetBookSwitches();
    Comm::Param_cs_kc = "0";
    Comm::ShowCostPrice = true;
    QString saved;
    modal->Once("TF_Kcdb", [&](QDialog& d) {
        auto& w = static_cast<TF_Kcdb&>(d);
        EXPECT_EQ(w.comCk->currentText(), "主仓库");
        w.comCk2->setFocus();
        w.comCk2->setCurrentIndex(w.comCk2->findText("二号仓库"));
        for (int scan = 0; scan < 2; ++scan) {
            TypeText(w.RzPanel_Tm->tSptm, GBarcode);
            PressKey(w.RzPanel_Tm->tSptm, Qt::Key_Return);
        }
        EXPECT_EQ(w.cxGridView->Query().RecordCount(), 1);
        EXPECT_FALSE(w.comCk->isEnabled());
        TypeText(w.tnote, "调往二号仓'");
        EXPECT_EQ(w.tnote->text(), "调往二号仓");
        saved = w.DocNo();
        prompt->Answer(TAnswer::Yes);
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_F5);
        EXPECT_EQ(prompt->LastText(), "单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“库存调拨查询”功能中"
                                      "取消审核！");
        EXPECT_EQ(w.cxGridView->Query().RecordCount(), 0);
        EXPECT_NE(w.DocNo(), saved);
        PressKey(w.RzPanel_Tm->tSptm, Qt::Key_Escape);
        return d.result();
    });
    main.findChild<QToolButton*>("btn_Menu3_Btn1")->click();
    EXPECT_EQ(modal->Shown().mid(1), QStringList({"TF_Kcdb"}));
    EXPECT_EQ(Text("select ck_out||'/'||ck_in||'/'||db_status||'/'||db_note from jxc_kcdbd where gl_djh=?", {saved}),
              "100001/100002/1/调往二号仓");
    EXPECT_EQ(LedgerRows(saved), "100002 2 10 调拨入库\n100001 -2 -10 调拨出库");
    EXPECT_EQ(StockQty(G, A), 18);
    EXPECT_EQ(StockQty(G, B), 12);
    ExpectSoundBooks();
}

// The price mode decides the line's price and amount; the ledger is priced by db_dj.
TEST_F(TTransferWindowTest, ScannedLinesArePricedByThePriceMode)
{
    struct TCase {
        const char* mode;
        const char* line;   // db_dj/db_sj/db_sl/db_zje
        const char* ledger; // receiving row
        double bCost;
        const char* shown; // the entry grid's price column: 单价 db_dj, or 售价 db_sj
    };
    const TCase cases[] = {
        {"0", "5/9/2/10", "100002 2 10 调拨入库", 7.5, "db_dj"},
        {"2", "6/9/2/12", "100002 2 12 调拨入库", 7.67, "db_dj"},
        {"1", "5/9/2/18", "100002 2 10 调拨入库", 7.5, "db_sj"},
    };
    // An empty cs_shdj counts as on: every save approves.
    Comm::Param_cs_shdj.clear();
    for (const TCase& c : cases) {
        Comm::Param_cs_dbdj = QString::fromUtf8(c.mode);
        TF_Kcdb& w = Window();
        w.comCk2->setCurrentIndex(w.comCk2->findText("二号仓库"));
        Scan(GBarcode);
        Scan(GBarcode);
        const QString no = w.DocNo();
        EXPECT_EQ(Text("select db_dj||'/'||db_sj||'/'||db_sl||'/'||db_zje from jxc_dbsp where gl_djh=?", {no}), c.line)
            << c.mode;
        QStringList prices;
        for (const QString& f : {QStringLiteral("db_dj"), QStringLiteral("db_sj")})
            if (w.cxGridView->ColumnVisible(f))
                prices << f;
        EXPECT_EQ(prices.join(','), QString::fromUtf8(c.shown)) << c.mode;
        prompt->Answer(TAnswer::Yes);
        w.btnOK->click();
        EXPECT_EQ(LedgerRows(no).section('\n', 0, 0), c.ledger) << c.mode;
        EXPECT_NEAR(StockCost(G, B), c.bCost, 1e-9) << c.mode;
        ExpectSoundBooks();
        // Back to the start for the next mode.
        prompt->Answer(TAnswer::Yes);
        ASSERT_EQ(WithdrawTransferInWindow(no), TWithdrawOutcome::Withdrawn);
        ExecSqlText("delete from jxc_kcdbd where gl_djh=?", {no});
        ExecSqlText("delete from jxc_dbsp where gl_djh=?", {no});
    }
}

// Operator X's unsaved lines hold the number Y shows: Y's scan draws a new
// number and Y's own line moves with it, X's stay.
TEST_F(TTransferWindowTest, AScanOnANumberTakenByAnotherOperatorMovesTheOwnLines)
{
    AddGoods("H1");
    TF_Kcdb& w = Window();
    const QString shown = w.DocNo();
    ExecSqlText("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) values (?,'H1',1,1,1,'X')", {shown});
    ExecSqlText("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) values (?,'H1',3,1,3,'admin')",
                {shown});
    Scan(GBarcode);
    const QString fresh = w.DocNo();
    EXPECT_NE(fresh, shown);
    EXPECT_EQ(Text("select group_concat(g_sn||'/'||a_name) from jxc_dbsp where gl_djh=? order by id", {fresh}),
              "H1/admin,G1/admin");
    EXPECT_EQ(Text("select group_concat(a_name) from jxc_dbsp where gl_djh=?", {shown}), "X");
    EXPECT_EQ(w.cxGridView->Query().RecordCount(), 2);
    w.resize(1024, 768);
    EXPECT_TRUE(SaveScreenshot(w, ShotDir("stock") + "transfer-entry.png"));
    EXPECT_FALSE(Overlap(*w.RzPanel_Tm, *w.cxGridView));
}

TEST_F(TTransferWindowTest, SaveRefusesWhatCannotBeATransfer)
{
    TF_Kcdb& w = Window();
    w.btnOK->click();
    EXPECT_EQ(prompt->LastText(), "没有调拨商品，不能保存！");
    Scan(GBarcode);
    w.comCk2->setCurrentIndex(w.comCk2->findText("主仓库"));
    w.btnOK->click();
    EXPECT_EQ(prompt->LastText(), "调出仓库与调入仓库不能相同！");
    EXPECT_EQ(Num("select count(*) from jxc_kcdbd"), 0);
    // Closing with No deletes only the operator's lines of the shown number.
    ExecSqlText("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) values (?,'G1',1,1,1,'X')",
                {w.DocNo()});
    prompt->Answer(TAnswer::No);
    w.btnCancel->click();
    EXPECT_EQ(prompt->LastText(), "当前单据还未保存，是否保存？");
    EXPECT_EQ(Text("select group_concat(a_name) from jxc_dbsp"), "X");
}

TEST_F(TTransferWindowTest, ABarcodeWithoutStockInTheSendingWarehouseIsRefused)
{
    Comm::Param_cs_kc = "0";
    TF_Kcdb& w = Window();
    w.comCk->setCurrentIndex(w.comCk->findText("三号仓库"));
    Scan(GBarcode);
    EXPECT_EQ(prompt->LastText(), "当前仓库中没有找到与该条码匹配的商品，请检查！");
    EXPECT_EQ(w.cxGridView->Query().RecordCount(), 0);
}

} // namespace
