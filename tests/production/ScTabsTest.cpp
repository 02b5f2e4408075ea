/*
 * Checks what the receipt and return windows list, total and print against documents the tests
 * have just written. A test writes its documents, in most cases approves them, opens a window and
 * switches cxPage, where page 1 is the pending tab and page 2 the query tab. Figures are then read
 * from the data module's queries by name rather than from the grids. Both windows' tests read the
 * same query names, so a check has to follow directly on choosing the window and the view it is
 * about.
 */
#include "ScWindowFixture.h"
#include "TemplateFields.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/StockPendingTab.h"
#include "documentwindow/StockQueryTab.h"
#include "documentwindow/TF_ModiDateLy.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

class TScTabsTest : public TScWindowTest {
protected:
    // The query is looked up by name and checked as it stands, so callers switch to the view that
    // fills it first. The dataset argument is the name the template uses, which differs from the
    // query's name.
    void ExpectFilled(const char* templateFile, const char* dataset, const char* query)
    {
        EXPECT_EQ(MissingTemplateFields(templateFile, dataset, F_DataModule->Q(query)), QStringList()) << templateFile;
    }
    // The previewed document's template (the preview's title names it), its fields all filled.
    QString PreviewedTemplate(QPushButton* button)
    {
        // Filled in by the handler while click() runs. If no preview opens it stays empty, and the
        // caller's comparison with a template name fails.
        QString name;
        // Has to be registered before the click, because the preview is answered inside it. It
        // serves one preview only; later ones fall to the counting handler of the fixture's SetUp.
        modal->Once("TReportPreview", [&](QDialog& preview) {
            // Takes everything after the first " - " of the title, so a title ending in " - scrkd"
            // gives "scrkd.fr3".
            name = preview.windowTitle().section(" - ", 1) + ".fr3";
            EXPECT_EQ(MissingTemplateFields(name, "frxDBDataset1", F_DataModule->Q("Q_GoodsPrin")), QStringList())
                << name.toStdString();
            return QDialog::Rejected;
        });
        button->click();
        return name;
    }
};

// Receipts SC-1 (30 at 2.00 into W2) and SC-2 (10 at 1.00 and 5 at 4.00
// into W1) in the three views: the summary's lines carry their own cost and
// add up to its row; every list prints through its template.
TEST_F(TScTabsTest, ApprovedReceiptsAreListedSummedAndPrinted)
{
    ASSERT_TRUE(Approve(WriteSc("SC", W2, {{G, 30, 2}})));
    ASSERT_TRUE(Approve(WriteSc("SC", W1, {{G, 10, 1}, {G, 5, 4}})));
    TF_Scrk& w = Receipts();
    w.cxPage->setCurrentIndex(2);
    TStockQueryTab& query = *w.queryTab;
    // Two receipts are written here, yet three rows are expected, and below four detail lines
    // against the three written. One document with one line is there before the test body starts,
    // so a change to the fixture's starting data changes both numbers.
    EXPECT_EQ(F_DataModule->Q("Q_Scrk11").RecordCount(), 3);
    Shot(w, "receipt-query-documents.png");
    EXPECT_EQ(PreviewedTemplate(query.btnView), "scrkd.fr3");
    query.rHzb->click();
    TQuery& summary = F_DataModule->Q("Q_Scrk21");
    // Moves the query to the row of G. FieldByName reads the current row, so a failed search has
    // to stop the test before another product's figures are compared.
    ASSERT_TRUE(summary.Locate("g_sn", {G}));
    // Both receipts fall into one row: 30 + 10 + 5 = 45 pieces, and 30×2 + 10×1 + 5×4 = 90 of
    // cost.
    EXPECT_EQ(summary.FieldByName("sl").AsString() + "/" + summary.FieldByName("zje").AsString(), "45/90");
    // Fetches the lines behind the summary row. It comes after Locate because only the three lines
    // of G are expected.
    query.setDbhzb2();
    TQuery& lines = F_DataModule->Q("Q_Scrk22");
    QStringList each;
    for (int row = 0; row < lines.RecordCount(); ++row)
        each << lines.CellText(row, lines.FieldIndex("sc_sl")) + "/" + lines.CellText(row, lines.FieldIndex("sc_zje"));
    // Makes the comparison independent of the order the rows arrive in. The sort is by text, which
    // is why "5/20" comes after "30/60".
    each.sort();
    EXPECT_EQ(each, (QStringList{"10/10", "30/60", "5/20"}));
    Shot(w, "receipt-query-summary.png");
    // The summary view is still selected here, and a batch withdrawal is accepted only from 单据表,
    // so the click must end in the refusal.
    query.btnWithdraw->click();
    EXPECT_EQ(prompt->LastText(), "批量取消只能在单据表进行！\r\n\r\n（如需取消审核某个单据，请按右键！）");
    query.rMxb->click();
    EXPECT_EQ(F_DataModule->Q("Q_Scrk3").RecordCount(), 4);
    Shot(w, "receipt-query-detail.png");
    // One row per printable view: the button that selects it, its template, the dataset name
    // inside the template and the query that feeds it.
    const struct {
        QRadioButton* radio;
        const char *templateFile, *dataset, *query;
    } views[] = {{query.rMxb, "scrkmxb.fr3", "scrkmxb", "Q_Scrk3"},
                 {query.rHzb, "scrkhzb.fr3", "scrkhzb", "Q_Scrk21"},
                 {query.rDjb, "scrkdjb.fr3", "scrkdjb", "Q_Scrk11"}};
    for (const auto& v : views) {
        v.radio->click();
        ExpectFilled(v.templateFile, v.dataset, v.query);
        // Taken anew for each view, so the check asks for exactly one more preview per press,
        // whatever was counted before.
        const int before = previews;
        query.btnPrint->click();
        EXPECT_EQ(previews, before + 1) << v.query;
    }
}

// A return in its own window: negative quantity and cost in 单据表, its
// lists printed through the return's templates.
TEST_F(TScTabsTest, AReturnShowsNegativeFiguresAndPrintsItsLists)
{
    // Left unapproved on purpose of the first half: the return has to show up in the pending tab,
    // where the test approves it itself.
    const QString no = WriteSc("ST", W3, {{H, 2, 5}});
    TF_Sctk& w = Returns();
    w.cxPage->setCurrentIndex(1);
    ASSERT_EQ(w.pendingTab->List().RecordCount(), 1);
    ExpectFilled("sctkdsh.fr3", "sctkdsh", "Q_Scrkdwsh");
    Shot(w, "return-pending.png");
    // The answer is queued ahead of the click, since the question is put and answered while
    // click() runs.
    prompt->Answer(TAnswer::Yes);
    w.pendingTab->btnCheckAll->click();
    EXPECT_EQ(LastLog(), "次品返工单" + no + "通过审核，共1种商品");
    w.cxPage->setCurrentIndex(2);
    TQuery& documents = F_DataModule->Q("Q_Scrk11");
    // Stops the test on an empty or longer list, because the figures below are read from the
    // current row.
    ASSERT_EQ(documents.RecordCount(), 1);
    // The return was written as 2 at 5, so the list shows it as -2 pieces and -2×5 = -10 of cost.
    EXPECT_EQ(documents.FieldByName("zsl").AsString() + "/" + documents.FieldByName("sc_yfje").AsString(), "-2/-10");
    Shot(w, "return-query-documents.png");
    // The order matters: 单据表 comes last, so the loop leaves the window in the view from which the
    // preview and the batch withdrawal after it are started.
    const struct {
        QRadioButton* radio;
        const char *templateFile, *dataset, *query;
    } views[] = {{w.queryTab->rMxb, "sctkmxb.fr3", "sctkmxb", "Q_Scrk3"},
                 {w.queryTab->rHzb, "sctkhzb.fr3", "sctkhzb", "Q_Scrk21"},
                 {w.queryTab->rDjb, "sctkdjb.fr3", "sctkdjb", "Q_Scrk11"}};
    for (const auto& v : views) {
        v.radio->click();
        // One return with one line gives one row in the detail, the summary and the document list
        // alike.
        ASSERT_EQ(F_DataModule->Q(v.query).RecordCount(), 1) << v.query;
        ExpectFilled(v.templateFile, v.dataset, v.query);
        Shot(w, QString("return-query-") + v.dataset + ".png");
    }
    EXPECT_EQ(PreviewedTemplate(w.queryTab->btnView), "sctkd.fr3");
    prompt->Answer(TAnswer::Yes);
    w.queryTab->btnWithdraw->click();
    EXPECT_EQ(LastLog(), "取消审核次品返工单：" + no);
    // The approved return had taken 2 pieces out of W3, leaving 1; withdrawing it puts them back,
    // so the stock reads 3 at 5.00 again.
    EXPECT_EQ(StockRow(H, W3), "3/5.00");
}

// A return's summary and the lines behind its row carry the return's sign,
// as its 单据表 and 明细表 do.
TEST_F(TScTabsTest, AReturnsSummaryAndItsLinesShowNegativeFigures)
{
    ASSERT_TRUE(Approve(WriteSc("ST", W3, {{H, 2, 5}})));
    TF_Sctk& w = Returns();
    w.cxPage->setCurrentIndex(2);
    w.queryTab->rHzb->click();
    // Covers the summary row and the lines behind it in one pass. With a single summary row the
    // test reads the lines without the Locate and setDbhzb2 calls the receipt test makes.
    for (const char* query : {"Q_Scrk21", "Q_Scrk22"}) {
        TQuery& rows = F_DataModule->Q(query);
        ASSERT_EQ(rows.RecordCount(), 1) << query;
        EXPECT_EQ(rows.FieldByName("sl").AsString() + "/" + rows.FieldByName("zje").AsString(), "-2/-10") << query;
    }
    w.queryTab->rMxb->click();
    TQuery& ledger = F_DataModule->Q("Q_Scrk3");
    EXPECT_EQ(ledger.FieldByName("sl").AsString() + "/" + ledger.FieldByName("zje").AsString(), "-2/-10");
}

// Without the cost-price right no cost shows and the documents print
// through their cost-free templates.
TEST_F(TScTabsTest, WithoutTheCostRightNoCostShows)
{
    // The right and the two template names are global settings shared by both windows. They are
    // set before either window is fetched, so that the grids and the preview find them in place.
    Comm::ShowCostPrice = false;
    Comm::Template_scrkd = "scrkd2.fr3";
    Comm::Template_sctkd = "sctkd2.fr3";
    ASSERT_TRUE(Approve(WriteSc("ST", W3, {{H, 1, 5}})));
    // Building this table already fetches and activates both windows, the return window last.
    const struct {
        TStockDocumentWindow* window;
        const char* printed;
    } cases[] = {{&Receipts(), "scrkd2.fr3"}, {&Returns(), "sctkd2.fr3"}};
    for (const auto& c : cases) {
        TStockDocumentWindow& w = *c.window;
        // Activated again because the table above left the return window as the last one active,
        // while the checks read queries that both windows use.
        ActivateForm(w);
        w.cxPage->setCurrentIndex(2);
        for (const char* column : {"dj", "zje"})
            EXPECT_FALSE(w.cxGridView->ColumnVisible(column)) << column;
        // The cost has a different field name by grid: sc_yfje where a row is a whole document,
        // zje where it is a line or a summary row.
        EXPECT_FALSE(w.queryTab->cxGridDjb->ColumnVisible("sc_yfje"));
        EXPECT_FALSE(w.pendingTab->cxGrid2View->ColumnVisible("sc_yfje"));
        EXPECT_FALSE(w.queryTab->cxGridHzb->ColumnVisible("zje"));
        // A preview needs a listed document, so the template is compared only when the list has a
        // row.
        if (F_DataModule->Q("Q_Scrk11").RecordCount() > 0)
            EXPECT_EQ(PreviewedTemplate(w.queryTab->btnView), c.printed);
    }
}

// The grids' captions of both windows, field by field: %1 the date, %2 the
// department, %3 the quantity, %4 the cost of 单据表's lines.
TEST_F(TScTabsTest, TheGridsCarryTheirKindsCaptions)
{
    // Each string is a field name, a space and the caption expected for it. The grid is given by
    // its object name, under which it is searched for in the window.
    const struct {
        const char* grid;
        QStringList captions; // "field caption"
    } grids[] = {
        {"cxGrid", {"g_sn 商品编号", "g_name 商品名称", "dw_name 单位", "gg_name 规格型号", "color_name 颜色",
                    "dj 单价", "sl 数量", "zje 总成本", "dnote 备注"}},
        {"cxGrid2", {"gl_djh 单据号", "rq %1", "sc_yfje 生产成本", "de_name %2", "ck_name 仓库名称", "u_name 经办人",
                     "a_name 操作员", "dnote 备注"}},
        {"cxGrid3", {"g_sn 商品编号", "g_name 商品名称", "gg_name 规格型号", "color_name 颜色", "dw_name 单位",
                     "dj 单价", "sl %3", "zje 总成本", "dnote 备注"}},
        {"cxGridDjb", {"gl_djh 单据号", "rq %1", "zsl %3", "sc_yfje 生产成本", "de_name %2", "ck_name 仓库名称",
                       "u_name 经办人", "a_name 操作员", "dnote 备注", "checker 审核人", "chkrq 审核日期"}},
        {"cxGridDjb1", {"g_sn 商品编号", "g_name 商品名称", "gg_name 规格型号", "color_name 颜色", "dw_name 单位",
                        "dj 单价", "sl %3", "zje %4", "dnote 备注"}},
        {"cxGridHzb", {"de_name %2", "g_sn 商品编号", "g_name 商品名称", "dw_name 单位", "gg_name 规格型号",
                       "color_name 颜色", "sl %3", "zje 总成本"}},
        {"cxGridHzb1", {"gl_djh 单据号", "rq %1", "dj 单价", "sl %3", "zje 生产成本", "ck_name 仓库名称",
                        "u_name 经办人", "a_name 操作员", "checker 审核人", "chkrq 审核日期", "lnote 备注"}},
        {"cxGridMxb", {"gl_djh 单据号", "g_sn 商品编号", "g_name 商品名称", "dj 单价", "zje 总成本", "de_name %2", "ck_name 仓库名称", "u_name 经办人",
                       "a_name 操作员", "checker 审核人", "chkrq 审核日期", "lnote 备注"}},
    };
    // The words stand in placeholder order, the first replacing %1 and the fourth %4. A new
    // placeholder in the table above therefore needs a further word for both windows.
    const struct {
        TStockDocumentWindow* window;
        QStringList words;
    } windows[] = {{&Receipts(), {"生产日期", "生产部门", "生产数量", "生产成本"}},
                   {&Returns(), {"返工日期", "返工部门", "返工数量", "返工成本"}}};
    for (const auto& w : windows)
        for (const auto& g : grids) {
            const auto* grid = w.window->findChild<TDataGrid*>(g.grid);
            ASSERT_NE(grid, nullptr) << g.grid;
            QStringList shown, expected;
            // Copied rather than referenced, because the placeholders are replaced in the string
            // and the table is used again for the other window.
            for (QString c : g.captions) {
                const QString field = c.section(' ', 0, 0);
                const int at = grid->ColumnIndex(field);
                // A missing column is shown as "?", which gives a readable mismatch and keeps a
                // negative index away from at().
                shown << field + " " + (at < 0 ? QString("?") : grid->Columns().at(at).caption);
                // The first % of "%%1" stays as it is and arg fills the %1 after it, so i = 2
                // builds the text "%3". For receipts "sl %3" then becomes "sl 生产数量".
                for (int i = 0; i < w.words.size(); ++i)
                    c.replace(QString("%%1").arg(i + 1), w.words[i]);
                expected << c;
            }
            // Compares the grid's captions as one list, so a failure shows them together. Columns
            // are found by field name, so neither their order nor a column absent from the table
            // plays a part.
            EXPECT_EQ(shown, expected) << g.grid << " " << w.words.front().toStdString();
        }
}

// 更改 on a pending receipt: the header change dialog moves it to another
// warehouse and date; the window lists it under the number in force.
TEST_F(TScTabsTest, TheHeaderChangeMovesAPendingReceipt)
{
    const QString no = WriteSc("SC", W1, {{G, 1, 4}});
    TF_Scrk& w = Receipts();
    w.cxPage->setCurrentIndex(1);
    ExpectFilled("scrkdsh.fr3", "scrkdsh", "Q_Scrkdwsh");
    Shot(w, "receipt-pending.png");
    // The handler acts as the operator while btn_Date's click is still running, so it is
    // registered first. The class name given here is also what the cast below relies on.
    modal->Once("TF_ModiDateLy", [&](QDialog& d) {
        auto& dialog = static_cast<TF_ModiDateLy&>(d);
        EXPECT_EQ(dialog.gldjh->text(), no);
        // findText gives -1 for a name the list lacks, which would clear the choice, so the
        // warehouse has to be one the fixture provides.
        dialog.comCk2->setCurrentIndex(dialog.comCk2->findText("二号仓库"));
        Shot(dialog, "header-change.png");
        dialog.btnOK->click();
        return d.result();
    });
    w.pendingTab->btn_Date->click();
    EXPECT_EQ(Text("select ck_sn from jxc_scrkd where gl_djh=?", {no}), W2);
    // Only the warehouse was changed, so the receipt keeps its number and the tab must still stand
    // on it.
    EXPECT_EQ(w.pendingTab->CurrentNumber(), no);
}

} // namespace
