#include "ScWindowFixture.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/KeyedCombo.h"
#include "production/TF_Scrk_Add.h"
#include "production/TF_Scrk_Sele.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using TScPickerTest = TScWindowTest;

QString ListedCodes(TF_Scrk_Add& picker)
{
    QStringList codes;
    TQuery& goods = picker.Goods();
    for (int row = 0; goods.Active() && row < goods.RecordCount(); ++row)
        codes << goods.CellText(row, goods.FieldIndex("g_sn"));
    return codes.join(',');
}

// F8 on three selected goods stages each at 1 and its average cost without
// the dialog; with totals rounded to whole units a cost of 2.6 totals 3.
TEST_F(TScPickerTest, SeveralSelectedGoodsAreStagedAtTheirAverageCost)
{
    AddGoods("K", "成品丙", 2.6);
    ExecSqlText("update jxc_goods set g_jy=0 where g_sn='K'");
    Comm::Param_cs_zjews = "1";
    Comm::Param_cs_jews = "0";
    TF_Scrk& w = Receipts();
    modal->Once("TF_Scrk_Add", [&](QDialog& p) {
        auto& picker = static_cast<TF_Scrk_Add&>(p);
        EXPECT_EQ(picker.Goods().RecordCount(), 3);
        picker.cxGridView->View().selectAll();
        PressKey(picker.tkey, Qt::Key_F8);
        EXPECT_EQ(Text("select group_concat(g_sn||' '||ts_sl||' '||ts_dj||' '||ts_zje,', ') from "
                       "(select * from jxc_tempspxf order by g_sn)"),
                  "G 1 4 4, H 1 5 5, K 1 2.6 3");
        // 所选商品 lists the goods staged last first.
        EXPECT_EQ(picker.cxGrid1View->Query().CellText(0, picker.cxGrid1View->Query().FieldIndex("g_sn")), "K");
        picker.resize(1024, 768);
        Shot(picker, "picker.png");
        PressKey(picker.tkey, Qt::Key_F5);
        return p.result();
    });
    PressKey(w.cxGridView, Qt::Key_F2);
    EXPECT_EQ(w.cxGridView->Query().RecordCount(), 3);
    EXPECT_EQ(Num("select count(*) from jxc_tempspxf"), 0);
}

// Closing the picker of either window with staged goods asks about the
// document; No discards the staged goods and adds no line.
TEST_F(TScPickerTest, ClosingWithStagedGoodsAsksAboutTheDocument)
{
    ASSERT_TRUE(Approve(WriteSc("SC", W1, {{G, 1, 4}, {H, 1, 5}})));
    TStockDocumentWindow* windows[] = {&Receipts(), &Returns()};
    for (TStockDocumentWindow* w : windows) {
        w->comCk->setCurrentIndex(IndexOfKey(w->comCk, W1));
        modal->Once("TF_Scrk_Add", [&](QDialog& p) {
            auto& picker = static_cast<TF_Scrk_Add&>(p);
            picker.cxGridView->View().selectAll();
            PressKey(picker.tkey, Qt::Key_F8);
            prompt->Answer(TAnswer::No);
            picker.btnCancel->click();
            EXPECT_EQ(prompt->LastText(), "当前单据还未保存，是否保存？");
            return p.result();
        });
        w->btnAdd->click();
        EXPECT_EQ(Num("select count(*) from jxc_tempspxf"), 0);
        EXPECT_EQ(w->cxGridView->Query().RecordCount(), 0);
    }
}

// One goods goes through the line dialog, captioned for the window it serves.
TEST_F(TScPickerTest, OneGoodsIsStagedThroughTheLineDialog)
{
    const struct {
        bool receipt;
        const char* caption;
        const char* lines;
    } cases[] = {{true, "生产入库商品设置", "G 2 4 8 1"}, {false, "生产退库商品设置", "G 2 4 8 -1"}};
    // What the return picker offers of W1.
    ASSERT_TRUE(Approve(WriteSc("SC", W1, {{G, 1, 4}})));
    for (const auto& c : cases) {
        TStockDocumentWindow& w = c.receipt ? static_cast<TStockDocumentWindow&>(Receipts()) : Returns();
        modal->Once("TF_Scrk_Add", [&](QDialog& p) {
            auto& picker = static_cast<TF_Scrk_Add&>(p);
            EXPECT_TRUE(picker.Goods().Locate("g_sn", {G}));
            modal->Once("TF_Scrk_Sele", [&](QDialog& l) {
                auto& line = static_cast<TF_Scrk_Sele&>(l);
                EXPECT_EQ(line.windowTitle(), c.caption);
                EXPECT_EQ(line.gkc->text(), "11");
                line.tsl->selectAll();
                TypeText(line.tsl, "2");
                Shot(line, QString(c.receipt ? "line-receipt.png" : "line-return.png"));
                PressKey(line.tsl, Qt::Key_F5);
                return l.result();
            });
            PressKey(picker.tkey, Qt::Key_F8);
            PressKey(picker.tkey, Qt::Key_F5);
            return p.result();
        });
        PressKey(w.cxGridView, Qt::Key_F2);
        EXPECT_EQ(Text("select group_concat(g_sn||' '||sc_sl||' '||sc_dj||' '||sc_zje||' '||sc_flag) from jxc_scrksp "
                       "where gl_djh=?",
                       {w.DocNo()}),
                  c.lines);
    }
}

// The return picker lists the goods approved receipts brought into the
// return's warehouse, each once.
TEST_F(TScPickerTest, TheReturnPickerListsWhatReceiptsBroughtIntoTheWarehouse)
{
    for (int receipt = 0; receipt < 2; ++receipt)
        EXPECT_TRUE(Approve(WriteSc("SC", W1, {{G, 1, 4}})));
    WriteSc("SC", W2, {{H, 1, 5}}); // pending: not listed
    const struct {
        QString warehouse, listed;
    } cases[] = {{W1, "G"}, {W2, ""}, {W3, "H"}};
    for (const auto& c : cases) {
        TF_Sctk& w = Returns();
        w.comCk->setCurrentIndex(IndexOfKey(w.comCk, c.warehouse));
        modal->Once("TF_Scrk_Add", [&](QDialog& p) {
            EXPECT_EQ(ListedCodes(static_cast<TF_Scrk_Add&>(p)), c.listed) << c.warehouse.toStdString();
            return QDialog::Rejected;
        });
        w.btnAdd->click();
    }
}

// Sorting a goods list reorders it in the database; removing the sort lists
// the goods again in their default order (most often received first).
TEST_F(TScPickerTest, RemovingTheSortRestoresTheDefaultOrder)
{
    TF_Scrk& w = Receipts();
    modal->Once("TF_Scrk_Add", [&](QDialog& p) {
        auto& picker = static_cast<TF_Scrk_Add&>(p);
        EXPECT_EQ(ListedCodes(picker), "H,G");
        picker.cxGridView->SortBy("g_sn", true);
        EXPECT_EQ(ListedCodes(picker), "G,H");
        picker.cxGridView->SortBy("kc_sl", false);
        EXPECT_EQ(ListedCodes(picker), "G,H");
        picker.cxGridView->ClearSort();
        EXPECT_EQ(ListedCodes(picker), "H,G");
        return QDialog::Rejected;
    });
    w.btnAdd->click();
}

} // namespace
