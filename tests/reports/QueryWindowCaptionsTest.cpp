/*
 * Opens the report windows by class name and compares their titles, texts, menu entries, grid
 * columns and price buttons with a table of expected captions. A one-character mark in front of an
 * expected column or button states which right or setting it depends on, so one table row serves
 * for every combination of rights. The test walks the combinations in an outer loop and the table
 * in an inner one; each pass sets the rights and settings first, then fetches and activates the
 * windows, then gathers their texts. Columns are compared as complete ordered lists, loose texts
 * only for presence, absence or relative order.
 */
#include "ReportsFixture.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/Comm.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "reports/ReportsForms.h"
#include <QComboBox>
#include <QPushButton>
#include <vector>

namespace {

// Adds nothing to the base fixture; the name of its own groups the test under this suite.
class QueryWindowCaptionsTest : public TReportsFixture {};

// A grid's visible columns in order, marked as TShowing says.
struct TGridCaptions {
    // Object name by which findChild looks the grid up, so renaming the widget breaks the row.
    const char* grid;
    // The complete list: a visible column left out here fails the test just as a missing one does.
    // A mark stands before the band, as in "%出库/单价", which is compared as "出库/单价".
    QStringList columns;
};

// What one window is expected to show. The texts hold for all rights alike; only the grid columns
// and price buttons carry marks.
struct TCaptionCase {
    // Class name handed to FormByClass; it also leads the failure messages, so a failing row can
    // be found by it.
    const char* form;
    const char* title;
    // Compared as whole strings: "查询" is not satisfied by a text "查询(F2)", and a menu entry needs
    // its "(&Z)" part.
    QStringList shown;       // anywhere in the window
    // Other texts may stand between these, so an entry added to a menu does not break the row,
    // while swapping two listed ones does.
    QStringList inOrder;     // menu items, in this order
    std::vector<TGridCaptions> grids;
    // Mostly captions that a similar window has and this one must lack: "商品类别：" is shown by
    // TF_Rktj and barred from TF_Rkthtj.
    QStringList never;       // nowhere in the window
    // Object names, not captions, each with its mark in front: "$btn_Prin" looks up "btn_Prin" and
    // expects it enabled under the cost right.
    QStringList priceButtons; // marked with the rights they need
};

// Texts shared by the rows that start from this list; a window lacking even one of them, such as
// TF_Djcx, spells out its own list instead.
const QStringList kFrame{"查看单据", "打印", "数据过滤", "导出", "退出", "查询时间：", "至", "查询(F2)", "确定(F5)", "退出(Esc)", "复制单据号(&Z)"};
// Rows put this in front of their own entries, so the date presets have to come before the
// document kinds in the window's texts.
const QStringList kPresets{"今天(&T)", "昨天(&U)", "前天(&V)", "最近七天(&W)", "最近一月(&X)", "本月(&Y)", "上月(&Z)", "所有时间(&A)"};
// The whole column list of the picker grid cxGridGhs in the supplier windows; it differs from the
// customer list only in the name column.
const QStringList kSuppliers{"编号", "供货商名称", "联系人", "联系电话", "联系地址"};
const QStringList kCustomers{"编号", "客户名称", "联系人", "联系电话", "联系地址"};
// No caption of a cost shows without the price rights.
const QStringList kCosts{"成本价", "成本额", "总成本", "成本均价", "上次进价", "销售成本", "商品均价", "库存总值", "成本", "毛利"};

// Lets a row extend a shared list with plain UTF-8 literals. The left list is copied, so kFrame
// and kPresets stay unchanged for the next row. The rows name std::initializer_list explicitly
// because C++ does not accept a bare braced list as an operand of +.
QStringList operator+(const QStringList& a, std::initializer_list<const char*> b)
{
    // A copy, since the left operand is a shared constant.
    QStringList out = a;
    for (const char* s : b)
        out << QString::fromUtf8(s);
    return out;
}

// Built from the lists above, which therefore have to stay defined before it: within one source
// file such objects are initialised in order of definition. An empty grids or priceButtons list
// means nothing is checked there, not that the window has none.
const TCaptionCase kCases[] = {
    {"TF_Kccx", "当前库存查询",
     {"库存变动情况", "历史库存查询", "仓库：", "商品类别：", "商品编号名称或规格：", "查询(F2)", "不显示库存为零的商品",
      "显示禁用商品", "修改均价", "库存核对", "查看明细", "导出", "打印", "退出", "红色代表当前库存小于最低库存",
      "截止时间：", "商品名称或编号：", "确定", "合计：", "记录数：", "所有仓库"},
     {"修改成本均价(&W)", "查看该商品变动情况(&X)", "复制商品名称(&Y)", "复制商品编号(&Z)", "导出为Excel(&E)", "定义列表布局(&B)"},
     {{"cxGrid1", {"商品编号", "商品名称", "商品类别", "当前库存", "销售总数", "$上次进价", "$成本均价", "%预设售价",
                   "%售价总值", "$库存总值", "单位", "规格型号", "#颜色", "#所在货架", "禁用", "#生产厂商", "备注"}},
      {"cxGrid2", {"商品编号", "商品名称", "商品类别", "单位", "规格型号", "#颜色", "#所在货架", "$商品均价", "库存数量",
                   "$库存总值"}}},
     {},
     {"$btn_Xgjj", "&btn_Prin"}},
    {"TF_kccx_Hd", "库存核对",
     {"说明：", "下表中列出的是库存数量与进销存统计表中的结存数量不符的信息。",
      "出现库存数量不符的信息时，可以通过重新计算功能，重新计算进销存统计表的结存数量。",
      "重新计算后库存数量仍然不符时，可以使用库存同步功能进行库存调整。", "请输入商品名称或编号或规格颜色或仓库名称：",
      "当前仓库：", "重新计算", "库存同步", "导出", "退出", "查询(F2)", "记录数：", "所有仓库"},
     {},
     {{"cxGrid1", {"商品编号", "商品名称", "单位", "规格型号", "颜色", "所在仓库", "当前库存", "结存数量"}}},
     {},
     {}},
    {"TF_Kccx_Tb", "库存同步",
     {"选择数据同步方式：", "库存数据同步说明", "说明：", "3、库存同步会修改数据，并且不可恢复。同步前请做好备份。", "确定(F5)",
      "退出(Esc)"},
     {"用结存数量替换当前库存数量", "用当前库存数量替换结存数量"},
     {},
     {},
     {}},
    {"TF_Kccx_Jj", "修改当前库存均价",
     {"商品编号：", "商品名称：", "仓库名称：", "当前均价：", "(元)", "新均价：", "确定(F5)", "退出(Esc)"},
     {},
     {},
     {},
     {}},
    {"TF_Kcbj", "今日事件提醒",
     {"商品库存量报警", "我方收款提醒", "库存提醒：", "欠款提醒：", "输入商品相关信息进行查询：", "当前仓库：", "查询(F2)",
      "导出", "打印", "退出", "客户名称：", "回车键开始查询", "查询全部客户", "确定(F5)", "退出(Esc)", "商品合计：", "记录数：",
      "所有仓库", "0 条"},
     {"导出到Excel(&E)", "打印(&Z)"},
     {{"cxGrid3", {"商品编号", "商品名称", "单位", "规格型号", "颜色", "当前库存", "最低库存"}},
      {"cxGrid1", {"客户名称", "单据号", "开单日期", "欠款金额", "收款方式", "单据类型", "备注"}},
      {"cxGridGhs", kCustomers}},
     {},
     {}},
    {"TF_Djcx", "单据查询",
     {"说明：",
      "单据查询可以查询系统中的所有有关库存操作的单据，包括：\n采购进货单、采购退货单、销售单、销售退货单、库存调拨单、部门领用单、生产入库单等。",
      "查看单据", "退出", "输入单据号或备注信息进行查询：", "回车键开始查询", "查询日期：", "至", "查询(F2)", "单据合计：", "记录数："},
     kPresets,
     {{"cxGrid1", {"单据号", "开单日期", "单据类型", "供货商/客户", "仓库名称", "&应付金额", "&实付金额", "经办人", "备注"}},
      {"cxGrid2", {"商品编号", "商品名称", "单位", "规格型号", "颜色", "数量"}}},
     {"复制单据号(&Z)", "数据过滤"},
     {}},
    {"TF_Rktj", "入库统计表",
     kFrame + std::initializer_list<const char*>{"供货商/部门：", "商品信息：", "商品类别：", "确定", "记录数："},
     kPresets + std::initializer_list<const char*>{"所有单据(&X)", "采购入库单(&Y)", "生产入库单(&Z)"},
     {{"cxGrid1", {"单据号", "入库日期", "相关单位", "商品编号", "商品名称", "$单价", "数量", "$总金额", "单位", "规格型号",
                   "#颜色", "商品类别", "仓库名称", "#备注", "单据备注"}},
      {"cxGridGhs", kSuppliers}},
     {},
     {"$btn_Prin"}},
    {"TF_Rkthtj", "退货统计表",
     kFrame + std::initializer_list<const char*>{"供货商/部门：", "商品名称或编码：", "记录数："},
     kPresets + std::initializer_list<const char*>{"所有单据(&X)", "采购退单(&Y)", "次品返工单(&Z)"},
     {{"cxGrid1", {"单据号", "退货日期", "相关单位", "商品编号", "商品名称", "$单价", "数量", "$总金额", "单位", "规格型号",
                   "#颜色", "仓库名称", "#备注"}},
      {"cxGridGhs", kSuppliers}},
     {"商品类别："},
     {"$btn_Prin"}},
    {"TF_Cktj", "出库统计表",
     kFrame + std::initializer_list<const char*>{"客户/部门：", "商品信息：", "商品类别：", "经办人：", "记录数：", "所有经办人"},
     kPresets + std::initializer_list<const char*>{"所有单据(&X)", "销售出库单(&Y)", "部门领用单(&Z)"},
     {{"cxGrid1", {"单据号", "出库日期", "相关单位", "商品编号", "商品名称", "&单价", "数量", "&总金额", "单位", "规格型号",
                   "#颜色", "商品类别", "经办人", "仓库名称", "#产品产地", "客户地址", "所属地区", "#备注", "单据备注"}},
      {"cxGridGhs", kCustomers}},
     {},
     {"&btn_Prin"}},
    {"TF_Cktktj", "退库统计表",
     kFrame + std::initializer_list<const char*>{"客户/部门：", "商品名称或编码：", "记录数："},
     kPresets + std::initializer_list<const char*>{"所有单据(&X)", "顾客退货单(&Y)", "部门退回单(&Z)"},
     {{"cxGrid1", {"单据号", "退库日期", "相关单位", "商品编号", "商品名称", "&单价", "数量", "&总金额", "单位", "规格型号",
                   "#颜色", "仓库名称", "#备注"}},
      {"cxGridGhs", kCustomers}},
     {"经办人：", "商品类别："},
     {"&btn_Prin"}},
    {"TF_Shdzd", "收货对帐单",
     kFrame + std::initializer_list<const char*>{"供货商/部门：", "商品名称或编码：", "仓库：", "记录数：", "所有仓库"},
     kPresets + std::initializer_list<const char*>{"所有单据(&V)", "采购入库单(&W)", "采购退货单(&X)", "生产入库单(&Y)", "次品返工单(&Z)"},
     {{"cxGrid1", {"单据号", "开单日期", "相关单位", "商品编号", "商品名称", "单位", "规格型号", "$单价", "数量", "$总金额",
                   "#颜色", "仓库名称", "#备注"}},
      {"cxGridGhs", kSuppliers}},
     {},
     {"$btn_Prin"}},
    {"TF_Fhdzd", "发货对帐单",
     kFrame + std::initializer_list<const char*>{"客户/部门：", "商品名称或编码：", "仓库：", "商品类别：", "记录数：", "所有仓库"},
     kPresets + std::initializer_list<const char*>{"所有单据(&V)", "销售出库单(&W)", "顾客退货单(&X)", "部门领用单(&Y)", "部门退回单(&Z)"},
     {{"cxGrid1", {"单据号", "出库日期", "相关单位", "商品编号", "商品名称", "类别名称", "&单价", "数量", "&总金额", "单位",
                   "规格型号", "#颜色", "仓库名称", "#备注"}},
      {"cxGridGhs", kCustomers}},
     {},
     {"&btn_Prin"}},
    {"TF_Jxcmx", "进销存明细表",
     {"取消审核", "价格核对", "打印", "导出", "退出", "精确查询", "查看期初建账信息", "数量为0不显示", "查询日期：", "至",
      "商品类别：", "商品相关信息：", "仓库：", "查询(F2)", "记录数：", "复制单据号(&Z)", "所有仓库"},
     kPresets,
     {{"cxGrid1", {"商品信息/商品类别", "商品信息/单据号", "商品信息/开单日期", "商品信息/商品编号", "商品信息/商品名称",
                   "商品信息/单位", "商品信息/相关单位", "商品信息/规格型号", "商品信息/单据类型", "商品信息/仓库名称",
                   "上期/数量", "$上期/金额", "$入库/单价", "入库/数量", "$入库/金额", "%出库/单价", "出库/数量", "%出库/金额",
                   "结存/数量", "$结存/单价", "$结存/金额", "其他信息/审核人", "其他信息/审核日期", "其他信息/操作员",
                   "#其他信息/备注"}}},
     {},
     {"&btn_Prin"}},
    {"TF_Jxchz", "进销存汇总表",
     {"打印", "导出", "退出", "查询日期：", "至", "商品类别：", "商品相关信息：", "仓库：", "汇总(F2)", "统计本期", "记录数：", "所有仓库"},
     kPresets,
     {{"cxGrid1", {"商品信息/商品编号", "商品信息/商品名称", "商品信息/单位", "商品信息/规格型号", "商品信息/类别名称",
                   "上期结存/数量", "$上期结存/金额", "本期入库/数量", "$本期入库/金额", "本期出库/数量", "&本期出库/金额",
                   "期末存量/数量", "$期末存量/金额"}}},
     {"复制单据号(&Z)"},
     {"&btn_Prin"}},
    {"TF_Xsmltj", "销售毛利统计表",
     kFrame + std::initializer_list<const char*>{"单据表", "汇总表", "仓库：", "客户/部门：", "商品或客户地址：", "商品类别：", "记录数：", "所有仓库"},
     kPresets + std::initializer_list<const char*>{"所有单据(&X)", "销售出库单(&Y)", "顾客退货单(&Z)"},
     {{"cxGrid1", {"单据号", "客户名称", "商品编号", "商品名称", "商品类别", "数量", "$成本价", "$成本额", "%销售价", "%销售额",
                   "&毛利", "毛利率", "销售日期", "单位", "规格型号", "#颜色", "仓库名称", "客户地址", "#备注"}},
      {"cxGrid2", {"客户名称", "商品编号", "商品名称", "商品类别", "单位", "规格型号", "#颜色", "$销售成本", "销售数量",
                   "%销售额", "&毛利", "毛利率", "客户地址"}},
      {"cxGridGhs", kCustomers}},
     {},
     {"&btn_Prin"}},
    {"TF_Fhcb", "发货成本统计",
     kFrame + std::initializer_list<const char*>{"单据表", "汇总表", "客户/部门：", "商品名称或编码：", "商品类别：", "记录数："},
     kPresets + std::initializer_list<const char*>{"所有单据(&V)", "销售出库单(&W)", "顾客退货单(&X)", "部门领用单(&Y)", "部门退回单(&Z)"},
     {{"cxGrid1", {"单据号", "出库日期", "相关单位", "商品编号", "商品名称", "类别名称", "&单价", "&成本价", "数量", "&总金额",
                   "&总成本", "单位", "规格型号", "#颜色", "仓库名称", "#备注"}},
      {"cxGrid2", {"相关单位", "单位编号", "商品编号", "商品名称", "类别名称", "单位", "规格型号", "#颜色", "数量", "&成本"}},
      {"cxGridGhs", kCustomers}},
     {"仓库：", "经办人："},
     {"&btn_Prin"}},
    {"TF_Ywyxstj", "业务员销售统计",
     {"业务员销售明细", "业务员业绩统计", "销售单据表", "销售商品汇总", "销售商品明细", "查看单据", "查询", "导出", "打印",
      "退出", "查询日期：", "至", "业务员名称：", "商品相关信息：", "统计(F2)", "单据的详细信息：", "商品销售明细：",
      "各客户业务金额明细：", "记录数：", "业务员数量:", "客户合计：", "所有员工"},
     kPresets + std::initializer_list<const char*>{"导出为Excel(&E)"},
     {{"cxGrid1", {"单据号", "开单日期", "业务员", "仓库名称", "单据说明", "%应付金额", "%实付金额", "&毛利", "&毛利率(%)",
                   "操作员", "客户名称", "备注"}},
      {"cxGrid11", {"商品编号", "商品名称", "单位", "$成本价", "%单价", "数量", "$总成本", "%总金额", "规格型号"}},
      {"cxGrid2", {"商品名称", "单位", "销售数量", "%销售总金额", "&毛利", "库存数量", "规格型号", "颜色", "备注"}},
      {"cxGrid21", {"单据号", "开单日期", "单位", "$成本价", "%单价", "数量", "$总成本", "%总金额", "&毛利", "规格型号", "颜色",
                    "客户名称"}},
      {"cxGrid3", {"单据号", "销售日期", "商品编号", "商品名称", "单位", "$成本价", "%单价", "数量", "$总成本", "%总金额", "&毛利",
                   "&毛利率(%)", "规格型号", "客户名称"}},
      {"cxGrid4", {"业务员名称", "销售商品往来金额/销售金额", "销售商品往来金额/退货金额", "销售商品往来金额/合计金额",
                   "结账金额/已回收金额", "结账金额/未回收金额", "员工提成/提成比例", "员工提成/提成金额"}},
      {"cxGrid5", {"客户名称", "销售合计金额", "已回收金额", "未回收金额"}}},
     {},
     {"&btn_Prin", "&btn_Prin2"}},
    {"TF_Ywyxstj_Cx", "查询",
     {"客户名称：", "仓库名称：", "单据类型：", "确定(F5)", "退出(Esc)", "确定", "退出", "所有仓库"},
     {"所有单据", "销售单", "退货单", "付款单"},
     {{"cxGridGhs", {"客户编号", "客户名称"}}},
     {"联系人"},
     {}},
};

// The visible columns of a grid, each under its band where it has one.
QStringList Shown(const TDataGrid& grid)
{
    // Follows the order of Columns() and skips the hidden ones. A band of blanks counts as no
    // band, giving "数量" rather than " /数量"; a real one gives "上期/数量".
    QStringList out;
    for (const TGridColumn& c : grid.Columns())
        if (grid.ColumnVisible(c.field))
            out << (c.band.trimmed().isEmpty() ? c.caption : c.band + '/' + c.caption);
    return out;
}

// Whether the wanted texts stand in the list in this order (others between them).
bool InOrder(const QStringList& texts, const QStringList& wanted)
{
    // The index from which the next wanted text is searched. For texts a, b, c and wanted a, c it
    // goes 0, 1, 3 and the result is true; for wanted c, a it reaches 3 after c, and a is no
    // longer found.
    qsizetype at = 0;
    for (const QString& w : wanted) {
        at = texts.indexOf(w, at);
        // Has to come before the increment: a -1 raised to 0 would start the search over and
        // accept a wrong order.
        if (at < 0)
            return false;
        // Steps past the match, so a text wanted twice must also occur twice.
        ++at;
    }
    // Also reached for an empty wanted list, so rows without menu entries pass.
    return true;
}

// Whether a marked caption or button shows under the rights and settings.
// Marks: '$' the cost right, '%' the sale right, '&' both, '#' the window's
// setting (colour, line note, shelf, origin).
struct TShowing {
    // The order matters: the test fills these by position, as in TShowing{true, false, true} for
    // cost without sale.
    bool cost, sale, settings;
    bool Shows(const QString& marked) const
    {
        // An empty string is read as a blank and ends in the default, so unmarked and empty names
        // count as shown; front() must not be called on an empty string.
        switch (marked.isEmpty() ? u' ' : marked.front().unicode()) {
        case '$': return cost;
        case '%': return sale;
        case '&': return cost && sale;
        // Needs both rights, so with the cost right alone "$成本价" shows while "&毛利" does not.
        case '#': return settings;
        default: return true;
        }
    }
    static QString Unmarked(const QString& marked)
    {
        // Strips one leading mark at most and leaves later characters alone: "&毛利率(%)" becomes
        // "毛利率(%)". A caption that really began with one of the four characters would need a mark
        // in front of it.
        return !marked.isEmpty() && QStringLiteral("$%&#").contains(marked.front()) ? marked.mid(1) : marked;
    }
};

// Each window shows its captions, menus and columns; under each combination
// of the price rights (settings on with the cost right) the marked columns come
// and go, no cost caption shows without the cost right and the price buttons
// follow their rights.
TEST_F(QueryWindowCaptionsTest, EachWindowShowsItsTexts)
{
    RegisterReportsForms();
    // Settings follow the cost right in all four passes. So '$' and '#' columns are expected in
    // the first two, '%' columns in the first and third, and '&' columns in the first only.
    for (const TShowing on : {TShowing{true, true, true}, TShowing{true, false, true}, TShowing{false, true, false},
                              TShowing{false, false, false}}) {
        // Rights and settings are in place before any window of this pass is fetched and
        // activated.
        UsePriceRights(on.cost, on.sale);
        // Every pass writes all four settings, so none keeps its value from the pass before.
        Comm::Param_cs_ys = Comm::Param_cs_possk = Comm::Param_cs_huojia = Comm::Param_cs_chandi = on.settings ? "1" : "0";
        const std::string rights = std::string(" cost ") + (on.cost ? "1" : "0") + " sale " + (on.sale ? "1" : "0");
        for (const TCaptionCase& c : kCases) {
            QWidget* w = FormByClass(QString::fromUtf8(c.form));
            // Ends the whole test, because the pointer is used right below; the EXPECT checks only
            // record a failure and go on to the next text.
            ASSERT_NE(w, nullptr) << c.form;
            ActivateForm(*w);
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title)) << c.form;
            // Taken after activation, and afresh for each window and pass.
            QStringList texts = WindowTexts(*w);
            // Combo entries such as "所有仓库" are added behind the other texts, which counts for the
            // order check below.
            for (const QComboBox* combo : w->findChildren<QComboBox*>())
                for (int i = 0; i < combo->count(); ++i)
                    texts << combo->itemText(i);
            for (const QString& s : c.shown)
                EXPECT_TRUE(texts.contains(s)) << c.form << " lacks " << s.toStdString();
            EXPECT_TRUE(InOrder(texts, c.inOrder)) << c.form << ": " << texts.join('|').toStdString();
            // The cost captions are barred only while the cost right is off. Whole strings are
            // compared, so the barred "毛利" does not object to "毛利率", which 销售毛利统计表 shows under any
            // rights.
            for (const QString& s : on.cost ? c.never : c.never + kCosts)
                EXPECT_FALSE(texts.contains(s)) << c.form << " shows " << s.toStdString() << rights;
            for (const TGridCaptions& g : c.grids) {
                const auto* grid = w->findChild<TDataGrid*>(QString::fromUtf8(g.grid));
                ASSERT_NE(grid, nullptr) << c.form << " " << g.grid;
                QStringList expected;
                // Filters the marked list down to this pass and drops the marks, keeping the
                // order, so the comparison below covers presence, absence and sequence at once.
                for (const QString& col : g.columns)
                    if (on.Shows(col))
                        expected << TShowing::Unmarked(col);
                EXPECT_EQ(Shown(*grid), expected) << c.form << " " << g.grid << rights;
            }
            // A price button must exist under any rights; only its enabled state follows them.
            for (const QString& name : c.priceButtons) {
                const auto* button = w->findChild<QPushButton*>(TShowing::Unmarked(name));
                ASSERT_NE(button, nullptr) << c.form << " " << name.toStdString();
                EXPECT_EQ(button->isEnabled(), on.Shows(name)) << c.form << " " << name.toStdString() << rights;
            }
        }
    }
}

} // namespace
