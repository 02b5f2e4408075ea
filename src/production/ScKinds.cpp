/*
 * Describes production receipts and returns to the stock document framework as data: tables,
 * columns, captions, grids and queries. ScBook and ScWindow fill in what the two share, and
 * MakeReceipt, MakeReturn and the window functions then set what differs. The sign, 1 or -1, runs
 * through all of it, into the header constant, the amounts and the staged lines. Each description
 * is built once, on first use, and handed out by reference.
 */
#include "ScKinds.h"
#include "datalayer/postings/StockPostings.h"
#include "documentwindow/DocumentColumns.h"

namespace {

// What receipts and returns share: the tables, columns, rights module and department.
TDocumentKind ScBook(const QString& prefix, const QString& word, const QString& title, int flag)
{
    // The caller's flag ends up in two places, the stored sc_flag and amountSign, so the sign in
    // the tables and the sign used in calculations cannot drift apart.
    TDocumentKind k;
    k.prefix = prefix;
    k.word = word;
    k.title = title;
    k.header = QStringLiteral("jxc_scrkd");
    k.lines = QStringLiteral("jxc_scrksp");
    // The ledger flag is derived, not passed in: "SC" gives "sc" and "ST" gives "st". Changing a
    // prefix therefore changes the flag as well.
    k.ledgerFlag = prefix.toLower();
    k.reportStem = word;
    k.callerKey = word;
    k.date = QStringLiteral("sc_rq");
    k.status = QStringLiteral("sc_status");
    k.checker = QStringLiteral("sc_checker");
    k.checkDate = QStringLiteral("sc_chkrq");
    k.note = QStringLiteral("sc_note");
    k.price = QStringLiteral("sc_dj");
    k.qty = QStringLiteral("sc_sl");
    k.amount = QStringLiteral("sc_zje");
    k.lineNote = QStringLiteral("t_ph");
    k.entryQuery = QStringLiteral("Q_Scrksp");
    k.handlerDuty = QStringLiteral("u_cg");
    k.saveQuestionPending = QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的单据，"
                                           "可以在“待审核\r\n\r\n单据”面板中，进行修改及审核操作！");
    k.headerConstants = {{QStringLiteral("sc_flag"), flag}};
    k.amountSign = flag;
    return k;
}

TDocumentKind MakeReceipt()
{
    // The flag of 1 makes quantities and amounts count as positive.
    TDocumentKind k = ScBook(QStringLiteral("SC"), QStringLiteral("scrk"), QStringLiteral("生产入库"), 1);
    k.rights = {QStringLiteral("cggl"), 6, 14, 0, 0, 0, {}};
    k.pendingLogPrefix = QStringLiteral("增加未审核生产入库单");
    k.deleteLogPrefix = QStringLiteral("删除生产入库单：");
    k.saveQuestionApprove = QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“生产入库查询”中取消审核！");
    return k;
}

TDocumentKind MakeReturn()
{
    // The flag of -1 turns quantities and amounts negative wherever they are multiplied by it; a
    // line of 5 pieces counts as -5 in the document's zsl.
    TDocumentKind k = ScBook(QStringLiteral("ST"), QStringLiteral("sctk"), QStringLiteral("次品返工"), -1);
    k.rights = {QStringLiteral("cggl"), 8, 15, 0, 0, 0, {}};
    k.pendingLogPrefix = QStringLiteral("增加次品返工商品");
    k.deleteLogPrefix = QStringLiteral("删除生产退回单：");
    k.saveQuestionApprove = QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“次品返工查询”中取消审核！");
    // Only the return sets this and the next switch; the receipt keeps the defaults of
    // TDocumentKind.
    k.barcodeEntry = false;
    k.f2AddsEverywhere = true;
    return k;
}

// The words of the lists that tell a return from a receipt.
struct TScWords {
    // The window functions fill this struct by position, and its first four members have the same
    // type. Swapping two of them would still compile but would put captions on the wrong columns.
    QString date;       // "生产日期"
    QString department; // "生产部门"
    QString qty;        // "生产数量"
    QString lineCost;   // "生产成本": the cost of 单据表's lines
    bool typeColumn;    // 单据表 shows 单据类型 (scnote)
};

// The grids of the production windows, column by column.
TStockGrids ScGrids(const TScWords& w)
{
    // The names bind to the members of TStockColumns by position, not by name. A reordering there
    // would silently put other columns into the grids below.
    const auto [code, name, unit, model, colour, price, warehouse, handler, operatorName, checker, checkDate] =
        TStockColumns{};
    // These three show the same fields for both kinds but carry the kind's own captions, so they
    // are built here from w and reused in the grids below.
    const TGridColumn date = Column(QStringLiteral("rq"), w.date, 85),
                      department = Column(QStringLiteral("de_name"), w.department, 90),
                      qty = SumColumn(QStringLiteral("sl"), w.qty, 70);
    TStockGrids g;
    g.entry = {CountColumn("g_sn", "商品编号", 90), Column("g_name", "商品名称", 180), unit, model, colour, price,
               SumColumn("sl", "数量", 70), SumColumn("zje", "总成本", 90), Column("dnote", "备注", 150)};
    g.pending = {CountColumn("gl_djh", "单据号", 130), date, SumColumn("sc_yfje", "生产成本", 80), department, warehouse,
                 handler, operatorName, Column("dnote", "备注", 200)};
    g.pendingLines = {CountColumn("gl_djh", "单据号", 130), Column("g_sn", "商品编号", 90), name, model, colour, unit, price,
                      qty, SumColumn("zje", "总成本", 80), Column("dnote", "备注", 120)};
    g.documents = {CountColumn("gl_djh", "单据号", 120)};
    // The column needs a scnote field in the query, which only the return's headerExtra supplies.
    // It has to be added at this point to stand between the number and the date.
    if (w.typeColumn)
        g.documents << Column("scnote", "单据类型", 70);
    // The quantity here is zsl, the document sum that ScWindow's headerExtra selects, and not the
    // sl of a single line.
    g.documents << date << SumColumn(QStringLiteral("zsl"), w.qty, 80) << SumColumn("sc_yfje", "生产成本", 80)
                << department << warehouse << handler << operatorName << Column("dnote", "备注", 100) << checker
                << checkDate;
    g.documentLines = {CountColumn("g_sn", "商品编号", 90), name, model, colour, unit, price, qty,
                       SumColumn(QStringLiteral("zje"), w.lineCost, 80), Column("dnote", "备注", 120)};
    g.summary = {CountColumn(QStringLiteral("de_name"), w.department, 90), Column("g_sn", "商品编号", 90), name, unit,
                 model, colour, SumColumn(QStringLiteral("sl"), w.qty, 80), SumColumn("zje", "总成本", 90)};
    // The remark comes from lnote here and in the detail grid, while the document grids read
    // dnote.
    g.summaryLines = {CountColumn("gl_djh", "单据号", 130), date, price, qty, SumColumn("zje", "生产成本", 80),
                      Column("de_name", "部门名称", 90), warehouse, handler, operatorName, checker, checkDate,
                      Column("lnote", "备注", 120)};
    g.detail = {CountColumn("gl_djh", "单据号", 130), Column("rq", "开单日期", 85), Column("g_sn", "商品编号", 90), name, unit,
                model, colour, price, SumColumn("sl", "数量", 70), SumColumn("zje", "总成本", 80), department, warehouse,
                handler, operatorName, checker, checkDate, Column("lnote", "备注", 120)};
    // The fourth argument replaces the default caption of the count, which the other count columns
    // keep.
    g.pickerGoods = {CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80, QStringLiteral("记录数")),
                     Column("g_name", "商品名称", 130), Column("dw_name", "单位", 40), Column("gg_name", "规格型号", 70),
                     Column("color_name", "颜色", 45), Column("kc_cbj", "成本价", 60), Column("kc_sl", "库存数", 60)};
    // The ts_ fields are those of the staged lines, which stagedColumns in ScWindow maps to the
    // columns of jxc_scrksp.
    g.pickerStaged = {CountColumn("g_name", "商品名称", 110), Column("dw_name", "单位", 40), Column("ts_dj", "成本价", 60),
                      SumColumn("ts_sl", "数量", 60), SumColumn("ts_zje", "总金额", 70), Column("t_ph", "备注", 90)};
    return g;
}

// What the windows of receipts and returns share.
TStockWindowKind ScWindow(const TDocumentKind& book, const TStockKind& posting)
{
    TStockWindowKind k = DepartmentWindowKind(book, posting, QStringLiteral("请选择生产部门！"));
    // front() requires DepartmentWindowKind to return at least one warehouse. The window functions
    // below rely on the same when they set its caption.
    k.warehouses.front().listCaption = QStringLiteral("仓库名称");
    k.headerTotal = QStringLiteral("sc_yfje");
    // The quantity of a document, signed as the kind moves stock.
    k.headerExtra = QStringLiteral("(select sum(q.sc_flag*q.sc_sl) from jxc_scrksp q where q.gl_djh=%1.gl_djh) as zsl");
    // This must match the alias that headerExtra gives its sum. With lines of 5 and 3 pieces, zsl
    // is 8 for a receipt and -8 for a return.
    k.quantityColumns = {QStringLiteral("zsl")};
    k.pendingHelp = QStringLiteral("说明：“待审核”的入库单只有变成“已审核”状态后，才会使库存量、帐务等信息发生变化。"
                                   "“已审核”状态的单据不允许再修改，“待审核”的单据允许修改");
    k.queries = {QStringLiteral("Q_Scrkdwsh"), QStringLiteral("Q_Scrkspwsh"), QStringLiteral("Q_Scrk11"),
                 QStringLiteral("Q_Scrk12"),   QStringLiteral("Q_Scrk21"),    QStringLiteral("Q_Scrk22"),
                 QStringLiteral("Q_Scrk3")};
    k.addCaption = QStringLiteral("产品添加(F2)");
    k.pickerForm = QStringLiteral("TF_Scrk_Add");
    k.pickerCaption = QStringLiteral("添加商品");
    // Returns use the receipt's picker, line dialog and mode words too. What tells the line dialog
    // which window it serves is Comm::HandOverValue, set by TScDocumentWindow.
    k.lineForm = QStringLiteral("TF_Scrk_Sele");
    k.lineWord = QStringLiteral("scrk");
    k.pendingLineMode = QStringLiteral("scrk_modi2");
    k.pendingContext = book.PendingWord();
    k.pendingMenu = {{QStringLiteral("查看单据(&Y)"), TPendingMenuItem::View},
                     {QStringLiteral("审核单据(&Z)"), TPendingMenuItem::Approve}};
    k.signedSummary = true;
    k.stagedNewestFirst = true;
    // Each pair gives a column of jxc_scrksp and its source. The last source is no ts_ column but
    // the literal sign, "1" or "-1", so that the lines carry the same sc_flag as their header.
    k.stagedColumns = {{QStringLiteral("sc_sl"), QStringLiteral("ts_sl")},
                       {QStringLiteral("sc_dj"), QStringLiteral("ts_dj")},
                       {QStringLiteral("sc_zje"), QStringLiteral("ts_zje")},
                       {QStringLiteral("t_ph"), QStringLiteral("t_ph")},
                       {QStringLiteral("sc_flag"), QString::number(book.amountSign)}};
    return k;
}

} // namespace

const TDocumentKind& ProductionReceiptDocumentKind()
{
    // The static object lives until the program ends. That matters because a window kind refers to
    // its document kind by pointer, so ScWindow must be given this object and not a temporary.
    static const TDocumentKind kind = MakeReceipt();
    return kind;
}

const TDocumentKind& ProductionReturnDocumentKind()
{
    static const TDocumentKind kind = MakeReturn();
    return kind;
}

const TStockWindowKind& ProductionReceiptWindowKind()
{
    static const TStockWindowKind kind = [] {
        TStockWindowKind k = ScWindow(ProductionReceiptDocumentKind(), ProductionReceiptKind());
        k.entryCaption = QStringLiteral("生产入库单");
        k.warehouses.front().caption = QStringLiteral("收货仓库");
        k.department.caption = QStringLiteral("生产部门");
        k.departmentUnitCaption = QStringLiteral("生产部门");
        k.dateCaption = QStringLiteral("生产日期");
        k.qtyCaption = QStringLiteral("生产数量");
        // ScGrids copies the captions into the columns, so they must be set before this call; a
        // caption changed later would not reach the grids. The final false leaves out the type
        // column, as a receipt's query selects no scnote.
        k.grids = ScGrids({k.dateCaption, k.department.caption, k.qtyCaption, QStringLiteral("生产成本"), false});
        k.pendingCaption = QStringLiteral("待审核入库单");
        k.queryCaption = QStringLiteral("生产入库查询");
        return k;
    }();
    return kind;
}

const TStockWindowKind& ProductionReturnWindowKind()
{
    static const TStockWindowKind kind = [] {
        TStockWindowKind k = ScWindow(ProductionReturnDocumentKind(), ProductionReturnKind());
        k.entryCaption = QStringLiteral("次品返工");
        k.warehouses.front().caption = QStringLiteral("退货仓库");
        k.department.caption = QStringLiteral("返工部门");
        k.departmentUnitCaption = QStringLiteral("返工部门");
        k.dateCaption = QStringLiteral("返工日期");
        k.qtyCaption = QStringLiteral("返工数量");
        // 单据表 names the kind of each document.
        k.headerExtra += QStringLiteral(",'退库单' as scnote");
        // The final true shows the type column and belongs with the scnote just appended to
        // headerExtra. That text starts with a comma because it continues the select list ScWindow
        // began, so it must be appended and not assigned.
        k.grids = ScGrids({k.dateCaption, k.department.caption, k.qtyCaption, QStringLiteral("返工成本"), true});
        k.pendingCaption = QStringLiteral("待审核单据");
        k.queryCaption = QStringLiteral("次品返工查询");
        return k;
    }();
    return kind;
}
