/*
 * Works the count window's three dialogs: the goods picker, the line dialog and the spreadsheet
 * import. Each test registers a callback for the dialog, clicks the window's button that opens it,
 * and acts and checks inside the callback while the dialog is up. The picker and the import first
 * gather rows in jxc_tempspxf, and their final button turns those into lines of jxc_kcpdsp under
 * the window's DocNo. That number can change on the way, so the checks read it again after the
 * dialog has ended.
 */
#include "CountFixture.h"
#include "ShotDir.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/Screenshot.h"
#include "sheet/XlsxWriter.h"
#include "stock/TF_Kcpd.h"
#include "stock/TF_Kcpd_Add.h"
#include "stock/TF_Kcpd_Import.h"
#include "stock/TF_Kcpd_Sele.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

using TCountDialogsTest = TCountTest;

// Ten goods in A, three of them staged already: one pick of all ten tells
// the refusal once and stages the other seven, counted as the book says.
TEST_F(TCountDialogsTest, APickOfManyGoodsRefusesTheStagedOnesOnceAndCountsTheRestAtTheirBook)
{
    // Makes G02 to G10, each with a book quantity equal to its index and a cost of 1.5; together
    // with the fixture's G1 that is ten goods in A.
    for (int i = 2; i <= 10; ++i) {
        const QString sn = QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0'));
        AddGoods(sn);
        ExecSqlText("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values (?,?,?,1.5,0)", {sn, A, i});
    }
    // Stocked only in B, so the picker for A must not list it: the record count below stays at
    // ten.
    AddGoods("H1", "别仓商品");
    ExecSqlText("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values ('H1',?,4,1,0)", {B});
    ExecSqlText("update jxc_goods set g_jy=0");
    TF_Kcpd& w = Window();
    modal->Once("TF_Kcpd_Add", [&](QDialog& d) {
        auto& picker = static_cast<TF_Kcpd_Add&>(d);
        EXPECT_EQ(picker.Goods().RecordCount(), 10);
        for (const char* sn : {"G1", "G02", "G03"}) {
            picker.Goods().Locate("g_sn", {sn});
            picker.QuickAdd();
        }
        // The selection includes the three goods staged above, so one click meets both duplicates
        // and new goods.
        picker.cxGridView->View().selectAll();
        picker.btnSele->click();
        EXPECT_EQ(prompt->Texts(), QStringList{"该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"});
        // Three staged before plus seven new ones: the duplicates neither added rows nor stopped
        // the rest.
        EXPECT_EQ(picker.Staged().RecordCount(), 10);
        // Here ts_dj is compared as a quantity, not as a price: a picked good starts with its
        // count equal to the book.
        EXPECT_EQ(Num("select count(*) from jxc_tempspxf where ts_sl<>ts_dj"), 0);
        picker.resize(1024, 768);
        EXPECT_TRUE(SaveScreenshot(picker, ShotDir("stock") + "count-picker.png"));
        picker.btnOK->click();
        return d.result();
    });
    w.btnAdd->click();
    // With the count equal to the book there is no difference to price, so the amount is zero on
    // all ten lines.
    EXPECT_EQ(Num("select count(*) from jxc_kcpdsp where gl_djh=? and pd_sl=kc_sl and pd_zje=0", {w.DocNo()}), 10);
    EXPECT_EQ(Text("select pd_sl||'/'||pd_dj from jxc_kcpdsp where g_sn='G05'"), "5/1.5");
    // G02 to G10 add up to 2+3+...+10 = 54, and G1 brings the other 10.
    EXPECT_EQ(w.tpdsl->Value(), 64);
    // A goods on the count is refused at once, through the line dialog's path too.
    modal->Once("TF_Kcpd_Add", [&](QDialog& d) {
        auto& picker = static_cast<TF_Kcpd_Add&>(d);
        picker.Goods().Locate("g_sn", {"G05"});
        picker.btnSele->click();
        EXPECT_EQ(prompt->LastText(), "该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！");
        // Nothing is staged in this second opening, so the refusal came from the lines already on
        // the count.
        EXPECT_EQ(picker.Staged().RecordCount(), 0);
        return d.result();
    });
    w.btnAdd->click();
}

// The picker's OK on a number another operator's lines hold renumbers, and the
// operator's earlier lines move along.
TEST_F(TCountDialogsTest, ThePickersRenumberingTakesTheOperatorsLinesAlong)
{
    AddGoods("G02");
    ExecSqlText("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values ('G02',?,3,1,0)", {A});
    ExecSqlText("update jxc_goods set g_jy=0");
    TF_Kcpd& w = Window();
    // Kept for the comparison at the end, since DocNo will give a different number once the picker
    // has renumbered.
    const QString shown = w.DocNo();
    TypeText(w.RzPanel_Tm->tSptm, GBarcode);
    PressKey(w.RzPanel_Tm->tSptm, Qt::Key_Return);
    // Comes after the scan has stored G1 under this number, so the clash is first met by the
    // picker's OK.
    ExecSqlText("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,kc_sl,a_name) values (?,'H9',1,1,'X')", {shown});
    modal->Once("TF_Kcpd_Add", [&](QDialog& d) {
        auto& picker = static_cast<TF_Kcpd_Add&>(d);
        picker.Goods().Locate("g_sn", {"G02"});
        picker.QuickAdd();
        picker.btnOK->click();
        return d.result();
    });
    w.btnAdd->click();
    EXPECT_NE(w.DocNo(), shown);
    // The inner query orders by id, so the earlier scanned G1 is expected before G02, both under
    // the new number.
    EXPECT_EQ(Text("select group_concat(g_sn) from (select g_sn from jxc_kcpdsp where gl_djh=? order by id)", {w.DocNo()}),
              "G1,G02");
    // Exactly one name is left under the old number: the other operator's line stayed, and none of
    // this operator's did.
    EXPECT_EQ(Text("select group_concat(a_name) from jxc_kcpdsp where gl_djh=?", {shown}), "X");
}

// Price 3.335, book 5: the amount follows cs_zjews; a negative count is refused, zero taken.
TEST_F(TCountDialogsTest, TheLineDialogTakesTheCountAndPricesTheDifference)
{
    Comm::PriceDecimals = 3;
    ExecSqlText("update jxc_kcsp set kc_sl=5,kc_cbj=3.335 where g_sn=?", {G});
    TF_Kcpd& w = Window();
    TypeText(w.RzPanel_Tm->tSptm, GBarcode);
    PressKey(w.RzPanel_Tm->tSptm, Qt::Key_Return);
    // The amount is (count - book) * cost. Counting 6 gives 1 * 3.335, stored as 3.34 with "1" and
    // as 3.335 with "0"; counting 0 gives -5 * 3.335 = -16.675, stored as -16.67. The cases edit
    // one and the same line in turn, so the refused -1 must still show the values of the case
    // before it, and reordering the rows would change what is expected.
    const struct {
        const char* zjews;
        const char* typed;
        const char* refusal;
        const char* line; // pd_sl/pd_zje
    } cases[] = {
        {"1", "6", "", "6/3.34"},
        {"0", "6", "", "6/3.335"},
        {"0", "-1", "数量不能为负数！", "6/3.335"},
        {"1", "0", "", "0/-16.67"},
    };
    for (const auto& c : cases) {
        Comm::Param_cs_zjews = QString::fromUtf8(c.zjews);
        // Without this, a refusal from an earlier case would still be the last text when an
        // accepted case expects none.
        prompt->Clear();
        modal->Once("TF_Kcpd_Sele", [&](QDialog& d) {
            auto& line = static_cast<TF_Kcpd_Sele&>(d);
            // The book quantity stays 5 in all cases: changing the counted figure does not change
            // the stock it is compared with.
            EXPECT_EQ(line.gkc->text(), "5");
            EXPECT_TRUE(line.tgpjjj->isHidden());
            // Typing then replaces the count already in the field instead of adding digits to it.
            line.tsl->selectAll();
            TypeText(line.tsl, QString::fromUtf8(c.typed));
            if (QString::fromUtf8(c.typed) == "6" && QString::fromUtf8(c.zjews) == "1")
                EXPECT_TRUE(SaveScreenshot(line, ShotDir("stock") + "count-line.png"));
            PressKey(line.tsl, Qt::Key_F5);
            // A refused count leaves the dialog open, so it is dismissed here; the line keeps its
            // old values.
            if (*c.refusal)
                line.reject();
            return d.result();
        });
        w.btnModi->click();
        EXPECT_EQ(prompt->LastText(), QString::fromUtf8(c.refusal)) << c.typed;
        EXPECT_EQ(Text("select pd_sl||'/'||pd_zje from jxc_kcpdsp where gl_djh=?", {w.DocNo()}), c.line) << c.typed;
    }
}

// A holds G1 5 at 2 and G3; G2 is known but not in A.
TEST_F(TCountDialogsTest, TheImportTakesCountedRowsOfTheWarehousesGoodsOnce)
{
    // G2 gets a goods record but no stock row, which makes it known yet absent from the warehouse.
    for (const char* sn : {"G2", "G3"})
        AddGoods(sn);
    ExecSqlText("update jxc_kcsp set kc_sl=5 where g_sn='G1'");
    ExecSqlText("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values ('G3',?,1,1,0)", {A});
    const QString path = HomeDir() + "/count.xlsx";
    {
        // The inner block ends the writer's life before the dialog opens the file.
        TXlsxWriter book(path);
        book.AddSheet("Sheet1", {"盘点数量", "商品编号"});
        book.AddRow({0, "G1"});
        book.AddRow({3, "G2"});
        book.AddRow({-1, "G3"});
        book.AddRow({QVariant(), QVariant()});
        book.AddRow({QVariant(), "G3"});
        book.AddRow({4, "G1"});
        book.Save();
    }
    TF_Kcpd& w = Window();
    modal->Once("TF_Kcpd_Import", [&](QDialog& d) {
        auto& import = static_cast<TF_Kcpd_Import&>(d);
        EXPECT_EQ(import.LabelCK->text(), "盘点仓库是：主仓库");
        // The file choice is prepared first, because the open button asks for it at once.
        modal->AnswerFile(path);
        import.btnOpen->click();
        import.btnNext->click();
        // Staged rows are read in file order. ghs_sn is 0 for a row that can be imported and 2 for
        // a refused one, with the reason in ts_note. A count of 0 is accepted, while an empty
        // count beside a goods number is refused, unlike a row with both cells empty.
        EXPECT_EQ(Text("select group_concat(g_sn||'/'||ghs_sn||'/'||ts_note,' ') from (select * from jxc_tempspxf "
                       "order by id)"),
                  "G1/0/可顺利导入 G2/2/当前仓库中不存在该商品 G3/2/数量不能为负数 G3/2/数量不能为空 "
                  "G1/2/该商品已经存在，不能重复盘点！");
        import.resize(1024, 768);
        EXPECT_TRUE(SaveScreenshot(import, ShotDir("stock") + "count-import.png"));
        import.btnImport->click();
        return d.result();
    });
    w.btnInOut->click();
    // The blank row is skipped: what was read, written and refused.
    EXPECT_EQ(prompt->LastText(), "导入完毕\r\n\r\n共5条记录\r\n\r\n成功导入1条\r\n\r\n失败4条");
    // Only the first G1 row arrives: counted 0 against a book of 5 at price 2, so the amount is (0
    // - 5) * 2 = -10. The later G1 row with 4 must not replace it.
    EXPECT_EQ(Text("select group_concat(g_sn||'/'||pd_sl||'/'||kc_sl||'/'||pd_dj||'/'||pd_zje,' ') from jxc_kcpdsp "
                   "where gl_djh=?",
                   {w.DocNo()}),
              "G1/0/5/2/-10");
    EXPECT_EQ(w.cxGridView->Query().RecordCount(), 1);
    // The import clears its staging rows, the refused ones included.
    EXPECT_EQ(Num("select count(*) from jxc_tempspxf"), 0);
}

} // namespace
