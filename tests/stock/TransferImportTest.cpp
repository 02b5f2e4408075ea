#include "ShotDir.h"
#include "TransferFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/imports/SheetImport.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include <QComboBox>
#include "kit/Screenshot.h"
#include "sheet/XlsxWriter.h"
#include "stock/TF_Kcdb.h"
#include "stock/TF_Kcdb_Import.h"
#include "stock/TransferImport.h"
#include <QPushButton>

namespace {

using TTransferImportTest = TTransferTest;

// Five rows: G 3; H 2 in boxes (its master unit is 个); a row without a code
// (skipped); an unknown code; K with quantity 0.
TEST_F(TTransferImportTest, ImportableRowsBecomeLinesPricedAsThePickerPricesThem)
{
    AddGoods("H1");
    AddGoods("K1");
    const QString path = HomeDir() + "/transfer.xlsx";
    {
        TXlsxWriter book(path);
        book.AddSheet("Sheet1", {"商品编号", "商品名称", "单位", "规格型号", "单价", "数量"});
        book.AddRow({"G1", "调拨商品", "个", QVariant(), QVariant(), 3});
        book.AddRow({"H1", "商品H1", "箱", QVariant(), QVariant(), 2});
        book.AddRow({QVariant(), "无编号商品", "个", QVariant(), QVariant(), 1});
        book.AddRow({"X9", "未知商品", "个", QVariant(), QVariant(), 1});
        book.AddRow({"K1", "商品K1", "个", QVariant(), QVariant(), 0});
        book.Save();
    }
    TF_Kcdb& w = Window();
    modal->Once("TF_Kcdb_Import", [&](QDialog& d) {
        auto& import = static_cast<TF_Kcdb_Import&>(d);
        modal->AnswerFile(path);
        import.btnOpen->click();
        import.btnNext->click();
        EXPECT_EQ(Text("select group_concat(g_sn||'/'||ghs_sn||'/'||ts_note,' ') from (select * from jxc_tempspxf "
                       "order by id)"),
                  "G1/0/可顺利导入 H1/1/单位不一致 X9/2/商品不存在 K1/2/数量不能为零或负数");
        import.resize(1024, 768);
        EXPECT_TRUE(SaveScreenshot(import, ShotDir("stock") + "transfer-import.png"));
        import.btnImport->click();
        return d.result();
    });
    w.ImportLines();
    // The row without a code was skipped: what was read, written and refused.
    EXPECT_EQ(prompt->LastText(), "导入完毕\r\n\r\n共4条记录\r\n\r\n成功导入2条\r\n\r\n失败2条");
    EXPECT_EQ(Text("select group_concat(g_sn||'/'||db_sl||'/'||db_dj||'/'||db_zje,' ') from (select * from jxc_dbsp "
                   "where gl_djh=? order by id)",
                   {w.DocNo()}),
              "G1/3/5/15 H1/2/0/0");
    EXPECT_EQ(w.cxGridView->Query().RecordCount(), 2);
    EXPECT_EQ(Num("select count(*) from jxc_tempspxf"), 0);
    // The imported lines approve like any other (H, which A does not hold, after the shortage question).
    w.comCk2->setCurrentIndex(w.comCk2->findText("二号仓库"));
    const QString no = w.DocNo();
    prompt->Answer({TAnswer::Yes, TAnswer::Yes});
    w.btnOK->click();
    EXPECT_EQ(Text("select db_status from jxc_kcdbd where gl_djh=?", {no}), "1");
    EXPECT_EQ(StockQty("H1", B), 2);
    EXPECT_EQ(StockQty("H1", A), -2);
    ExpectSoundBooks();
}

// A cell whose formula gave an error, or was saved without a result, refuses
// its row with the reason; even as the code it is no empty cell to skip.
TEST_F(TTransferImportTest, UnreadableCellsRefuseTheirRows)
{
    TSheetRows rows;
    rows.SetColumns({"商品编号", "商品名称", "单位", "规格型号", "单价", "数量"});
    rows.AddRow({"G1", "调拨商品", "个", "", "", "#DIV/0!"});
    rows.AddRow({"", "调拨商品", "个", "", "", "1"});
    rows.AddRow({"G1", "调拨商品", "个", "", "", "2"});
    rows.MarkUnreadable(0, 5);
    rows.MarkUnreadable(1, 0);
    EXPECT_EQ(StageTransferRows(rows), 2);
    EXPECT_EQ(Text("select group_concat(g_sn||'/'||ghs_sn||'/'||ts_note,' ') from (select * from jxc_tempspxf order by id)"),
              "G1/2/“数量”列的值无法读取（#DIV/0!） /2/“商品编号”列的值无法读取 G1/0/可顺利导入");
}

// Quantities the books cannot hold refuse their rows with the reason.
TEST_F(TTransferImportTest, AbsurdQuantitiesRefuseTheirRows)
{
    TSheetRows rows;
    rows.SetColumns({"商品编号", "商品名称", "单位", "规格型号", "单价", "数量"});
    for (const char* qty : {"1e308", "1e20", "inf", "NaN", "2"})
        rows.AddRow({"G1", "调拨商品", "个", "", "", qty});
    EXPECT_EQ(StageTransferRows(rows), 4);
    EXPECT_EQ(Text("select group_concat(ghs_sn||'/'||ts_note||'/'||coalesce(ts_sl,'-'),' ') from "
                   "(select * from jxc_tempspxf order by id)"),
              "2/数量超出允许范围/- 2/数量超出允许范围/- 2/数量超出允许范围/- 2/数量不是有效的数字/- 0/可顺利导入/2");
}

// A quantity is taken as the line dialog takes it typed: rounded to the
// quantity decimals, so one too small to show is none and refused.
TEST_F(TTransferImportTest, QuantitiesAreRoundedAsTheLineDialogRoundsThem)
{
    Comm::QtyDecimals = 2;
    TCurrencyEdit typed;
    SetQtyEditFormat(typed);
    TSheetRows rows;
    rows.SetColumns({"商品编号", "商品名称", "单位", "规格型号", "单价", "数量"});
    QStringList expected;
    for (const double qty : {1.123456789, 0.0000001, 2.005}) {
        rows.AddRow({"G1", "调拨商品", "个", "", "", QString::number(qty, 'g', 12)});
        typed.SetValue(qty);
        expected << (typed.Value() > 0 ? QString("0/" + QString::number(typed.Value())) : QString("2/-"));
    }
    EXPECT_EQ(expected, QStringList({"0/1.12", "2/-", "0/2.01"}));
    EXPECT_EQ(StageTransferRows(rows), 1);
    EXPECT_EQ(Text("select group_concat(ghs_sn||'/'||case when ghs_sn='2' then '-' else ts_sl end,' ') from "
                   "(select * from jxc_tempspxf order by id)"),
              expected.join(' '));
    EXPECT_EQ(Text("select ts_note from jxc_tempspxf where ghs_sn='2'"), "数量不能为零或负数");
}

} // namespace
