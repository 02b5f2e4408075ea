/*
 * Checks that an opening entry keeps three places in step: the stock row of a goods in a warehouse
 * (jxc_kcsp), the totals on the goods (jxc_goods) and the opening row of the ledger
 * (jxc_goodslist, flag qc). The window acts on the current row of Q_Goods1 or Q_Kcsp, on the
 * selection and on the warehouse shown, so the tests set these first. Dialogs are modal, so their
 * handlers are registered before the click that opens them. Once a document has moved the goods,
 * its entry can be neither changed nor deleted.
 */
#include "ImportFixture.h"
#include "ShotDir.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/masterdata/GoodsWriter.h"
#include "datalayer/masterdata/OpeningStock.h"
#include "datalayer/tools/StockTools.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "imports/TF_Qcjz.h"
#include "imports/TF_Qcjz_Add.h"
#include "imports/TF_Qcjz_Dele.h"
#include "imports/TF_Qcjz_Pl.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/GridModel.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

class OpeningStockTest : public TImportFixture {
protected:
    void SetUp() override
    {
        TImportFixture::SetUp();
        for (const char* sn : {"A", "B", "C"})
            AddGoods(sn);
        // The price of 3 is the cost that the batch entry later gives to B.
        ExecSqlText("update jxc_goods set g_jy=0,g_jj=3");
        // Added before the window opens, to be there as the second entry of its warehouse box.
        AddWarehouse("100002", "二号库");
        window = &FormInstance(F_Qcjz);
        ActivateForm(*window);
    }

    // Enters the goods through the entry dialog in the warehouse shown.
    void Enter(const QString& goodsSn, double qty, double cost)
    {
        // The add button enters the current goods, so the row must be found first.
        ASSERT_TRUE(F_DataModule->Q("Q_Goods1").Locate("g_sn", {goodsSn}));
        // Quantity and cost are captured by value; the handler runs later, inside btnAddClick.
        modal->Once("TF_Qcjz_Add", [=](QDialog& d) {
            auto& f = static_cast<TF_Qcjz_Add&>(d);
            f.tsl->SetValue(qty);
            f.tcbj->SetValue(cost);
            f.btnOKClick();
            return f.result();
        });
        window->btnAddClick();
    }
    void ChooseWarehouse(int index) { window->comCkxx->setCurrentIndex(index); }

    TF_Qcjz* window = nullptr;
};

TEST_F(OpeningStockTest, AnEntryWritesStockTotalsAndItsOpeningLedgerRow)
{
    Enter("A", 10, 2.5);
    // 10 pieces at 2.5 make the 25 that the ledger row below carries as its amount. The cost also
    // becomes the purchase price of the goods, in place of the 3 from SetUp.
    EXPECT_EQ(Column("jxc_kcsp", "kc_sl||'@'||kc_cbj||':'||ck_sn", "g_sn='A'"), "10@2.5:100001");
    EXPECT_EQ(Column("jxc_goods", "g_kc||'/'||g_jj||'/'||g_scjj||'/'||g_pjjj", "g_sn='A'"), "10/2.5/2.5/2.5");
    EXPECT_EQ(Column("jxc_goodslist", "gl_flag||':'||gl_kdrq||':'||gl_sl||':'||gl_zje||':'||gl_kczje||':'||ghs_name",
                     "g_sn='A'"),
              "qc:" + OpeningStockDate() + ":10:25:25:期初建账");
    EXPECT_EQ(Column("jxc_kcsp", "g_sn", "ck_sn='100001'"), "A");
    // Again into the same warehouse: refused; into another: allowed at its own
    // cost, the goods' average then weighing both warehouses.
    window->btnAddClick();
    // No dialog handler stands ready for this click, since the refusal is to come without the
    // dialog.
    EXPECT_EQ(prompt->LastText(), "当前仓库中已存在该商品，不能重复建账！");
    ChooseWarehouse(1);
    Enter("A", 2, 4);
    // (10 x 2.5 + 2 x 4) / 12 = 33 / 12 = 2.75.
    EXPECT_EQ(Column("jxc_goods", "g_kc||'/'||g_pjjj", "g_sn='A'"), "12/2.75");
    EXPECT_EQ(Column("jxc_kcsp", "kc_cbj", "g_sn='A' and ck_sn<>'100001'"), "4");
    ExpectSoundBooks();
    ExpectNoPromptProblems();
}

TEST_F(OpeningStockTest, AnEntryChangesUntilADocumentMovedTheGoods)
{
    Enter("A", 10, 2.5);
    // Changes start from the stock list, Q_Kcsp, where adding starts from the goods list.
    ASSERT_TRUE(F_DataModule->Q("Q_Kcsp").Locate("g_sn", {"A"}));
    modal->Once("TF_Qcjz_Add", [](QDialog& d) {
        auto& f = static_cast<TF_Qcjz_Add&>(d);
        EXPECT_EQ(f.tsl->Value(), 10);
        f.tsl->SetValue(4);
        f.btnOKClick();
        return f.result();
    });
    window->btnModiClick();
    EXPECT_EQ(Column("jxc_goods", "g_kc", "g_sn='A'"), "4");
    // Only the quantity was changed in the dialog, so the cost stays and the amount becomes 4 x
    // 2.5 = 10.
    EXPECT_EQ(Column("jxc_goodslist", "gl_sl||':'||gl_kc||':'||gl_zje", "g_sn='A'"), "4:4:10");
    // A row without a colour of its own yields an invalid QColor, which is how the plain rows are
    // told from the marked ones.
    const auto colour = [](TDataGrid* grid, int row) {
        return grid->Model().data(grid->Model().index(row, 0), Qt::ForegroundRole).value<QColor>();
    };
    EXPECT_EQ(colour(window->goodsGrid1, 0), QColor(Qt::red));    // A, entered
    EXPECT_FALSE(colour(window->goodsGrid1, 1).isValid());        // B
    EXPECT_FALSE(colour(window->stockGrid, 0).isValid());
    Receipt({.date = "2026-01-05", .lines = {{.goodsSn = "A", .qty = 1, .price = 3}}});
    // The receipt was written without the window, so the stock list has to be loaded again to show
    // it.
    window->LoadStock();
    EXPECT_EQ(colour(window->stockGrid, 0), QColor(0, 128, 0));   // moved by a document
    ASSERT_TRUE(F_DataModule->Q("Q_Kcsp").Locate("g_sn", {"A"}));
    window->btnModiClick();
    EXPECT_EQ(prompt->LastText(), "该商品发生过业务，不能修改建账信息！");
    // The receipt has a ledger row of its own by now, hence the filter on the opening flag.
    EXPECT_EQ(Column("jxc_goodslist", "gl_sl", "g_sn='A' and gl_flag='qc'"), "4");
}

// A synchronisation wrote its adjustment beside the opening row: a change of
// the entry changes the opening row and the stock by as much, and the
// adjustment stays, so the stock row and the ledger still agree.
TEST_F(OpeningStockTest, AChangeAfterASynchronisationKeepsItsAdjustment)
{
    Enter("A", 10, 2.5);
    // Stock row and goods total are both raised to 12 behind the ledger's back, which still says
    // 10. The synchronisation then has one difference to settle, with an adjustment of 2.
    ExecSqlText("update jxc_kcsp set kc_sl=12 where g_sn='A'");
    ExecSqlText("update jxc_goods set g_kc=12 where g_sn='A'");
    ASSERT_EQ(SynchroniseStock(ListStockDifferences("", "-1"), TStockSyncMode::StockToLedger, TodayText()), 1);
    // From 10 to 4 is a change of -6, so the stock goes from 12 to 6. The ledger runs to 4 after
    // the opening row and to 4 + 2 = 6 after the adjustment.
    ASSERT_EQ(ModifyOpeningStock("A", "100001", 4, 2.5), TOpeningWrite::Written);
    // The expression is itself an aggregate, so Column gets a single row, with both ledger rows
    // already joined in it.
    EXPECT_EQ(Column("jxc_goodslist", "group_concat(ghs_name||':'||gl_sl||':'||gl_kc,' ')", "g_sn='A'"),
              "期初建账:4:4 同步:2:6");
    EXPECT_EQ(Column("jxc_kcsp", "kc_sl", "g_sn='A'"), "6");
    EXPECT_EQ(Column("jxc_goods", "g_kc", "g_sn='A'"), "6");
    EXPECT_TRUE(ListStockDifferences("", "-1").empty());
    ExpectSoundBooks();
}

TEST_F(OpeningStockTest, BatchEntersTheClassNotYetEnteredAtItsPrice)
{
    Enter("A", 10, 2.5);
    // Moves C out of the class, so that the batch has a goods to leave alone.
    ExecSqlText("update jxc_goods set gc_sn='9999' where g_sn='C'");
    // The batch takes the class of the current goods, which the dialog then shows by name.
    ASSERT_TRUE(F_DataModule->Q("Q_Goods1").Locate("g_sn", {"A"}));
    modal->Once("TF_Qcjz_Pl", [](QDialog& d) {
        auto& f = static_cast<TF_Qcjz_Pl&>(d);
        EXPECT_EQ(f.lbName->text(), "默认类别");
        f.tsl->SetValue(2);
        f.btnOKClick();
        return f.result();
    });
    window->btnPlClick();
    // A keeps its earlier entry, B gets 2 at its purchase price of 3, and C has no row.
    EXPECT_EQ(Column("jxc_kcsp", "g_sn||':'||kc_sl||'@'||kc_cbj", "ck_sn='100001'"), "A:10@2.5|B:2@3");
    EXPECT_EQ(F_DataModule->Q("Q_Kcsp").RecordCount(), 2);
}

TEST_F(OpeningStockTest, BatchDeleteReportsTheGoodsWithBusiness)
{
    for (const char* sn : {"A", "B", "C"})
        Enter(sn, 5, 1);
    WriteReceipt({.date = "2026-01-05", .lines = {{.goodsSn = "B", .qty = 1, .price = 3}}});
    // The document number is made by the program, so it is read back to build the expected text.
    const QString doc = Text("select gl_djh from jxc_jhd");
    window->stockGrid->View().selectAll();
    prompt->Answer(TAnswer::Yes);
    modal->Once("TF_Qcjz_Dele", [&](QDialog& d) {
        auto& f = static_cast<TF_Qcjz_Dele&>(d);
        EXPECT_EQ(f.lNum->text(), "3");
        f.btnOKClick();
        // The refusal is written into the dialog while it is still open, so it must be read before
        // the handler returns.
        EXPECT_EQ(f.tnote->toPlainText(), "商品编号：B 商品名称：商品B  已发生过业务，单据号：" + doc + " 不能删除！");
        return QDialog::Accepted;
    });
    window->DeleteSelected();
    EXPECT_EQ(prompt->LastText(), "成功删除：2  个商品信息。");
    EXPECT_EQ(Column("jxc_kcsp", "g_sn"), "B");
    EXPECT_EQ(Column("jxc_goods", "g_kc", "g_sn in ('A','C')"), "0|0");
    EXPECT_EQ(Column("jxc_goodslist", "g_sn"), "B");
    // The log ends with C: B in the middle is passed over and the run goes on after it.
    EXPECT_EQ(LastLog(), "删除期初建账商品数据商品编号：C，商品名称：商品C，操作员：admin，仓库编号：100001，库存数量：5");
}

// Stands on the plain fixture because the window must not be opened while there are still
// warehouses.
TEST_F(TImportFixture, WithoutWarehousesOpeningStockLeadsToTheWarehouseList)
{
    ExecSqlText("delete from jxc_ckxx");
    // The warehouse list is closed without adding one, so opening stock has nothing to work on and
    // gives up.
    modal->Once("TF_Ckgl", TModalScript::Reject());
    EXPECT_EQ(ShowFormModal(FormInstance(F_Qcjz)), QDialog::Rejected);
    EXPECT_EQ(prompt->Texts(), QStringList{"没有仓库信息，需要先添加仓库信息！"});
    EXPECT_EQ(modal->Shown(), QStringList{"TF_Ckgl"}); // the empty window itself is never shown
    EXPECT_FALSE(F_Qcjz->isVisible());
}

// Each window as its opener shows it.
TEST_F(OpeningStockTest, WindowsAt1024x768)
{
    Enter("A", 10, 2.5);
    const QString dir = ShotDir("imports");
    window->resize(1024, 768);
    ASSERT_TRUE(SaveScreenshot(*window, dir + "TF_Qcjz.png"));
    const auto shoot = [&](const char* name) {
        // Name and folder are captured by value, since the handler runs after shoot has returned.
        // Call shoot before the click that opens the window.
        modal->Once(name, [dir, name](QDialog& d) {
            EXPECT_LE(d.sizeHint().width(), 1024);
            EXPECT_LE(d.sizeHint().height(), 768);
            EXPECT_TRUE(SaveScreenshot(d, dir + name + ".png"));
            return QDialog::Rejected;
        });
    };
    // A is already entered in this warehouse and would be refused before the dialog; B still opens
    // it.
    ASSERT_TRUE(F_DataModule->Q("Q_Goods1").Locate("g_sn", {"B"}));
    shoot("TF_Qcjz_Add");
    window->btnAddClick();
    shoot("TF_Qcjz_Pl");
    window->btnPlClick();
    // The delete dialog works on selected rows, so there must be a selection first.
    window->stockGrid->View().selectAll();
    shoot("TF_Qcjz_Dele");
    window->DeleteSelected();
    ExpectNoPromptProblems();
}

} // namespace
