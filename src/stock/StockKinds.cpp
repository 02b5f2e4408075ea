/*
 * Describes the transfer, loss and surplus documents as data: tables, columns, texts, grids and
 * forms that the shared document framework works from. A document kind is built first, and the
 * window kind then keeps a pointer to it. Loss and surplus come from the same builders, fed with a
 * small shape that holds their differences. Each kind is a static made on first use and handed out
 * by reference. The price lookups at the end read cost, purchase and sale prices from the
 * database.
 */
#include "StockKinds.h"
#include "TF_Bsby_Cx.h"
#include "TF_Kcdb_Cx.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "documentwindow/DocumentColumns.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/postings/StockLedger.h"
#include <QLatin1String>

namespace {

// Fills the transfer's book-keeping description with literal names, as its columns share the db_
// stem but its header table, jxc_kcdbd, does not follow the pattern of the loss and surplus
// tables.
TDocumentKind MakeTransfer()
{
    TDocumentKind k;
    k.prefix = QStringLiteral("DB");
    k.word = QStringLiteral("kcdb");
    k.title = QStringLiteral("库存调拨");
    k.header = QStringLiteral("jxc_kcdbd");
    k.lines = QStringLiteral("jxc_dbsp");
    k.ledgerFlag = QStringLiteral("db");
    k.reportStem = QStringLiteral("kcdb");
    k.date = QStringLiteral("db_dbrq");
    k.status = QStringLiteral("db_status");
    k.checker = QStringLiteral("db_checker");
    k.checkDate = QStringLiteral("db_chkrq");
    k.note = QStringLiteral("db_note");
    k.price = QStringLiteral("db_dj");
    k.qty = QStringLiteral("db_sl");
    k.amount = QStringLiteral("db_zje");
    k.entryQuery = QStringLiteral("Q_Dbsp");
    k.handlerDuty = QStringLiteral("u_kc");
    k.callerKey = QStringLiteral("kcdb");
    k.rights = {QStringLiteral("kcgl"), 6, 9, 0, 0, 0, {}};
    k.pendingLogPrefix = QStringLiteral("增加未审核库存调拨单");
    k.deleteLogPrefix = QStringLiteral("删除库存调拨单：");
    k.saveQuestionApprove = QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“库存调拨查询”功能中取消审核！");
    k.saveQuestionPending = QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的调拨单，可以在“待审核调\r\n\r\n拨单”面板中，进行修改及审核操作！");
    k.pickerCloseQuestion = QStringLiteral("所选商品还未保存，是否保存？");
    return k;
}

// What tells a loss from a surplus: its prefix, column stem and word.
struct TLossShape {
    // The first three fields are plain ASCII and are read as Latin-1; word holds Chinese text and
    // has to be read as UTF-8.
    const char* prefix; // "BS"
    const char* stem;   // "bs": jxc_bsd, jxc_bssp, bs_sl, …
    const char* date;   // "bs_bsrq"
    const char* word;   // "报损"
};

// MakeLossBook derives the remaining names from these four values, so a wrong stem would point the
// whole document at other tables and columns.
const TLossShape kLossShape{"BS", "bs", "bs_bsrq", "报损"};
const TLossShape kSurplusShape{"BY", "by", "by_byrq", "报溢"};

// Builds the loss or the surplus description from its shape. Table and column names come from the
// stem, titles and log texts from the word; the rights, the caller key and the entry query are the
// same for both.
TDocumentKind MakeLossBook(const TLossShape& shape)
{
    const QString stem = QLatin1String(shape.stem);
    // Joins stem and name, so "sl" gives bs_sl for a loss and by_sl for a surplus. The explicit
    // QString return type makes sure a finished string comes back even where Qt's + builds a lazy
    // expression over temporaries.
    const auto column = [&stem](const char* name) -> QString { return stem + QLatin1Char('_') + QLatin1String(name); };
    const QString word = QString::fromUtf8(shape.word);
    TDocumentKind k;
    k.prefix = QLatin1String(shape.prefix);
    k.word = QStringLiteral("bsby");
    // MakeLossWindow gets the word back by cutting the first two characters off this title, so the
    // text before the word must stay two characters long.
    k.title = QStringLiteral("商品") + word;
    // For the stem bs these two give jxc_bsd for the header and jxc_bssp for the lines.
    k.header = QStringLiteral("jxc_%1d").arg(stem);
    k.lines = QStringLiteral("jxc_%1sp").arg(stem);
    k.ledgerFlag = stem;
    k.reportStem = QStringLiteral("bsby");
    k.date = QLatin1String(shape.date);
    k.status = column("status");
    k.checker = column("checker");
    k.checkDate = column("chkrq");
    k.note = column("note");
    k.price = column("dj");
    k.qty = column("sl");
    k.amount = column("zje");
    // The line's note column has the same name as the header's note; the two differ by table only.
    k.lineNote = column("note");
    k.entryQuery = QStringLiteral("Q_Bsby");
    k.handlerDuty = QStringLiteral("u_kc");
    k.callerKey = QStringLiteral("bsby");
    k.rights = {QStringLiteral("kcgl"), 8, 11, 0, 0, 0, {}};
    // Set for loss and surplus alone; the transfer keeps the framework's default.
    k.barcodeEntry = false;
    k.pendingLogPrefix = QStringLiteral("增加未审核商品") + word + QStringLiteral("单");
    k.saveQuestionApprove = QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以取消审核！");
    k.saveQuestionPending = QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的报损报溢单，可以在“待审核报损\r\n\r\n报溢单”面板中，进行修改及审核操作！");
    k.pickerCloseQuestion = QStringLiteral("所选商品还未保存，是否保存？");
    return k;
}

// The grids of the loss and surplus window; the number, date and quantity
// columns carry the kind's word ("报损单号", …).
TStockGrids LossGrids(const QString& word)
{
    // These four columns are shared by several grids below, so a changed caption or width shows in
    // each of them.
    const TGridColumn number = CountColumn(QStringLiteral("gl_djh"), word + QStringLiteral("单号"), 120),
                      date = Column(QStringLiteral("rq"), word + QStringLiteral("日期"), 85),
                      qty = SumColumn(QStringLiteral("sl"), word + QStringLiteral("数量"), 70),
                      amount = SumColumn("zje", "总金额", 80), note = Column("dnote", "备注", 120);
    // The names bind to the members of TStockColumns by position. A different number of members
    // does not compile, but swapping two members of the same type would silently swap the columns
    // here.
    const auto [code, name, unit, model, colour, price, warehouse, handler, operatorName, checker, checkDate] =
        TStockColumns{};
    // One list serves both the pending lines and the document lines, which keeps the two grids
    // alike.
    const QList<TGridColumn> lines{CountColumn("g_sn", "商品编号", 90), name, Column("gc_name", "商品类别", 80), price,
                                   SumColumn("sl", "数量", 70), amount, unit, model, colour, note};
    TStockGrids g;
    // The captions are neutral here and djlx shows the document type, whereas the document list
    // below carries the kind's own word in its captions.
    g.pending = {CountColumn("gl_djh", "单据号", 120), Column("rq", "开单日期", 85), Column("djlx", "单据类型", 70), warehouse,
                 handler, operatorName, note};
    g.pendingLines = lines;
    g.documents = {number, date, warehouse, checker, checkDate, handler, operatorName, note};
    g.documentLines = lines;
    g.summary = {CountColumn("g_sn", "商品编号", 90), name, qty, unit, model, colour, Column("g_bz", "备注", 150)};
    g.summaryLines = {number, date, code, price, qty, amount, warehouse, checker, checkDate, handler, operatorName, note};
    g.detail = {number, date, code, name, price, qty, amount, warehouse, checker, checkDate, handler, operatorName, note};
    const QString goodsCount = QStringLiteral("商品数：");
    g.pickerGoods = {CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80, goodsCount),
                     Column("g_name", "商品名称", 130), Column("dw_name", "单位", 40), Column("gg_name", "规格型号", 70),
                     Column("color_name", "颜色", 45), Column("kc_sl", "库存", 60)};
    // The ts_ names are staged fields. MakeLossWindow also maps ts_dj and ts_zje to the line, but
    // this grid shows no column for price or amount.
    g.pickerStaged = {CountColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 110, goodsCount),
                      Column("dw_name", "单位", 40), Column("gg_name", "规格型号", 70), Column("color_name", "颜色", 45),
                      SumColumn("ts_sl", "数量", 60), Column("ts_note", "备注", 90)};
    return g;
}

// Derives the window description from a finished book, so the book's title, ledgerFlag and column
// names must be set before this runs. For 商品报损 the word becomes 报损, which gives captions such as
// 报损单号.
TStockWindowKind MakeLossWindow(const TDocumentKind& book, const TStockKind& posting)
{
    const QString word = book.title.mid(2);
    const QString stem = book.ledgerFlag;
    TStockWindowKind k;
    // Only the addresses are kept, so book and posting must live as long as the window kind does.
    // Passing a temporary would leave dangling pointers.
    k.book = &book;
    k.posting = &posting;
    k.typeName = book.title;
    k.windowCaption = QStringLiteral("商品报损/报溢");
    k.printTitle = book.title + QStringLiteral("单");
    k.entryCaption = QStringLiteral("报损/报溢");
    k.noLinesRefusal = QStringLiteral("请选择商品！");
    // A single warehouse, where the transfer lists two.
    k.warehouses = {{QStringLiteral("ck_sn"), QStringLiteral("仓库名称"), QStringLiteral("ck_name"), QStringLiteral("ckName"),
                     QStringLiteral("请选择仓库！")}};
    k.pendingHelp = QStringLiteral("说明：“待审核”的报损报溢单只有变成“已审核”状态后，才能使库存量、账务等信息发生变化。"
                                   "“已审核”状态的单据不允许再修改，“待审核”的允许修改。");
    k.dateCaption = word + QStringLiteral("日期");
    k.numberCaption = word + QStringLiteral("单号");
    k.qtyCaption = word + QStringLiteral("数量");
    k.priceColumns = {Column(QStringLiteral("dj"), QStringLiteral("单价"), 70)};
    k.grids = LossGrids(word);
    k.pickerForm = QStringLiteral("TF_Bsby_Add");
    k.pickerCaption = QStringLiteral("增加商品(") + book.title + QLatin1Char(')');
    // Each pair names a line column and the staged field that belongs to it; for a loss the first
    // pair is bs_sl and ts_sl. Taking the names from the book lets the same list fit both kinds.
    k.stagedColumns = {{book.qty, QStringLiteral("ts_sl")},
                       {book.price, QStringLiteral("ts_dj")},
                       {book.amount, QStringLiteral("ts_zje")},
                       {book.lineNote, QStringLiteral("ts_note")}};
    k.lineForm = QStringLiteral("TF_Bsby_Sele");
    k.lineCaption = QStringLiteral("商品信息(") + book.title + QLatin1Char(')');
    k.zeroQtyRefusal = QStringLiteral("数量不能为0，重新输入！");
    k.pickSeveral = false;
    k.defaultQuantity = false;
    k.pendingContext = QStringLiteral("bsby_sh");
    k.pendingLineMode = QStringLiteral("bsby_sh");
    // The slots are filled by position, in the same order as the transfer's list. Loss and surplus
    // use the same seven query names.
    k.queries = {QStringLiteral("Q_Bsbysh"), QStringLiteral("Q_Bsbysh2"), QStringLiteral("Q_Bsby1"),
                 QStringLiteral("Q_BsbyList"), QStringLiteral("Q_BsbyHzb"), QStringLiteral("Q_BsbyList2"),
                 QStringLiteral("Q_BsbyList3")};
    k.pendingCaption = QStringLiteral("报损/报溢审核");
    k.queryCaption = QStringLiteral("报损/报溢查询");
    // A count books its shortfalls as losses noted so; the summary keeps them apart.
    if (stem == QLatin1String("bs"))
        k.summaryNote = QStringLiteral("盘点库存报损");
    k.advancedQuery = TF_Bsby_Cx::AskFilters;
    return k;
}

} // namespace

const TDocumentKind& LossDocumentKind()
{
    // Built on the first call and kept until the program ends. The address stays the same, which
    // LossWindowKind relies on when it stores it.
    static const TDocumentKind kind = MakeLossBook(kLossShape);
    return kind;
}

const TDocumentKind& SurplusDocumentKind()
{
    static const TDocumentKind kind = MakeLossBook(kSurplusShape);
    return kind;
}

const TStockWindowKind& LossWindowKind()
{
    // Calling LossDocumentKind in the argument makes sure the book is complete before the window
    // kind reads its title and columns.
    static const TStockWindowKind kind = MakeLossWindow(LossDocumentKind(), LossKind());
    return kind;
}

const TStockWindowKind& SurplusWindowKind()
{
    static const TStockWindowKind kind = MakeLossWindow(SurplusDocumentKind(), SurplusKind());
    return kind;
}

double WarehouseCostPrice(const QString& goodsSn, const QString& warehouseSn)
{
    return GetSqlValue(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=? and ck_sn=?"), {goodsSn, warehouseSn})
        .toDouble();
}

const TDocumentKind& TransferDocumentKind()
{
    static const TDocumentKind kind = MakeTransfer();
    return kind;
}

const TStockWindowKind& TransferWindowKind()
{
    // The lambda is called at once, so the static is filled completely in one initialisation and
    // can stay const.
    static const TStockWindowKind kind = [] {
        TStockWindowKind k;
        k.book = &TransferDocumentKind();
        k.posting = &TransferKind();
        k.entryCaption = QStringLiteral("库存调拨单");
        k.noLinesRefusal = QStringLiteral("没有调拨商品，不能保存！");
        k.sameWarehouseRefusal = QStringLiteral("调出仓库与调入仓库不能相同！");
        k.importForm = QStringLiteral("TF_Kcdb_Import");
        k.importCaption = QStringLiteral("从Excel导入库存调拨单(&E)");
        k.exportCaption = QStringLiteral("导出库存调拨单到Excel(&X)");
        // The sending warehouse comes first and the receiving one second; each has its own column,
        // caption and refusal text.
        k.warehouses = {{QStringLiteral("ck_out"), QStringLiteral("调出仓库"), QStringLiteral("dcck"), QStringLiteral("ckOut"),
                         QStringLiteral("请选择调出仓库！")},
                        {QStringLiteral("ck_in"), QStringLiteral("调入仓库"), QStringLiteral("drck"), QStringLiteral("ckIn"),
                         QStringLiteral("请选择调入仓库！")}};
        k.pendingHelp = QStringLiteral("说明：“待审核”的库存调拨单只有变成“已审核”状态后，才能使库存量、账务等信息发生变化。"
                                       "“已审核”状态的单据不允许再修改，“待审核”的允许修改。");
        k.dateCaption = QStringLiteral("调拨日期");
        k.numberCaption = QStringLiteral("调拨单号");
        k.qtyCaption = QStringLiteral("调拨数量");
        // Must be set before the detail grid below, which appends these same columns.
        k.priceColumns = {Column(QStringLiteral("db_dj"), QStringLiteral("单价"), 70),
                          Column(QStringLiteral("db_sj"), QStringLiteral("售价"), 70)};
        // 明细表 names the warehouses before the prices.
        k.grids.detail = {CountColumn("gl_djh", "调拨单号", 120), Column("rq", "调拨日期", 85), Column("g_sn", "商品编号", 90),
                          Column("g_name", "商品名称", 150), Column("dcck", "调出仓库", 90), Column("drck", "调入仓库", 90)};
        // Continues the list begun above: prices first, then quantity and amount, then the people,
        // dates and note.
        k.grids.detail << k.priceColumns << SumColumn("sl", "调拨数量", 70) << SumColumn("zje", "总金额", 80)
                       << Column("checker", "审核人", 60) << Column("chkrq", "审核日期", 85) << Column("u_name", "经办人", 60)
                       << Column("a_name", "操作员", 60) << Column("dnote", "备注", 150);
        k.pickerForm = QStringLiteral("TF_Kcdb_Add");
        k.pickerCaption = QStringLiteral("增加商品(库存调拨)");
        // The sale price db_sj travels in the staged field ts_dzl, whose name gives no hint of it.
        // Code that stages a transfer line has to put the sale price there.
        k.stagedColumns = {{QStringLiteral("db_sl"), QStringLiteral("ts_sl")},
                           {QStringLiteral("db_dj"), QStringLiteral("ts_dj")},
                           {QStringLiteral("db_zje"), QStringLiteral("ts_zje")},
                           {QStringLiteral("db_sj"), QStringLiteral("ts_dzl")}};
        // Two texts for one shortage: the first is a plain refusal, the second asks whether to go
        // on into negative stock.
        k.pickShortageRefusal = QStringLiteral("调拨数量不能大于库存数量，重新输入！");
        k.pickShortageQuestion = QStringLiteral("调拨数量不能大于库存数量，调拨后将产生负库存，继续调拨吗?");
        k.lineForm = QStringLiteral("TF_Kcdb_Sele");
        k.pendingContext = QStringLiteral("kcdbsh");
        k.pendingLineMode = QStringLiteral("modish");
        k.queries = {QStringLiteral("Q_Kcdbsh"), QStringLiteral("Q_Kcdbsh2"), QStringLiteral("Q_Dbdjb"),
                     QStringLiteral("Q_Dbdjb1"),  QStringLiteral("Q_Dbhzb"),   QStringLiteral("Q_Dbhzb1"),
                     QStringLiteral("Q_Dbmxb")};
        k.pendingCaption = QStringLiteral("待审核调拨单");
        k.queryCaption = QStringLiteral("库存调拨查询");
        k.advancedQuery = TF_Kcdb_Cx::AskFilters;
        // Set for the transfer only; the loss and surplus kinds leave this member at its default.
        k.withdraw = WithdrawTransferInWindow;
        return k;
    }();
    return kind;
}

// Tells whether the amount follows the sale price. TransferPrice does not look at mode "1", so the
// line's price is still the average cost then.
bool TransferPricedBySale() { return Comm::Param_cs_dbdj == QLatin1String("1"); }

double TransferPrice(const QString& goodsSn, const QString& warehouseSn, const QString& date)
{
    // The purchase price belongs to the goods alone, so warehouse and date play no part in this
    // mode. Any other setting, an empty one included, goes on to the average cost.
    if (Comm::Param_cs_dbdj == QLatin1String("2"))
        return GetSqlValue(QStringLiteral("select g_jj from jxc_goods where g_sn=?"), {goodsSn}).toDouble();
    return GetCostPrice(goodsSn, warehouseSn, date);
}

double GoodsSalePrice(const QString& goodsSn)
{
    // Read from the goods record, so it is the same in whichever warehouse the goods lie.
    return GetSqlValue(QStringLiteral("select g_sj from jxc_goods where g_sn=?"), {goodsSn}).toDouble();
}
