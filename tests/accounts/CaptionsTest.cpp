/*
 * Checks what the receivables, payables and period close windows show, and the rules behind their
 * approve button, price columns and layout menu. The kCases table holds the expected texts of each
 * window, built mostly by helpers that take the party and the money words, so the customer and
 * supplier twins are held to one layout. CaptionsTest runs once per row: it opens the window by
 * name, gathers its texts and compares them. The edit mode and the picked party are globals in
 * Comm, so they are set before a dialog opens, and the mode is cleared afterwards.
 */
#include "AccountsFixture.h"
#include "ShotDir.h"
#include "WindowTestHelpers.h"
#include "accounts/TF_Nzjs.h"
#include "accounts/TF_Yfkdj.h"
#include "accounts/TF_Yfkfk.h"
#include "accounts/TF_Yfkgl.h"
#include "accounts/TF_Yskdj.h"
#include "accounts/TF_Yskgl.h"
#include "accounts/TF_Ysksk.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/Screenshot.h"
#include <QDate>
#include <QLatin1String>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>
#include <functional>
#include <ostream>

namespace {

// What one window or dialog of the receivables and payables shows: its title,
// texts that must show anywhere in it, the visible captions of each named grid
// in order, and texts that must not show; a document dialog also its title
// when it modifies a document of its kind.
struct TCaptionCase {
    // Key into the openers of OpenNamed and also the test's name, so it must be unique and keep to
    // letters, digits and underscores. A dialog with a modiTitle must end in _Sele, as its list
    // window is found by cutting that off.
    QString window;
    QString title;
    QStringList shown;
    // Compared as whole lists, so an extra, missing or moved column fails; empty for the dialogs,
    // which then skip the grid check.
    QList<QPair<QString, QStringList>> columns;
    QStringList absent;
    // Used only together with modiTitle, to save a document of the dialog's kind; both default to
    // empty so that other rows can leave them out.
    QString prefix = {};
    QString modiTitle = {};
};

// The test run names a case by its window rather than by its bytes.
void PrintTo(const TCaptionCase& c, std::ostream* out) { *out << c.window.toStdString(); }

QStringList VisibleCaptions(const TDataGrid& grid)
{
    QStringList captions;
    for (const TGridColumn& c : grid.Columns())
        if (grid.ColumnVisible(c.field))
            captions << c.caption;
    return captions;
}

// Must stay above kCases: both are initialised at start-up in the order they are defined, and the
// helpers that fill kCases read this list.
const QStringList kDatePresets{"今天(&T)", "昨天(&U)", "前天(&V)", "最近七天(&W)", "最近一月(&X)", "本月(&Y)", "上月(&Z)",
                               "所有时间(&A)"};

// The list window of a document kind: buttons, filter bar, presets, the list's menu and the party picker.
QStringList ListTexts(const QString& party)
{
    // Texts are matched whole, not as parts, so the button 增加 and the menu entry 增加(&W) each need
    // an entry.
    return QStringList{"退出", "打印", "导出", "增加", "修改", "删除", "审核全部", "查看单据", "查询日期：", "至",
                       party + "名称：", "单据号/备注：", "查询(F2)", "回车键开始查询", "记录数：", "增加(&W)",
                       "修改(&X)", "删除(&Y)", "审核(&Z)", "编号", "联系人", "联系电话", "联系地址", "确定(F5)",
                       "退出(Esc)"}
        + kDatePresets;
}

// The amounts go between party and approval: one amount makes eight columns, the three of a
// collection or payment make ten.
QStringList ListColumns(const QString& party, const QStringList& amounts)
{
    return QStringList{"单据编号", "开单日期", party + "名称"} + amounts + QStringList{"审核", "经办人", "操作员", "备注"};
}

// A collection has 应收金额： for the debt and 收款金额： for the money received. When the kind is the debt
// itself, both labels come out as 应收金额： and the text is simply looked up twice.
QStringList DialogTexts(const QString& party, const QString& owed, const QString& amount)
{
    return {party + "信息", "单据编号：", "开单日期：", party + "名称：", owed + "金额：", "经办人：", amount + "：",
            "元", "备注：", "保存后打印", "确定(F5)", "退出(Esc)"};
}

QStringList OverviewTexts(const QString& party, const QString& owed, const QString& note)
{
    return QStringList{"查看单据", "打印", "导出", "重新计算", "退出", "经办人：", "所有" + party,
                       "期末" + owed + "为零的" + party + "不显示", note, "查询日期：", "至", party + "名称：",
                       "单据号/备注：", "查询(F2)", "明细表", "汇总表", "单据详细信息：", "记录数：", "定义列表布局(&B)",
                       "确定(F5)", "退出(Esc)"}
        + kDatePresets;
}

// The detail, summary and goods line grids, in that order. 单价 and 总金额 are expected here, so these
// rows hold only while the price rights are on.
QList<QPair<QString, QStringList>> OverviewColumns(const QString& party, const QString& owed, const QString& settled,
                                                   const QString& settleWay)
{
    return {{"cxGrid1",
             {party + "编号", party + "名称", "单据号", "开单日期", settleWay, "单据类型", "期初" + owed, "本期" + owed,
              "本期" + settled, "期末" + owed, "经办人", "备注"}},
            {"cxGrid2", {party + "编号", party + "名称", "期初" + owed, "本期" + owed, "本期" + settled, "期末" + owed}},
            {"cxGrid3",
             {"商品编号", "商品名称", "规格型号", "颜色", "单位", "打折率", "数量", "单价", "总金额", "操作员"}}};
}

QStringList RecalcTexts(const QString& party, const QString& owed, const QString& settled)
{
    // Both words go in with one arg call, which replaces every %1 and %2 in a single pass. The
    // line breaks belong to the text and must match too.
    const QString text = QString("通常情况下不需要重新计算%1款，由于未知原因出现期末%1金\n额与期初%1、本期%1、本期%2之间的"
                                 "计算值不一致时，可以\n使用本功能重新计算期末%1金额。\n此功能只用于期末%1金额与期初%1、"
                                 "本期%1、本期%2之间\n的计算值不一致的情况。")
                             .arg(owed, settled);
    return {party + "名称：", "所有" + party, "开始计算日期：", "重新计算" + owed + "款说明", "说明：", text,
            "确定(F5)", "退出(Esc)"};
}

// The absent lists name words of the other party or of a sibling kind, such as 收款金额： in the
// payment dialog, to catch wording carried over between similar windows.
const QList<TCaptionCase> kCases{
    {"TF_Yskdj", "应收款登记", ListTexts("客户"), {{"cxGrid1", ListColumns("客户", {"应收金额"})}},
     {"复制单据号(&Z)", "数据过滤", "定义列表布局(&B)", "抹零金额", "收款方式"}},
    {"TF_Yfkdj", "应付款登记", ListTexts("供货商"), {{"cxGrid1", ListColumns("供货商", {"应付金额"})}},
     {"复制单据号(&Z)", "数据过滤", "定义列表布局(&B)", "抹零金额", "付款方式", "客户名称："}},
    {"TF_Ysksk", "收款登记", ListTexts("客户"),
     {{"cxGrid1", ListColumns("客户", {"收款金额", "抹零金额", "收款方式"})}},
     {"复制单据号(&Z)", "数据过滤", "定义列表布局(&B)", "应收金额"}},
    {"TF_Yfkfk", "付款登记", ListTexts("供货商"),
     {{"cxGrid1", ListColumns("供货商", {"付款金额", "抹零金额", "付款方式"})}},
     {"复制单据号(&Z)", "数据过滤", "定义列表布局(&B)", "应付金额"}},
    {"TF_Yskdj_Sele", "增加应收款", DialogTexts("客户", "应收", "应收金额"), {}, {"抹零金额："}, "YS", "修改应收款"},
    {"TF_Yfkdj_Sele", "增加应付款", DialogTexts("供货商", "应付", "应付金额"), {}, {"抹零金额：", "客户信息"}, "YF", "修改应付款"},
    {"TF_Ysksk_Sele", "增加收款", DialogTexts("客户", "应收", "收款金额") << "抹零金额：", {}, {"付款金额："}, "SK", "修改收款"},
    {"TF_Yfkfk_Sele", "增加付款", DialogTexts("供货商", "应付", "付款金额") << "抹零金额：", {}, {"收款金额："}, "FK", "修改付款"},
    {"TF_Yskgl", "应收款管理", OverviewTexts("客户", "应收", "说明：期末应收为负数表示该客户在我方存有货品的预付款。"),
     OverviewColumns("客户", "应收", "已收", "收款方式"), {"复制单据号(&Z)", "数据过滤", "供货商名称："}},
    {"TF_Yfkgl", "应付款管理", OverviewTexts("供货商", "应付", "说明：期末应付为负数表示我方在该供货商那里有预存款。"),
     OverviewColumns("供货商", "应付", "已付", "付款方式"), {"复制单据号(&Z)", "数据过滤", "客户名称："}},
    {"TF_Yskgl_Js", "重新计算应收款", RecalcTexts("客户", "应收", "已收"), {}, {"供货商名称："}},
    {"TF_Yfkgl_Js", "重新计算应付款", RecalcTexts("供货商", "应付", "已付"), {}, {"客户名称："}},
    {"TF_Nzjs", "数据结算",
     {"确定结算", "导出", "退出",
      "数据结算前一定要备份数据库。结算日期(含)及之前的数据将被删除。\n数据结算将结算年份及之前的所有营业数据合并成一条"
      "综合数据，并删除营业数据；结算后不能再查询该年及之前的营业数据。\n进行数据结算可以提高系统运行速度。所有的应收应付款"
      "（不分日期）将被删除，结算日期以单据的审核日期为准。",
      "提示：结算时需要较长时间，请耐心等待。", "结算日期：", "提示：",
      "注：库存盘点项的数量为盘点数量，金额为库存数量。", "记录数："},
     {{"cxGrid1", {"结算日期", "年份", "结算项目", "单据数", "数量", "金额"}}},
     {}},
};

class CaptionsTest : public TAccountsFixture, public ::testing::WithParamInterface<TCaptionCase> {
protected:
    // Opens the window as its opener does; a recalculation from its overview.
    QWidget& OpenNamed(const QString& name)
    {
        // Each lambda spells out its return type, since a deduced one would drop the reference and
        // try to copy a QWidget. The recalculation dialogs need their overview opened first.
        const std::map<QString, std::function<QWidget&()>> openers{
            {"TF_Yskdj", [this]() -> QWidget& { return Open(F_Yskdj); }},
            {"TF_Yfkdj", [this]() -> QWidget& { return Open(F_Yfkdj); }},
            {"TF_Ysksk", [this]() -> QWidget& { return Open(F_Ysksk); }},
            {"TF_Yfkfk", [this]() -> QWidget& { return Open(F_Yfkfk); }},
            {"TF_Yskdj_Sele", [this]() -> QWidget& { return Open(F_Yskdj_Sele); }},
            {"TF_Yfkdj_Sele", [this]() -> QWidget& { return Open(F_Yfkdj_Sele); }},
            {"TF_Ysksk_Sele", [this]() -> QWidget& { return Open(F_Ysksk_Sele); }},
            {"TF_Yfkfk_Sele", [this]() -> QWidget& { return Open(F_Yfkfk_Sele); }},
            {"TF_Yskgl", [this]() -> QWidget& { return Open(F_Yskgl); }},
            {"TF_Yfkgl", [this]() -> QWidget& { return Open(F_Yfkgl); }},
            {"TF_Yskgl_Js", [this]() -> QWidget& { Open(F_Yskgl); return Open(F_Yskgl_Js); }},
            {"TF_Yfkgl_Js", [this]() -> QWidget& { Open(F_Yfkgl); return Open(F_Yfkgl_Js); }},
            {"TF_Nzjs", [this]() -> QWidget& { return Open(F_Nzjs); }}};
        // at() throws for an unlisted name, so a row added to kCases without an opener fails
        // instead of being skipped.
        return openers.at(name)();
    }
};

class AccountsRulesTest : public TAccountsFixture {};

TEST_P(CaptionsTest, ShowsItsOwnTextsAndNoOthers)
{
    const TCaptionCase& c = GetParam();
    // A dialog adds for the party picked.
    Comm::CurrentCustomerSn = kCustomer;
    Comm::CurrentSupplierSn = kSupplier;
    Comm::EditMode = "add";
    QWidget& w = OpenNamed(c.window);
    // Cleared at once so that the mode does not leak into windows opened later.
    Comm::EditMode.clear();
    EXPECT_EQ(w.windowTitle(), c.title);
    const QStringList texts = WindowTexts(w);
    for (const QString& text : c.shown)
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    for (const QString& text : c.absent)
        EXPECT_FALSE(texts.contains(text)) << text.toStdString();
    // The date pickers' calendars speak Chinese too.
    for (int month = 1; month <= 12; ++month)
        EXPECT_FALSE(texts.contains(QLocale(QLocale::English).standaloneMonthName(month))) << month;
    for (const auto& [grid, captions] : c.columns) {
        const TDataGrid* g = w.findChild<TDataGrid*>(grid);
        ASSERT_TRUE(g) << grid.toStdString();
        EXPECT_EQ(VisibleCaptions(*g), captions) << grid.toStdString();
    }
    // The title must follow the mode on reopening too: Open reuses the instance created above,
    // this time in modi mode.
    if (!c.modiTitle.isEmpty()) {
        Save(c.prefix, QDate::currentDate().toString("yyyy-MM-dd"), 10);
        // TF_Yskdj_Sele loses its last five characters and names the list TF_Yskdj, which is
        // opened after the save so that it can hold the new document.
        OpenNamed(c.window.chopped(QString("_Sele").size()));
        Comm::EditMode = "modi";
        EXPECT_EQ(OpenNamed(c.window).windowTitle(), c.modiTitle);
        Comm::EditMode.clear();
    }
    ExpectNoPromptProblems();
}

// Approval and withdrawal follow each kind's own right, and no other one.
TEST_F(AccountsRulesTest, EachKindIsApprovedUnderItsOwnRight)
{
    // Each window with the one-based place of its right in the role's wlzk string.
    const QList<std::pair<std::function<TPartyDocWindow&()>, int>> kinds{
        {[this]() -> TPartyDocWindow& { return Open(F_Yskdj); }, 7},
        {[this]() -> TPartyDocWindow& { return Open(F_Ysksk); }, 8},
        {[this]() -> TPartyDocWindow& { return Open(F_Yfkdj); }, 9},
        {[this]() -> TPartyDocWindow& { return Open(F_Yfkfk); }, 10}};
    for (const auto& [open, right] : kinds) {
        for (const bool granted : {true, false}) {
            // For right 7 this is 0000001000 when granted and 1111110111 when withheld. The first
            // shows that the right is enough alone, the second that the nine others together do
            // not replace it.
            QString rights(10, granted ? '0' : '1');
            rights[right - 1] = granted ? '1' : '0';
            ExecSqlText("update jxc_role set wlzk=? where r_sn='100001'", {rights});
            TPartyDocWindow& w = open();
            EXPECT_EQ(w.btn_Check->isEnabled(), granted) << right << rights.toStdString();
            // Closed so that the next open() activates the window afresh under the rights written
            // just before it.
            w.reject();
        }
    }
    ExpectNoPromptProblems();
}

// The document lines of the overviews carry purchase prices (payables) or
// sale prices (receivables): each shows them only to whoever may see them.
TEST_F(AccountsRulesTest, TheOverviewsLinesShowPricesUnderTheirRight)
{
    const QStringList lines{"商品编号", "商品名称", "规格型号", "颜色", "单位", "打折率", "数量"};
    const QStringList priced = lines + QStringList{"单价", "总金额"};
    // All four mixes are tried, so that each overview is seen to follow its own flag: with cost on
    // and sale off, payables show prices and receivables do not.
    for (const bool cost : {true, false})
        for (const bool sale : {true, false}) {
            Comm::ShowCostPrice = cost;
            Comm::ShowSalePrice = sale;
            const std::pair<QWidget*, bool> overviews[] = {{&Open(F_Yfkgl), cost}, {&Open(F_Yskgl), sale}};
            for (const auto& [w, right] : overviews) {
                const auto* grid = w->findChild<TDataGrid*>("cxGrid3");
                ASSERT_TRUE(grid);
                EXPECT_EQ(VisibleCaptions(*grid), (right ? priced : lines) + QStringList{"操作员"})
                    << w->objectName().toStdString() << " cost " << cost << " sale " << sale;
                if (!right)
                    EXPECT_TRUE(SaveScreenshot(*w, ShotDir("accounts") + w->objectName() + "_noprice.png"));
            }
        }
    ExpectNoPromptProblems();
}

// The overview's layout menu opens on an empty detail grid as well.
TEST_F(AccountsRulesTest, TheOverviewMenuOpensOnAnEmptyList)
{
    TF_Yskgl& w = Open(F_Yskgl);
    ASSERT_TRUE(w.Query().IsEmpty());
    emit w.grid->ContextMenuRequested(w.mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(w.popup->isVisible());
    w.popup->hide();
    // isVisibleTo asks whether the box would show if the window did, so the window need not be on
    // screen.
    EXPECT_FALSE(w.chkAll->isVisibleTo(&w)) << "所有客户 shows in the summary only";
    w.rHzb->click();
    EXPECT_TRUE(w.chkAll->isVisibleTo(&w));
    ExpectNoPromptProblems();
}

INSTANTIATE_TEST_SUITE_P(AccountsWindows, CaptionsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TCaptionCase>& info) {
                             // Gives names such as
                             // AccountsWindows/CaptionsTest.ShowsItsOwnTextsAndNoOthers/TF_Yskdj,
                             // so a single window can be run by filter.
                             return info.param.window.toStdString();
                         });

} // namespace
