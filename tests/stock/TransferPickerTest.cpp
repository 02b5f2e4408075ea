#include "ShotDir.h"
#include "TransferFixture.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include "stock/TF_Kcdb.h"
#include "stock/TF_Kcdb_Add.h"
#include "stock/TF_Kcdb_Sele.h"
#include "documentwindow/StockPendingTab.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class TTransferPickerTest : public TTransferTest {
protected:
    void SetUp() override
    {
        TTransferTest::SetUp();
        AddGoods("H1", "零库存商品");
        ExecSqlText("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values ('H1',?,0.5,3,0)", {A});
        AddGoods("K1", "第三商品");
        ExecSqlText("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values ('K1',?,0,2,0)", {A});
        ExecSqlText("update jxc_goods set g_jy=0");
    }

    // The line dialog, quantity typed as a clerk does, F5.
    void TypeQuantity(const QString& qty)
    {
        modal->Once("TF_Kcdb_Sele", [qty](QDialog& d) {
            auto& line = static_cast<TF_Kcdb_Sele&>(d);
            line.tsl->selectAll();
            TypeText(line.tsl, qty);
            PressKey(line.tsl, Qt::Key_F5);
            return d.result();
        });
    }
};

// One goods through the line dialog, priced at the sending warehouse's cost;
// the lines arrive in the window, which then locks the sending warehouse.
TEST_F(TTransferPickerTest, APickThroughTheLineDialogBecomesALineOfTheTransfer)
{
    TF_Kcdb& w = Window();
    modal->Once("TF_Kcdb_Add", [&](QDialog& d) {
        auto& picker = static_cast<TF_Kcdb_Add&>(d);
        EXPECT_EQ(picker.Goods().RecordCount(), 3);
        picker.tkey->setText("调拨");
        PressKey(picker.tkey, Qt::Key_Return);
        EXPECT_EQ(picker.Goods().RecordCount(), 1);
        modal->Once("TF_Kcdb_Sele", [](QDialog& l) {
            auto& line = static_cast<TF_Kcdb_Sele&>(l);
            EXPECT_EQ(line.gkc->text(), "20");
            EXPECT_EQ(line.tgpjjj->Value(), 5);
            line.tsl->selectAll();
            TypeText(line.tsl, "10");
            EXPECT_TRUE(SaveScreenshot(l, ShotDir("stock") + "transfer-line.png"));
            PressKey(line.tsl, Qt::Key_F5);
            return l.result();
        });
        picker.btnSele->click();
        EXPECT_EQ(picker.Staged().RecordCount(), 1);
        picker.resize(1024, 768);
        EXPECT_TRUE(SaveScreenshot(picker, ShotDir("stock") + "transfer-picker.png"));
        PressKey(picker.tkey, Qt::Key_F5);
        return d.result();
    });
    PressKey(w.RzPanel_Tm->tSptm, Qt::Key_F2);
    EXPECT_EQ(Text("select db_sl||'/'||db_dj||'/'||db_sj||'/'||db_zje from jxc_dbsp where gl_djh=?", {w.DocNo()}),
              "10/5/9/50");
    EXPECT_FALSE(w.comCk->isEnabled());
    EXPECT_FALSE(w.btnModi->isHidden());
    EXPECT_EQ(Num("select count(*) from jxc_tempspxf"), 0);
    // 修改 changes the entry line in place.
    TypeQuantity("4");
    w.btnModi->click();
    EXPECT_EQ(Text("select db_sl||'/'||db_zje from jxc_dbsp where gl_djh=?", {w.DocNo()}), "4/20");
    EXPECT_EQ(w.cxGridView->Query().FieldByName("db_sl").AsFloat(), 4);
}

// The shortage question is asked against a stock of 1, once per pick, and its
// answer holds for the rest; two picks of one goods give two lines.
TEST_F(TTransferPickerTest, SeveralGoodsAtTheDefaultQuantityAskAboutTheShortageOnce)
{
    TF_Kcdb& w = Window();
    modal->Once("TF_Kcdb_Add", [&](QDialog& d) {
        auto& picker = static_cast<TF_Kcdb_Add&>(d);
        picker.tsl->SetValue(10);
        // Stock 20 is not short of 1 although below 10; 0.5 and 0 are.
        picker.cxGridView->View().selectAll();
        prompt->Answer(TAnswer::No);
        picker.btnSele->click();
        EXPECT_EQ(prompt->Texts(), QStringList{"调拨数量不能大于库存数量，调拨后将产生负库存，继续调拨吗?"});
        EXPECT_EQ(picker.Staged().RecordCount(), 1);
        picker.cxGridView->View().selectAll();
        prompt->Answer(TAnswer::Yes);
        picker.btnSele->click();
        EXPECT_EQ(picker.Staged().RecordCount(), 4);
        picker.btnOK->click();
        return d.result();
    });
    w.btnAdd->click();
    EXPECT_EQ(Text("select group_concat(g_sn) from (select g_sn from jxc_dbsp where gl_djh=? order by id)",
                   {w.DocNo()}),
              "G1,G1,H1,K1");
    // Closing the picker with staged goods and No discards them.
    modal->Once("TF_Kcdb_Add", [&](QDialog& d) {
        auto& picker = static_cast<TF_Kcdb_Add&>(d);
        picker.cxGridView->Query().Locate("g_sn", {G});
        picker.QuickAdd();
        prompt->Answer(TAnswer::No);
        picker.btnCancel->click();
        EXPECT_EQ(prompt->LastText(), "所选商品还未保存，是否保存？");
        return d.result();
    });
    w.btnAdd->click();
    EXPECT_EQ(Num("select count(*) from jxc_tempspxf"), 0);
    EXPECT_EQ(Num("select count(*) from jxc_dbsp where gl_djh=?", {w.DocNo()}), 4);
}

// The line dialog refuses a zero quantity and, with negative stock off, more
// than the warehouse holds; a pending line changed by another operator
// becomes theirs.
TEST_F(TTransferPickerTest, LineDialogRefusesAndChangesAPendingLine)
{
    Comm::Param_cs_kc = "0";
    const QString no = WriteTransfer("2026-01-05", A, B, {{G, 3, 5}});
    ExecSqlText("update jxc_dbsp set a_name='X' where gl_djh=?", {no});
    TF_Kcdb& w = Window();
    w.cxPage->setCurrentIndex(1);
    ASSERT_EQ(w.pendingTab->Lines().RecordCount(), 1);
    modal->Once("TF_Kcdb_Sele", [&](QDialog& d) {
        auto& line = static_cast<TF_Kcdb_Sele&>(d);
        EXPECT_EQ(line.tsl->Value(), 3);
        for (const auto& [qty, refusal] : {std::pair{"0", "数量必须大于0，重新输入！"},
                                           std::pair{"21", "调拨数量不能大于库存数量，重新输入！"}}) {
            line.tsl->selectAll();
            TypeText(line.tsl, qty);
            PressKey(line.tsl, Qt::Key_F5);
            EXPECT_EQ(prompt->LastText(), refusal);
            EXPECT_TRUE(line.isVisible() || line.result() == 0);
        }
        line.tsl->selectAll();
        TypeText(line.tsl, "4");
        PressKey(line.tsl, Qt::Key_F5);
        return d.result();
    });
    w.pendingTab->btnModiLine->click();
    EXPECT_EQ(Text("select db_sl||'/'||db_zje||'/'||a_name from jxc_dbsp where gl_djh=?", {no}), "4/20/admin");
    // Approved meanwhile: the change is refused and nothing is written.
    ExecSqlText("update jxc_kcdbd set db_status=1 where gl_djh=?", {no});
    TypeQuantity("2");
    w.pendingTab->btnModiLine->click();
    EXPECT_EQ(prompt->LastText(), "该单据已经审核，“已审核”状态的单据不允许再修改！");
    EXPECT_EQ(Num("select db_sl from jxc_dbsp where gl_djh=?", {no}), 4);
}

} // namespace
