/*
 * Describes department issues and returns to the shared document and stock window code as data:
 * tables, captions, grids, queries and column mappings. DeptBook holds what both documents share,
 * and MakeIssue and MakeReturn add what differs; DeptWindow and DeptGrids do the same for the
 * windows. A window description is built from its document description, which it fetches through
 * the accessor. Each of the four descriptions is built at the first call of its accessor and
 * handed out by constant reference from then on.
 */
#include "DeptKinds.h"
#include "datalayer/postings/StockPostings.h"
#include "documentwindow/DocumentColumns.h"

namespace {

// What issues and returns share: the tables, columns and the department.
TDocumentKind DeptBook()
{
    TDocumentKind k;
    // Issues and returns use the same two tables and the same columns, so nothing set here tells
    // them apart. That is left to ly_flag, set by the two makers below.
    k.header = QStringLiteral("jxc_bmlyd");
    k.lines = QStringLiteral("jxc_bmlysp");
    k.date = QStringLiteral("ly_rq");
    k.status = QStringLiteral("ly_status");
    k.checker = QStringLiteral("ly_checker");
    k.checkDate = QStringLiteral("ly_chkrq");
    k.note = QStringLiteral("ly_note");
    k.price = QStringLiteral("ly_dj");
    k.qty = QStringLiteral("ly_sl");
    k.amount = QStringLiteral("ly_zje");
    k.lineNote = QStringLiteral("t_ph");
    k.entryQuery = QStringLiteral("Q_Bmlysp");
    k.handlerDuty = QStringLiteral("u_xs");
    k.saveQuestionPending = QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的单据，"
                                           "可以在“待审核\r\n\r\n单据”面板中，进行修改及审核操作！");
    return k;
}

TDocumentKind MakeIssue()
{
    TDocumentKind k = DeptBook();
    k.prefix = QStringLiteral("LY");
    k.word = QStringLiteral("bmly");
    k.title = QStringLiteral("部门领用");
    k.ledgerFlag = QStringLiteral("ly");
    k.reportStem = QStringLiteral("bmly");
    k.callerKey = QStringLiteral("bmly");
    k.rights = {QStringLiteral("xsgl"), 6, 14, 0, 0, 0, {}};
    k.pendingLogPrefix = QStringLiteral("增加未审核部门领用单");
    k.deleteLogPrefix = QStringLiteral("删除部门领用单：");
    k.saveQuestionApprove = QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“部门领用查询”中取消审核！");
    // The mark of an issue header. The approval test in DeptBook.cpp looks for this value, so a
    // whole return or a write-off finds no issue if the two differ.
    k.headerConstants = {{QStringLiteral("ly_flag"), 1}};
    return k;
}

TDocumentKind MakeReturn()
{
    TDocumentKind k = DeptBook();
    k.prefix = QStringLiteral("LT");
    k.word = QStringLiteral("bmth");
    k.title = QStringLiteral("部门退回");
    k.ledgerFlag = QStringLiteral("lt");
    k.reportStem = QStringLiteral("bmth");
    k.callerKey = QStringLiteral("bmth");
    k.rights = {QStringLiteral("xsgl"), 8, 15, 0, 0, 0, {}};
    k.pendingLogPrefix = QStringLiteral("增加未审核部门退回单");
    k.deleteLogPrefix = QStringLiteral("删除部门退回单：");
    k.saveQuestionApprove = QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“部门退回查询”中取消审核！");
    // The mark of a return header. Return lines carry -1 too, both from the staged columns below
    // and from ReturnWholeIssue.
    k.headerConstants = {{QStringLiteral("ly_flag"), -1}};
    // ReturnWholeIssue stores a return's quantities and amounts as positive numbers, so the
    // direction is not in the lines and has to be given here.
    k.amountSign = -1;
    k.barcodeEntry = false;
    return k;
}

// The words of the lists that tell a return from an issue.
struct TDeptWords {
    // Filled by position in the calls of DeptGrids. All five are strings, so two swapped words
    // would still compile and only show as wrong captions.
    QString listDate;   // the pending list's date, "开单日期"
    QString date;       // "领用日期"
    QString unit;       // the summary's department, "领用单位"
    QString department; // "领用部门"
    QString qty;        // "领用数量"
};

// The grids of the department windows, column by column.
TStockGrids DeptGrids(const TDeptWords& w)
{
    // Names are bound by position, so their number and order must follow the members of
    // TStockColumns. A wrong number fails to compile; a wrong order among members of one type puts
    // columns in the wrong place unnoticed.
    const auto [code, name, unit, model, colour, price, warehouse, handler, operatorName, checker, checkDate] =
        TStockColumns{};
    // Columns that recur in several grids with the caller's words. rq, sl and zje are names in the
    // query results, not the table's ly_rq, ly_sl and ly_zje, so a query behind these grids has to
    // supply them under the short names.
    const TGridColumn cost = SumColumn("zje", "总成本", 80), date = Column(QStringLiteral("rq"), w.date, 85),
                      department = Column(QStringLiteral("de_name"), w.department, 90),
                      qty = SumColumn(QStringLiteral("sl"), w.qty, 70);
    TStockGrids g;
    g.entry = {CountColumn("g_sn", "商品编号", 90), Column("g_name", "商品名称", 180), unit, model, colour, price, qty,
               SumColumn("zje", "总成本", 90), Column("dnote", "备注", 150)};
    // Only this grid takes its date caption from listDate. For issues it reads 开单日期 where the
    // other lists say 领用日期; for returns both words are the same.
    g.pending = {CountColumn("gl_djh", "单据号", 120), Column(QStringLiteral("rq"), w.listDate, 85),
                 SumColumn("ly_zje", "总金额", 80), Column("de_name", "部门名称", 90), warehouse, handler, operatorName,
                 Column("dnote", "备注", 150)};
    g.pendingLines = {CountColumn("g_sn", "商品编号", 90), name, unit, model, colour, price, SumColumn("sl", "数量", 70),
                      SumColumn("zje", "总金额", 80), Column("dnote", "备注", 120)};
    g.documents = {CountColumn("gl_djh", "单据号", 120), date, SumColumn("ly_zje", "总成本", 80),
                   Column("de_name", "生产部门", 90), warehouse, handler, operatorName, Column("dnote", "备注", 100),
                   checker, checkDate};
    g.documentLines = {CountColumn("gl_djh", "单据号", 120), code, name, model, colour, unit, price, qty, cost,
                       Column("dnote", "备注", 120)};
    // The department comes first and carries the row count; its caption is the separate word for
    // the unit, not the one used for the department column elsewhere.
    g.summary = {CountColumn(QStringLiteral("de_name"), w.unit, 90), code, name, unit, model, colour,
                 SumColumn("sl", "总数量", 80), cost};
    // This grid and the detail below show lnote as the remark, where the lists above show dnote.
    // The two are different result columns and cannot be exchanged.
    g.summaryLines = {CountColumn("gl_djh", "单据号", 120), date, department, price, qty, cost, Column("ck_name", "仓库", 80),
                      handler, operatorName, checker, checkDate, Column("lnote", "备注", 120)};
    g.detail = {CountColumn("gl_djh", "单据号", 120), date, code, name, unit, model, colour, price, SumColumn("sl", "数量", 70),
                cost, department, Column("ck_name", "仓库", 80), handler, operatorName, checker, checkDate,
                Column("lnote", "备注", 120)};
    // The ts_ columns are the staged goods; stagedColumns in the window descriptions maps the same
    // names to the columns of the document lines. A name changed here has to change there too.
    g.pickerStaged = {CountColumn("g_name", "商品名称", 110), Column("dw_name", "单位", 40), Column("ts_dj", "单价", 60),
                      SumColumn("ts_sl", "数量", 60), SumColumn("ts_zje", "总金额", 70), Column("ts_note", "备注", 90)};
    return g;
}

// The goods lists' footer: "记录数" and the count.
TGridColumn PickerCode() { return CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80, QStringLiteral("记录数")); }

// What the windows of issues and returns share.
TStockWindowKind DeptWindow(const TDocumentKind& book, const TStockKind& posting)
{
    TStockWindowKind k = DepartmentWindowKind(book, posting, QStringLiteral("请选择领用部门！"));
    k.headerTotal = QStringLiteral("ly_zje");
    k.pendingHelp = QStringLiteral("说明：“待审核”的单据只有变成“已审核”状态后，才能使库存量等信息发生变化。"
                                   "“已审核”状态的单据不允许再修改，“待审核”的允许修改。");
    // Filled by position, with the same queries for both windows. The assignment replaces the
    // whole set, so a query of one window alone, such as departments for issues, has to be set
    // after this.
    k.queries = {QStringLiteral("Q_Scrkdwsh"), QStringLiteral("Q_Scrkspwsh"), QStringLiteral("Q_BmlyDjb"),
                 QStringLiteral("Q_BmlyDjb2"), QStringLiteral("Q_BmlyHzb"),   QStringLiteral("Q_BmlyHzb2"),
                 QStringLiteral("Q_BmlyMxb")};
    k.pendingLineMode = QStringLiteral("bmly_modi2");
    k.pendingMenu = {{QStringLiteral("查看单据(&Y)"), TPendingMenuItem::View},
                     {QStringLiteral("单据审核(&Z)"), TPendingMenuItem::Approve}};
    return k;
}

} // namespace

const TDocumentKind& DeptIssueDocumentKind()
{
    // Built once, at the first call, and kept until the program ends, so the reference can be held
    // on to. Being local, it is also ready when another description asks for it, whatever the
    // order in which source files are initialised.
    static const TDocumentKind kind = MakeIssue();
    return kind;
}

const TDocumentKind& DeptReturnDocumentKind()
{
    static const TDocumentKind kind = MakeReturn();
    return kind;
}

const TStockWindowKind& DeptIssueWindowKind()
{
    static const TStockWindowKind kind = [] {
        TStockWindowKind k = DeptWindow(DeptIssueDocumentKind(), DeptIssueKind());
        k.entryCaption = QStringLiteral("部门领用单");
        // Relies on DepartmentWindowKind having set up at least one warehouse; front() on an empty
        // list is undefined.
        k.warehouses.front().caption = QStringLiteral("领用仓库");
        k.department.caption = QStringLiteral("领用部门");
        k.departmentUnitCaption = QStringLiteral("领用单位");
        k.queries.departments = QStringLiteral("Q_GhsDjFk");
        k.dateCaption = QStringLiteral("领用日期");
        k.qtyCaption = QStringLiteral("领用数量");
        // Has to come after the captions above, as it copies them into the grid columns. A caption
        // changed later would not reach the grids.
        k.grids = DeptGrids({QStringLiteral("开单日期"), k.dateCaption, k.departmentUnitCaption, k.department.caption,
                             k.qtyCaption});
        k.grids.pickerGoods = {PickerCode(),         Column("g_name", "商品名称", 130), Column("dw_name", "单位", 40),
                               Column("gg_name", "规格型号", 70), Column("color_name", "颜色", 45),
                               Column("kc_cbj", "单价", 60), Column("kc_sl", "库存数", 60)};
        k.pickerForm = QStringLiteral("TF_Bmly_Add");
        k.pickerCaption = QStringLiteral("领用商品添加");
        // Each pair is a column of the document line and what fills it: a staged column or an SQL
        // literal. ly_flag gets 1 and gl_djh2 the empty text, the same values AddKitComponents
        // writes for its lines.
        k.stagedColumns = {{QStringLiteral("ly_sl"), QStringLiteral("ts_sl")}, {QStringLiteral("ly_dj"), QStringLiteral("ts_dj")},
                           {QStringLiteral("ly_zje"), QStringLiteral("ts_zje")}, {QStringLiteral("t_ph"), QStringLiteral("ts_note")},
                           {QStringLiteral("ly_flag"), QStringLiteral("1")},     {QStringLiteral("gl_djh2"), QStringLiteral("''")}};
        // Two texts for the same shortage: the first turns the quantity down, the second lets the
        // user go on into negative stock.
        k.pickShortageRefusal = QStringLiteral("领用数量不能大于库存数量，重新输入！");
        k.pickShortageQuestion = QStringLiteral("领用数量不能大于库存数量，领用后将产生负库存，继续领用吗?");
        k.pickerHidesEmptyStock = true;
        k.lineForm = QStringLiteral("TF_Bmly_Sele");
        k.linePicture = true;
        k.pendingContext = QStringLiteral("bmlysh");
        k.pendingCaption = QStringLiteral("待审核领用单");
        k.queryCaption = QStringLiteral("部门领用查询");
        return k;
    }();
    return kind;
}

const TStockWindowKind& DeptReturnWindowKind()
{
    static const TStockWindowKind kind = [] {
        TStockWindowKind k = DeptWindow(DeptReturnDocumentKind(), DeptReturnKind());
        k.entryCaption = QStringLiteral("部门退回单");
        k.warehouses.front().caption = QStringLiteral("退回仓库");
        k.department.caption = QStringLiteral("退回部门");
        k.departmentUnitCaption = QStringLiteral("退回单位");
        // The lines of a return point at issue lines of one department, so the department may not
        // change while there are lines.
        k.department.lockedWhileLines = true;
        k.dateCaption = QStringLiteral("退回日期");
        k.qtyCaption = QStringLiteral("退回数量");
        // The return date is passed twice, for the pending list and for the other lists, because
        // returns use one word for both.
        k.grids = DeptGrids({k.dateCaption, k.dateCaption, k.departmentUnitCaption, k.department.caption, k.qtyCaption});
        // The issue lines still out with the department.
        k.grids.pickerGoods = {PickerCode(),          Column("g_name", "商品名称", 120), Column("u_name", "经办人", 55),
                               Column("dw_name", "单位", 40), Column("gg_name", "规格型号", 70), Column("ly_sl", "领用数", 55),
                               Column("ly_hhsl", "退回数", 55), Column("gl_djh", "单据号", 115), Column("color_name", "颜色", 45)};
        k.pickerForm = QStringLiteral("TF_Bmth_Add");
        k.pickerCaption = QStringLiteral("退回商品添加");
        k.pickerHints = {PickSeveralHint(), QStringLiteral("请输入商品编号或名称查询商品,查询到商品后添加到右边所选商品")};
        // A return line keeps the issue line it returns (id2) and its number.
        k.stagedColumns = {{QStringLiteral("ly_sl"), QStringLiteral("ts_sl")},   {QStringLiteral("ly_dj"), QStringLiteral("ts_dj")},
                           {QStringLiteral("ly_zje"), QStringLiteral("ts_zje")}, {QStringLiteral("t_ph"), QStringLiteral("ts_note")},
                           {QStringLiteral("id2"), QStringLiteral("ghs_sn")},    {QStringLiteral("gl_djh2"), QStringLiteral("t_zp")},
                           {QStringLiteral("ly_flag"), QStringLiteral("-1")},    {QStringLiteral("ly_hhsl"), QStringLiteral("0")},
                           {QStringLiteral("ly_qxsl"), QStringLiteral("0")}};
        k.lineForm = QStringLiteral("TF_Bmth_Sele");
        k.lineWord = QStringLiteral("bmly");
        // The same issue line id under its three names: id2 on the return line, id in the picker's
        // goods, ghs_sn among the staged goods. The goods code would not do as key, since one
        // article can be out on two issues, say 5 on one and 3 on the other, and each needs its
        // own return line.
        k.dialogKey = QStringLiteral("id2");
        k.pickKey = QStringLiteral("id");
        k.stagedKey = QStringLiteral("ghs_sn");
        k.pendingContext = QStringLiteral("bmthsh");
        k.pendingCaption = QStringLiteral("待审核退回单");
        k.queryCaption = QStringLiteral("部门退回查询");
        return k;
    }();
    return kind;
}
