/*
 * Compares what the stock windows and their pickers show on screen with tables of expected
 * captions. A table row is a template: placeholders take the window's own words and a leading mark
 * ties a column to a switch, so one table serves several windows and both switch settings. The
 * first test walks every window twice, with the switches on and then off, building the expected
 * list from the template and reading the actual one from the grid. The second stages one line
 * behind each picker and checks the question asked on closing. Both steer the windows through the
 * global Comm fields, which are set before a window is activated and cleared after its case.
 */
#include "BooksFixture.h"
#include "ShotDir.h"
#include "WindowTestHelpers.h"
#include "app/ProgramForms.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/StockPicker.h"
#include "kit/DataGrid.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include <QStringList>

namespace {

// The stock windows' grids, column by column, as a clerk sees them.
class TStockCaptionsTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first. The forms are registered before a test body runs, because
        // both tests look their windows up by class name through FormByClass.
        TBooksFixture::SetUp();
        AppPaths::PopulateHome();
        RegisterProgramForms();
    }

    // What a window's switches show: costs (the cost-price right), colours
    // (cs_ys) and the lines' notes (cs_possk).
    static void Show(bool all)
    {
        // These are globals, not arguments to the window, so Show has to run before the window is
        // fetched and activated.
        Comm::ShowCostPrice = all;
        Comm::Param_cs_ys = all ? QStringLiteral("1") : QStringLiteral("0");
        Comm::Param_cs_possk = all ? QStringLiteral("1") : QStringLiteral("0");
    }

    // The visible captions of a grid, in order; the first one's footer follows it after "|".
    static QStringList Shown(const TDataGrid& grid)
    {
        // The footer goes to the first visible column, not to the first column of the grid: while
        // the list is still empty the entry becomes caption, "|" and footer, for example
        // "单据号|记录数：". A hidden leading column therefore hands this place to the next visible one.
        QStringList shown;
        for (const TGridColumn& c : grid.Columns())
            if (grid.ColumnVisible(c.field))
                shown << (shown.isEmpty() ? c.caption + "|" + c.footerText : c.caption);
        return shown;
    }
};

// A grid's columns: "$" marks a cost, "~" the colour and "#" the line's note,
// shown only with their switch. %1 the date, %2 the department, %3 the
// quantity, %4 the cost of 单据表's lines, %5 单据表's type column (none when
// empty).
struct TGridCase {
    // The object name under which findChild looks the grid up, so it must match the name set in
    // the window exactly.
    const char* grid;
    QStringList columns;
};

// Shared by TF_Scrk and TF_Sctk, which differ only in their words: "$%4" becomes "$生产成本" for the
// first and "$返工成本" for the second. A caption written out here, such as "$生产成本" in cxGrid2, is
// expected in both windows. TF_Scrk passes an empty fifth word, so its cxGridDjb has no type
// column.
const TGridCase kScGrids[] = {
    {"cxGrid", {"商品编号|记录数：", "商品名称", "单位", "规格型号", "~颜色", "$单价", "数量", "$总成本", "#备注"}},
    {"cxGrid2", {"单据号|记录数：", "%1", "$生产成本", "%2", "仓库名称", "经办人", "操作员", "备注"}},
    {"cxGrid3",
     {"单据号|记录数：", "商品编号", "商品名称", "规格型号", "~颜色", "单位", "$单价", "%3", "$总成本", "#备注"}},
    {"cxGridDjb",
     {"单据号|记录数：", "%5", "%1", "%3", "$生产成本", "%2", "仓库名称", "经办人", "操作员", "备注", "审核人", "审核日期"}},
    {"cxGridDjb1", {"商品编号|记录数：", "商品名称", "规格型号", "~颜色", "单位", "$单价", "%3", "$%4", "#备注"}},
    {"cxGridHzb", {"%2|记录数：", "商品编号", "商品名称", "单位", "规格型号", "~颜色", "%3", "$总成本"}},
    {"cxGridHzb1",
     {"单据号|记录数：", "%1", "$单价", "%3", "$生产成本", "部门名称", "仓库名称", "经办人", "操作员", "审核人", "审核日期",
      "#备注"}},
    {"cxGridMxb",
     {"单据号|记录数：", "开单日期", "商品编号", "商品名称", "单位", "规格型号", "~颜色", "$单价", "数量", "$总成本", "%2",
      "仓库名称", "经办人", "操作员", "审核人", "审核日期", "#备注"}},
};

// The footers are compared to the letter: the two goods grids end in "记录数" without a colon, the
// grid of chosen lines has one.
const TGridCase kScPickerGrids[] = {
    {"cxGrid", {"商品编号|记录数", "商品名称", "单位", "规格型号", "~颜色", "$成本价", "库存数"}},
    {"cxGridGoods2", {"商品编号|记录数", "商品名称", "单位", "规格型号", "~颜色", "$成本价", "库存数"}},
    {"cxGrid1", {"商品名称|记录数：", "单位", "$成本价", "数量", "$总金额", "#备注"}},
};

// A note without "#", as in cxGrid2 or cxGridHzb, is expected with the switches off as well. Only
// marked columns come and go.
const TGridCase kTransferGrids[] = {
    {"cxGrid", {"商品编号|记录数：", "商品名称", "单位", "规格型号", "~颜色", "$单价", "数量", "$总金额"}},
    {"cxGrid2", {"单据号|记录数：", "调出仓库", "调入仓库", "调拨日期", "经办人", "操作员", "备注"}},
    {"cxGrid3", {"商品编号|记录数：", "商品名称", "$单价", "数量", "$总金额", "单位", "规格型号", "~颜色"}},
    {"cxGridDjb", {"单据号|记录数：", "调出仓库", "调入仓库", "调拨日期", "审核人", "审核日期", "经办人", "操作员", "备注"}},
    {"cxGridDjb1", {"商品编号|记录数：", "商品名称", "$单价", "数量", "$总金额", "单位", "规格型号", "~颜色"}},
    {"cxGridHzb", {"商品编号|记录数：", "商品名称", "调拨数量", "$总金额", "单位", "规格型号", "~颜色", "备注"}},
    {"cxGridHzb1",
     {"调拨单号|记录数：", "商品编号", "$单价", "调拨数量", "$总金额", "调出仓库", "调入仓库", "调拨日期", "审核人", "审核日期",
      "经办人", "操作员", "备注"}},
    {"cxGridMxb",
     {"调拨单号|记录数：", "调拨日期", "商品编号", "商品名称", "调出仓库", "调入仓库", "$单价", "调拨数量", "$总金额", "审核人",
      "审核日期", "经办人", "操作员", "备注"}},
};

// The loss window shows losses first: %1 "报损".
const TGridCase kLossGrids[] = {
    {"cxGrid", {"商品编号|记录数：", "商品名称", "单位", "规格型号", "~颜色", "$单价", "数量", "$总金额", "备注"}},
    {"cxGrid2", {"单据号|记录数：", "开单日期", "单据类型", "仓库名称", "经办人", "操作员", "备注"}},
    {"cxGrid3",
     {"商品编号|记录数：", "商品名称", "商品类别", "$单价", "数量", "$总金额", "单位", "规格型号", "~颜色", "备注"}},
    {"cxGridDjb", {"%1单号|记录数：", "%1日期", "仓库名称", "审核人", "审核日期", "经办人", "操作员", "备注"}},
    {"cxGridDjb1",
     {"商品编号|记录数：", "商品名称", "商品类别", "$单价", "数量", "$总金额", "单位", "规格型号", "~颜色", "备注"}},
    {"cxGridHzb", {"商品编号|记录数：", "商品名称", "%1数量", "单位", "规格型号", "~颜色", "备注"}},
    {"cxGridHzb1",
     {"%1单号|记录数：", "%1日期", "商品编号", "$单价", "%1数量", "$总金额", "仓库名称", "审核人", "审核日期", "经办人",
      "操作员", "备注"}},
    {"cxGridMxb",
     {"%1单号|记录数：", "%1日期", "商品编号", "商品名称", "$单价", "%1数量", "$总金额", "仓库名称", "审核人", "审核日期",
      "经办人", "操作员", "备注"}},
};

// "核算单价" and "盈亏金额" are not in the test's list of cost captions, and "核算单价" does not count as "单价"
// because whole texts are compared. That they disappear is checked through their "$" here.
const TGridCase kCountGrids[] = {
    {"cxGrid", {"商品编号|记录数：", "商品名称", "单位", "规格型号", "~颜色", "盘点数量", "库存数量"}},
    {"cxGrid2", {"单据号|记录数：", "盘点日期", "盘点数量", "库存数量", "差异数量", "仓库名称", "操作员", "备注"}},
    {"cxGrid3",
     {"单据号|记录数：", "商品编号", "商品名称", "规格型号", "~颜色", "单位", "盘点数量", "库存数量", "差异数量", "$核算单价",
      "$盈亏金额"}},
    {"cxGridDjb",
     {"单据号|记录数：", "盘点日期", "盘点数量", "库存数量", "差异数量", "仓库名称", "操作员", "备注", "审核人", "审核日期"}},
    {"cxGridDjb1",
     {"商品编号|记录数：", "商品名称", "规格型号", "~颜色", "单位", "盘点数量", "库存数量", "差异数量", "$核算单价",
      "$盈亏金额"}},
    {"cxGridMxb",
     {"单据号|记录数：", "盘点日期", "商品编号", "商品名称", "单位", "规格型号", "~颜色", "盘点数量", "库存数量", "差异数量",
      "$核算单价", "$盈亏金额", "仓库名称", "操作员", "审核人", "审核日期"}},
};

// %1 the pending list's date, %2 the date, %3 the summary's department, %4
// the department, %5 the quantity.
const TGridCase kDeptGrids[] = {
    {"cxGrid", {"商品编号|记录数：", "商品名称", "单位", "规格型号", "~颜色", "$单价", "%5", "$总成本", "#备注"}},
    {"cxGrid2", {"单据号|记录数：", "%1", "$总金额", "部门名称", "仓库名称", "经办人", "操作员", "备注"}},
    {"cxGrid3", {"商品编号|记录数：", "商品名称", "单位", "规格型号", "~颜色", "$单价", "数量", "$总金额", "#备注"}},
    {"cxGridDjb",
     {"单据号|记录数：", "%2", "$总成本", "生产部门", "仓库名称", "经办人", "操作员", "备注", "审核人", "审核日期"}},
    {"cxGridDjb1",
     {"单据号|记录数：", "商品编号", "商品名称", "规格型号", "~颜色", "单位", "$单价", "%5", "$总成本", "#备注"}},
    {"cxGridHzb", {"%3|记录数：", "商品编号", "商品名称", "单位", "规格型号", "~颜色", "总数量", "$总成本"}},
    {"cxGridHzb1",
     {"单据号|记录数：", "%2", "%4", "$单价", "%5", "$总成本", "仓库", "经办人", "操作员", "审核人", "审核日期", "#备注"}},
    {"cxGridMxb",
     {"单据号|记录数：", "%2", "商品编号", "商品名称", "单位", "规格型号", "~颜色", "$单价", "数量", "$总成本", "%4", "仓库",
      "经办人", "操作员", "审核人", "审核日期", "#备注"}},
};

// No column carries "$", so the switches change only the colour column; the note is expected in
// both passes.
const TGridCase kLossPickerGrids[] = {
    {"cxGrid", {"商品编号|商品数：", "商品名称", "单位", "规格型号", "~颜色", "库存"}},
    {"cxGrid1", {"商品名称|商品数：", "单位", "规格型号", "~颜色", "数量", "备注"}},
};

// The same stock figure is captioned "库存数" in the goods grid and "库存数量" in the grid of chosen
// lines.
const TGridCase kCountPickerGrids[] = {
    {"cxGrid", {"商品编号|记录数：", "商品名称", "单位", "规格型号", "~颜色", "库存数"}},
    {"cxGrid1", {"商品编号|记录数：", "商品名称", "单位", "规格型号", "~颜色", "库存数量", "盘点数量"}},
};

const TGridCase kIssuePickerGrids[] = {
    {"cxGrid", {"商品编号|记录数", "商品名称", "单位", "规格型号", "~颜色", "$单价", "库存数"}},
    {"cxGrid1", {"商品名称|记录数：", "单位", "$单价", "数量", "$总金额", "备注"}},
};

// The colour stands last in the goods grid here, so the order cannot be copied from the other
// pickers.
const TGridCase kDeptReturnPickerGrids[] = {
    {"cxGrid", {"商品编号|记录数", "商品名称", "经办人", "单位", "规格型号", "领用数", "退回数", "单据号", "~颜色"}},
    {"cxGrid1", {"商品名称|记录数：", "单位", "$单价", "数量", "$总金额", "备注"}},
};

// The department issue's kit picker: the kits' cost, never their sale price.
const TGridCase kKitPickerGrids[] = {
    {"cxGrid", {"商品编号|记录数：", "商品名称", "单位", "规格型号", "颜色", "$成本价"}},
    {"cxGrid1", {"配料编号|记录数：", "配料名称", "单位", "规格型号", "数量", "当前库存"}},
};

// One window to open and everything expected of it. The grids are held as a pointer with a count
// because the tables differ in length, and the pointer does not own them.
struct TWindowCase {
    const char* form;
    const char* context; // DocContext of a picker; empty: a document window
    const TGridCase* grids;
    size_t gridCount;
    QStringList words;     // %1 …
    // Compared with whole texts of the window, so "单价" listed here does not forbid "核算单价".
    QStringList neverShown; // whatever the switches
    const char* editMode = ""; // EditMode of a picker opened in a mode
};

// Takes the length from the array type, so a table can gain or lose rows without a number to keep
// in step. A plain pointer would not compile here.
template <size_t N> constexpr size_t Count(const TGridCase (&)[N]) { return N; }

// A window may appear more than once: TF_Scrk_Add is opened for "scrk" and for "sctk" and must
// show the same grids in both. The words are matched by position, the first to %1, so a word that
// does not apply is passed as an empty string and not left out of the middle.
const TWindowCase kWindows[] = {
    {"TF_Scrk", "", kScGrids, Count(kScGrids), {"生产日期", "生产部门", "生产数量", "生产成本", ""}, {"总金额", "单据类型"}},
    {"TF_Sctk", "", kScGrids, Count(kScGrids), {"返工日期", "返工部门", "返工数量", "返工成本", "单据类型"},
     {"总金额", "生产日期", "生产部门", "生产数量"}},
    {"TF_Kcdb", "", kTransferGrids, Count(kTransferGrids), {}, {"总成本"}},
    {"TF_Bsby", "", kLossGrids, Count(kLossGrids), {"报损"}, {"总成本"}},
    {"TF_Kcpd", "", kCountGrids, Count(kCountGrids), {}, {}},
    {"TF_Bmly", "", kDeptGrids, Count(kDeptGrids), {"开单日期", "领用日期", "领用单位", "领用部门", "领用数量"}, {}},
    {"TF_Bmth", "", kDeptGrids, Count(kDeptGrids), {"退回日期", "退回日期", "退回单位", "退回部门", "退回数量"},
     {"领用部门"}},
    {"TF_Bsby_Add", "bsby", kLossPickerGrids, Count(kLossPickerGrids), {}, {}},
    {"TF_Kcpd_Add", "kcpd", kCountPickerGrids, Count(kCountPickerGrids), {}, {}},
    {"TF_Bmly_Add", "bmly", kIssuePickerGrids, Count(kIssuePickerGrids), {}, {}},
    {"TF_Bmth_Add", "bmth", kDeptReturnPickerGrids, Count(kDeptReturnPickerGrids), {}, {}},
    {"TF_Scrk_Add", "scrk", kScPickerGrids, Count(kScPickerGrids), {}, {"单价", "售价", "商品数：", "商品数:"}},
    {"TF_Scrk_Add", "sctk", kScPickerGrids, Count(kScPickerGrids), {}, {"单价", "售价", "商品数：", "商品数:"}},
    {"TF_Spxs_Clsele", "", kKitPickerGrids, Count(kKitPickerGrids), {}, {"预设售价"}, "bmly"},
};

// Each grid shows its columns in order; without the switches the costs,
// colours and notes are gone, and no cost caption shows anywhere.
TEST_F(TStockCaptionsTest, EachGridShowsItsKindsColumnsInOrder)
{
    // Captions that may appear nowhere in a window once the switches are off, whether in a grid or
    // elsewhere among its texts.
    const QStringList costs{"单价", "成本价", "总成本", "生产成本", "返工成本", "总金额"};
    for (const bool all : {true, false})
        for (const TWindowCase& w : kWindows) {
            // Switches, context and mode are all in place before the window is fetched and
            // activated, so that it comes up in the state under test.
            Show(all);
            Comm::DocContext = QString::fromUtf8(w.context);
            Comm::EditMode = QString::fromUtf8(w.editMode);
            QWidget* form = FormByClass(QString::fromUtf8(w.form));
            ASSERT_NE(form, nullptr) << w.form;
            ActivateForm(*form);
            for (size_t i = 0; i < w.gridCount; ++i) {
                const TGridCase& g = w.grids[i];
                const auto* grid = form->findChild<TDataGrid*>(QString::fromUtf8(g.grid));
                ASSERT_NE(grid, nullptr) << w.form << " " << g.grid;
                QStringList expected;
                // Taken by value, since the steps below rewrite the caption while the table is
                // const and is read again in the second pass.
                for (QString c : g.columns) {
                    // QString("%%1").arg(4) gives "%4", so the fourth word replaces that
                    // placeholder and "$%4" turns into "$返工成本" for TF_Sctk. A window without words
                    // leaves its captions as they are.
                    for (int n = 0; n < w.words.size(); ++n)
                        c.replace(QString("%%1").arg(n + 1), w.words[n]);
                    // The mark is remembered before it is cut off, because the decision below
                    // still needs it.
                    const bool switched = c.startsWith('$') || c.startsWith('~') || c.startsWith('#');
                    if (switched)
                        c.remove(0, 1);
                    // An empty word leaves an empty caption, or just "|" and the footer in a first
                    // column, and neither is expected. With the switches off, cxGrid of the
                    // TF_Scrk_Add picker comes down to "商品编号|记录数", "商品名称", "单位", "规格型号" and "库存数".
                    if (!c.isEmpty() && !c.startsWith('|') && (all || !switched))
                        expected << c;
                }
                // Joined into one string, so that a missing, extra or misplaced column fails alike
                // and the message shows both lists in full.
                EXPECT_EQ(Shown(*grid).join(',').toStdString(), expected.join(',').toStdString()) << w.form << " " << w.context << " " << g.grid << " all " << all;
            }
            if (!all) {
                // The context is part of the file name because TF_Scrk_Add is shot twice; without
                // it the second picture would replace the first.
                form->resize(1024, 768);
                EXPECT_TRUE(SaveScreenshot(*form, ShotDir("stock") + "nocost-" + w.form + w.context + ".png"));
            }
            const QStringList texts = WindowTexts(*form);
            // With the switches off the cost captions join the window's own list. This search
            // covers the texts WindowTexts collects, so it also catches a cost caption outside the
            // grids listed above.
            for (const QString& never : all ? w.neverShown : w.neverShown + costs)
                EXPECT_FALSE(texts.contains(never)) << w.form << " " << w.context << " " << never.toStdString()
                                                    << " all " << all;
            // Both are global and would otherwise carry over into whatever opens next.
            Comm::DocContext.clear();
            Comm::EditMode.clear();
        }
}

// Closing a picker that still holds staged goods asks its kind's question;
// No discards them.
TEST_F(TStockCaptionsTest, EachPickerAsksItsQuestionWhenClosedWithStagedGoods)
{
    // The staged lines below refer to this code.
    AddGoods("G");
    const struct {
        const char *window, *picker, *context, *question;
    } cases[] = {
        {"TF_Kcdb", "TF_Kcdb_Add", "kcdb", "所选商品还未保存，是否保存？"},
        {"TF_Bsby", "TF_Bsby_Add", "bsby", "所选商品还未保存，是否保存？"},
        {"TF_Kcpd", "TF_Kcpd_Add", "kcpd", "当前单据还未保存，是否保存？"},
        {"TF_Bmly", "TF_Bmly_Add", "bmly", "当前单据还未保存，是否保存？"},
        {"TF_Bmth", "TF_Bmth_Add", "bmth", "当前单据还未保存，是否保存？"},
        {"TF_Scrk", "TF_Scrk_Add", "scrk", "当前单据还未保存，是否保存？"},
        {"TF_Sctk", "TF_Scrk_Add", "sctk", "当前单据还未保存，是否保存？"},
    };
    for (const auto& c : cases) {
        ActivateForm(*FormByClass(QString::fromUtf8(c.window)));
        Comm::DocContext = QString::fromUtf8(c.context);
        // The cast is unchecked, so a picker added to the cases must derive from TStockPicker.
        auto* picker = static_cast<TStockPicker*>(FormByClass(QString::fromUtf8(c.picker)));
        ActivateForm(*picker);
        // Staged under the current operator's name, one piece at price zero, directly in the table
        // and not through the picker's own controls.
        ExecSqlText("insert into jxc_tempspxf (g_sn,ts_sl,ts_dj,ts_zje,a_name) values ('G',1,0,0,?)", {Comm::OperatorName});
        // Called after the insert, since the row was written behind the picker's back.
        picker->OpenStaged();
        // The answer has to be waiting before FormCloseQuery puts the question. No still lets the
        // picker close, hence the expected true.
        prompt->Answer(TAnswer::No);
        EXPECT_TRUE(picker->FormCloseQuery()) << c.picker;
        EXPECT_EQ(prompt->LastText(), QString::fromUtf8(c.question)) << c.picker << " " << c.context;
        // Counts the rows of every operator, and an empty table is also what the next case starts
        // from.
        EXPECT_EQ(Num("select count(*) from jxc_tempspxf"), 0) << c.picker;
        Comm::DocContext.clear();
    }
}

} // namespace
