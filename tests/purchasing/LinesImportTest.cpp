/*
 * Checks the import of receipt lines from workbooks, both through the import dialog and through
 * the data layer calls beneath it. Rows read from a sheet are first staged in jxc_tempspxf, each
 * with a state and a reason, and the importable ones then become lines of the operator's receipt.
 * The dialog tests open the import from the receipt window, so Window() has to be called before
 * RunImport. The last test stages rows in memory and carries them on through draft and approval to
 * compare line, ledger and stock.
 */
#include "ReceiptFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/imports/SheetImport.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/tools/StockTools.h"
#include "documents/DocumentBook.h"
#include "documentwindow/DocumentLineImport.h"
#include "purchasing/PurchaseKinds.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "purchasing/TF_Cgjh.h"
#include "purchasing/TF_Cgjh_Import.h"
#include <QDate>
#include <QLabel>
#include <QLatin1String>
#include <QPushButton>
#include <QStackedWidget>
#include "TestFiles.h"

namespace {

QString Fixture(const QString& name) { return TestFiles(QStringLiteral("purchasing/fixtures/") + name); }

class TLinesImportTest : public TReceiptTest {
protected:
    // The import opened from the receipt window, `act` run on it.
    void RunImport(const std::function<void(TF_Cgjh_Import&)>& act)
    {
        // The script is queued before the click that opens the dialog. It keeps its own copy of
        // `act`, while whatever `act` captures by reference lives on in the caller until the click
        // returns.
        modal->Once(QStringLiteral("TF_Cgjh_Import"), [act](QDialog& d) {
            act(static_cast<TF_Cgjh_Import&>(d));
            return d.result();
        });
        F_Cgjh->btnInOut->click();
    }
    // Gives state/reason/price/quantity of one staged row. `row` counts from 0 among the rows of
    // the same goods in id order, so a goods number occurring twice in the sheet is reached with 0
    // and 1. In this table ghs_sn carries the row's state: the expected values below pair 0 with
    // an importable row, 1 with a name that does not match, and 2 with a refusal.
    QString Staged(const QString& goodsSn, int row)
    {
        return Text(QStringLiteral("select ghs_sn||'/'||ts_note||'/'||ts_dj||'/'||ts_sl from jxc_tempspxf where g_sn=? "
                                   "and a_name='admin' order by id limit 1 offset ?"),
                    {goodsSn, row});
    }
};

// The same seven rows are read from both workbook formats and must give the same outcome. States 0
// and 1 are imported and state 2 is refused, which makes 3 lines and 4 failures.
TEST_F(TLinesImportTest, EveryRowIsCheckedAndOnlyImportableRowsBecomeLines)
{
    for (const char* file : {"receipt-lines.xlsx", "receipt-lines.xls"}) {
        // Clears the lines of the previous round, so the second format starts from an empty
        // receipt and the counts below hold again.
        ExecSqlText(QStringLiteral("delete from jxc_jhsp"));
        TF_Cgjh& w = Window();
        ASSERT_TRUE(w.btnInOut->isEnabled());
        RunImport([&](TF_Cgjh_Import& d) {
            EXPECT_FALSE(d.btnNext->isEnabled());
            ASSERT_TRUE(d.ReadFile(Fixture(QLatin1String(file))));
            EXPECT_EQ(d.ImportRowCount, 7) << file;
            EXPECT_EQ(d.ImportFailCount, 4) << file;
            // The reasons, one row each; a bad cell refuses its row and the reading goes on.
            EXPECT_EQ(Staged(QStringLiteral("10010001"), 0), QStringLiteral("0/可顺利导入/10.5/2"));
            // A wrong name is noted but does not stop the row: the goods number decides, and
            // 10010002 appears among the imported lines below.
            EXPECT_EQ(Staged(QStringLiteral("10010002"), 0), QStringLiteral("1/商品名称和编号不一致/25/1"));
            // A price of 0 may be imported, unlike a quantity of 0 or less.
            EXPECT_EQ(Staged(QStringLiteral("10010003"), 0), QStringLiteral("0/可顺利导入/0/4"));
            EXPECT_EQ(Staged(QStringLiteral("99999999"), 0), QStringLiteral("2/商品不存在/1/1"));
            // A price that cannot be read is staged as 0. The row is told apart from a real price
            // of 0 by its state of 2.
            EXPECT_EQ(Staged(QStringLiteral("10010001"), 1), QStringLiteral("2/单价不是数字/0/1"));
            EXPECT_EQ(Staged(QStringLiteral("10010002"), 1), QStringLiteral("2/数量不能为空/3/0"));
            EXPECT_EQ(Staged(QStringLiteral("10010003"), 1), QStringLiteral("2/数量不能为零或负数/8/-1"));
            d.btnNext->click();
            EXPECT_EQ(d.pages->currentIndex(), 1);
            EXPECT_EQ(d.Review().RecordCount(), 7);
            d.btnImport->click();
        });
        EXPECT_EQ(prompt->LastText(), QStringLiteral("导入完毕\r\n\r\n共7条记录\r\n\r\n成功导入3条\r\n\r\n失败4条\r\n\r\n"
                                                     "重复的商品不能导入！"))
            << file;
        // Amounts are price times quantity: 10.5 × 2 = 21, 25 × 1 = 25 and 0 × 4 = 0, together the
        // 46 due below. The inner select sorts by id so that the joined text follows the order of
        // the lines.
        EXPECT_EQ(Text(QStringLiteral("select group_concat(g_sn||':'||jh_dj||':'||jh_sl||':'||jh_zje||':'||t_ph,';') "
                                      "from (select * from jxc_jhsp where gl_djh=? and a_name='admin' order by id)"),
                       {Number()}),
                  QStringLiteral("10010001:10.5:2:21:第一行;10010002:25:1:25:;10010003:0:4:0:"))
            << file;
        EXPECT_EQ(w.cxGridView->Query().RecordCount(), 3);
        EXPECT_EQ(Due(), 46);
        // The import empties the staging table, refused rows included, so nothing is left over for
        // the next one.
        EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_tempspxf")), 0);
    }
}

// Two different ways to end with nothing: the csv file fails in reading, while the sheet with
// captions alone is read successfully and is refused only when the import is started.
TEST_F(TLinesImportTest, AFileThatIsNoWorkbookOrASheetWithCaptionsOnlyImportsNothing)
{
    Window();
    RunImport([this](TF_Cgjh_Import& d) {
        EXPECT_FALSE(d.ReadFile(Fixture(QStringLiteral("receipt-lines.csv"))));
        EXPECT_TRUE(prompt->LastText().contains(QStringLiteral("receipt-lines.csv"))) << "the reader says why";
        EXPECT_FALSE(d.btnNext->isEnabled());
        ASSERT_TRUE(d.ReadFile(Fixture(QStringLiteral("receipt-captions.xlsx"))));
        d.btnImport->click();
        EXPECT_EQ(prompt->LastText(), QStringLiteral("模板中没有数据，不能进行导入操作！"));
        d.reject();
    });
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_jhsp")), 0);
}

TEST_F(TLinesImportTest, ImportedLinesJoinTheOwnLinesUnderANumberNoOtherOperatorHolds)
{
    Window();
    const QString number = Number();
    Scan(QStringLiteral("6901234567892"));
    // Puts another operator's line under the number this operator is already using, after the
    // scan, so that the clash is first met during the import.
    ExecSqlText(QStringLiteral("insert into jxc_jhsp (gl_djh,jh_dj,jh_sl,jh_zje,g_sn,a_name,t_ph) "
                               "values (?,7,5,35,'10010002','clerk','')"),
                {number});
    RunImport([](TF_Cgjh_Import& d) {
        ASSERT_TRUE(d.ReadFile(Fixture(QStringLiteral("receipt-lines.xlsx"))));
        d.btnImport->click();
    });
    // The operator's lines moved to a new number together, the scanned one and the 3 imported
    // ones, which makes 4. The clerk's line stays behind under the old number.
    EXPECT_NE(Number(), number);
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_jhsp where gl_djh=? and a_name='admin'"), {Number()}), 4);
    EXPECT_EQ(Num(QStringLiteral("select count(*) from jxc_jhsp where gl_djh=?"), {number}), 1);
}

// A quantity read past the quantity decimals enters the document held to
// them: the line, its ledger row and the stock row carry one figure, on a new
// pair and on one already holding stock, and the stock check lists nothing.
TEST_F(TLinesImportTest, AnImportedQuantityIsHeldToTheQuantityDecimals)
{
    Comm::QtyDecimals = 2;
    const TDocumentKind& kind = PurchaseReceiptKind();
    // Takes one row from staging to an approved receipt without a window and returns the receipt's
    // number. The number is passed on from step to step, since the import and the draft each
    // return the one to go on with.
    const auto importAndApprove = [&](const QString& goodsSn, const QString& name, const QString& qty) {
        TSheetRows rows;
        rows.SetColumns({"商品编号", "商品名称", "单价", "数量", "备注"});
        rows.AddRow({goodsSn, name, "10", qty, ""});
        EXPECT_EQ(StageImportRows(rows, {}, {}), 0);
        const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const QString number = ImportStagedLines(kind, ProposeNumberForDate(kind, date), date);
        // The amount is summed from the stored lines, so the header agrees with the rounded
        // quantity: 12.3 here, not 12.3456789.
        const double due = Num(QStringLiteral("select sum(jh_zje) from jxc_jhsp where gl_djh=?"), {number});
        const QString saved = SaveDraft(kind, {number, date, "100001", "100001", "100001", {}, due, due, 1});
        EXPECT_TRUE(ApproveDocument(kind, saved));
        return saved;
    };
    const struct {
        const char* pair;
        const char* goodsSn;
        const char* name;
        const char* holding; // received before the import; empty: none
        // Stock expected after the import: 0 + 1.23 = 1.23 for the new pair, 2 + 1.23 = 3.23 for
        // the one already holding stock.
        const char* stock;
    } cases[] = {
        {"a new pair", "10010001", "螺丝刀", "", "1.23"},
        {"a pair holding 2", "10010002", "扳手", "2", "3.23"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pair);
        // The earlier stock has to be approved first, so that the import under test adds to an
        // existing stock row.
        if (*c.holding)
            importAndApprove(c.goodsSn, c.name, c.holding);
        const QString number = importAndApprove(c.goodsSn, c.name, "1.23456789");
        EXPECT_EQ(Text("select jh_sl||'/'||jh_zje from jxc_jhsp where gl_djh=?", {number}), "1.23/12.3");
        // The ledger row holds the quantity moved and the stock after it, for example 1.23/3.23
        // for the second case.
        EXPECT_EQ(Text("select gl_sl||'/'||gl_kc from jxc_goodslist where gl_djh=?", {number}),
                  QStringLiteral("1.23/") + c.stock);
        EXPECT_EQ(Text("select kc_sl from jxc_kcsp where g_sn=? and ck_sn='100001'", {c.goodsSn}), c.stock);
        EXPECT_TRUE(ListStockDifferences(QString(), QStringLiteral("-1")).empty());
    }
}

} // namespace
