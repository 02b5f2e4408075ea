/*
 * Describes the stock count as data for the shared document and stock windows.
 * StockCountDocumentKind names the tables, columns and texts of the document; StockCountWindowKind
 * points to it and adds grids, captions, import, picker and menus, along with
 * WithdrawStockCountInWindow as its withdrawal function. Both records are filled once, on the
 * first call, and handed out as const references. The table and column names must agree with the
 * SQL in CountBook.cpp, which spells them out itself.
 */
#include "CountKinds.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "documentwindow/DocumentColumns.h"
#include <QLatin1String>

const TDocumentKind& StockCountDocumentKind()
{
    // The lambda fills the record field by field and still leaves it const; as a local static it
    // is initialised once, even with several threads calling.
    static const TDocumentKind kind = [] {
        TDocumentKind k;
        k.prefix = QStringLiteral("PD");
        k.word = QStringLiteral("kcpd");
        k.title = QStringLiteral("库存盘点");
        k.header = QStringLiteral("jxc_kcpd");
        k.lines = QStringLiteral("jxc_kcpdsp");
        k.ledgerFlag = QStringLiteral("pd");
        k.reportStem = QStringLiteral("kcpd");
        k.date = QStringLiteral("pd_rq");
        k.status = QStringLiteral("pd_status");
        k.checker = QStringLiteral("pd_checker");
        k.checkDate = QStringLiteral("pd_chkrq");
        k.note = QStringLiteral("pd_note");
        k.price = QStringLiteral("pd_dj");
        k.qty = QStringLiteral("pd_sl");
        k.amount = QStringLiteral("pd_zje");
        k.entryQuery = QStringLiteral("Q_Kcpdsp");
        k.handlerDuty = QStringLiteral("u_kc");
        k.callerKey = QStringLiteral("kcpd");
        k.rights = {QStringLiteral("kcgl"), 2, 10, 0, 0, 0, {}};
        k.pendingLogPrefix = QStringLiteral("增加库存盘点单");
        // This question goes with a save that approves the document at once, the next one with a
        // save that leaves it pending and open to changes.
        k.saveQuestionApprove = QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“库存盘点查询”功能中取消审核！");
        k.saveQuestionPending = QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的单据，可以在“待审核\r\n\r\n单据”面板中，进行修改及审核操作！");
        return k;
    }();
    return kind;
}

const TStockWindowKind& StockCountWindowKind()
{
    static const TStockWindowKind kind = [] {
        TStockWindowKind k;
        // Storing the address is sound because the record is a static and outlives the windows'
        // use of it; the call also builds it if nothing has yet.
        k.book = &StockCountDocumentKind();
        k.posting = &StockCountKind();
        k.entryCaption = QStringLiteral("库存盘点单");
        k.noLinesRefusal = QStringLiteral("单据中没有业务发生，不能保存！");
        k.importForm = QStringLiteral("TF_Kcpd_Import");
        k.importCaption = QStringLiteral("盘点数据导入");
        k.importButton = true;
        k.warehouses = {{QStringLiteral("ck_sn"), QStringLiteral("仓库名称"), QStringLiteral("ck_name"),
                         QStringLiteral("ckName"), QStringLiteral("请选择仓库！")}};
        k.pendingHelp = QStringLiteral("说明：“待审核”的盘点单只有变成“已审核”状态后，才会使库存量发生变化。"
                                       "“已审核”状态的单据不允许再修改，“待审核”的单据允许修改");
        k.dateCaption = QStringLiteral("盘点日期");
        k.numberCaption = QStringLiteral("单据号");
        k.qtyCaption = QStringLiteral("盘点数量");
        // These three definitions are shared by the grids below, so a caption or width changed
        // here changes in all of them.
        const TGridColumn counted = SumColumn(QStringLiteral("pd_sl"), QStringLiteral("盘点数量"), 70);
        const TGridColumn book = SumColumn(QStringLiteral("kc_sl"), QStringLiteral("库存数量"), 70);
        const TGridColumn difference = SumColumn(QStringLiteral("cysl"), QStringLiteral("差异数量"), 70);
        // The entry grid does without the difference. cysl is no stored column but the expression
        // in headerExtra, so a grid showing it needs a query that includes that expression.
        k.entryColumns = {counted, book};
        k.headerColumns = {counted, book, difference};
        k.lineColumns = {counted, book, difference, Column(QStringLiteral("pd_dj"), QStringLiteral("核算单价"), 70),
                         SumColumn(QStringLiteral("pd_zje"), QStringLiteral("盈亏金额"), 80)};
        // The names are bound to the members of TStockColumns by position, not by name. Reordering
        // the members there would put columns under the wrong names here without an error, and
        // adding one breaks the build.
        const auto [code, name, unit, model, colour, price, warehouse, handler, operatorName, checker, checkDate] =
            TStockColumns{};
        const TGridColumn date = Column("rq", "盘点日期", 85);
        k.grids.pending = QList<TGridColumn>{CountColumn("gl_djh", "单据号", 120), date}
            << k.headerColumns << warehouse << operatorName << Column("dnote", "备注", 150);
        k.grids.pendingLines = QList<TGridColumn>{CountColumn("gl_djh", "单据号", 120), code, name, model, colour, unit}
            << k.lineColumns;
        // Starts from a copy of the pending columns and appends the checker and the check date, so
        // grids.pending must be complete by now and is itself left unchanged.
        k.grids.documents = QList<TGridColumn>(k.grids.pending)
            << Column("checker", "审核人", 60) << Column("chkrq", "审核日期", 85);
        k.grids.documentLines = QList<TGridColumn>{CountColumn("g_sn", "商品编号", 90), name, model, colour, unit}
            << k.lineColumns;
        k.grids.detail = QList<TGridColumn>{CountColumn("gl_djh", "单据号", 120), date, code, name, unit, model, colour}
            << k.lineColumns << warehouse << operatorName << Column("checker", "审核人", 60)
            << Column("chkrq", "审核日期", 85);
        k.grids.pickerGoods = {CountColumn("g_sn", "商品编号", 80), name, unit, model, colour, Column("kc_sl", "库存数", 60)};
        // In the picker's staging ts_dj carries the book quantity, as the caption says and
        // stagedColumns repeats. The workbook import uses the same column for the cost and keeps
        // the book quantity in ts_zje, so the two layouts must not be mixed.
        k.grids.pickerStaged = {CountColumn("g_sn", "商品编号", 80), name, unit, model, colour,
                                SumColumn("ts_dj", "库存数量", 70), SumColumn("ts_sl", "盘点数量", 70)};
        k.stagedNewestFirst = true;
        k.quantityColumns = {QStringLiteral("pd_sl"), QStringLiteral("kc_sl"), QStringLiteral("cysl")};
        // %1 takes the qualifier of the lines' table. A surplus is positive and a shortage
        // negative: 12 counted against 10 in the book gives 2, 8 counted gives -2.
        k.headerExtra = QStringLiteral("%1.pd_sl-%1.kc_sl as cysl");
        k.lineExtra = k.headerExtra;
        k.addCaption = QStringLiteral("产品添加(F2)");
        k.dropsUnsavedLines = true;
        k.summaryView = false;
        k.approveAllQuestion = QStringLiteral("您的操作将审核当前所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）");
        k.pickerForm = QStringLiteral("TF_Kcpd_Add");
        k.pickerCaption = QStringLiteral("盘点商品添加");
        k.pickerHints = {QStringLiteral("请输入商品编号或名称查询商品,双击列表可以直接选择商品"), PickSeveralHint()};
        // Each pair names a line column and the staging column that supplies it; the cost
        // therefore travels in ts_dzl here.
        k.stagedColumns = {{QStringLiteral("pd_sl"), QStringLiteral("ts_sl")},
                           {QStringLiteral("kc_sl"), QStringLiteral("ts_dj")},
                           {QStringLiteral("pd_dj"), QStringLiteral("ts_dzl")},
                           {QStringLiteral("pd_zje"), QStringLiteral("ts_zje")}};
        k.defaultQuantity = false;
        k.lineForm = QStringLiteral("TF_Kcpd_Sele");
        k.pendingContext = QStringLiteral("kcpd_wsh");
        k.pendingLineMode = QStringLiteral("kcpd_modi2");
        k.queries = {QStringLiteral("Q_Kcpd"),    QStringLiteral("Q_Kcpdsp2"),  QStringLiteral("Q_Kcpdcx"),
                     QStringLiteral("Q_Kcpdcx1"), QStringLiteral("Q_Kcpdhzb"),  QStringLiteral("Q_Kcpdhzb1"),
                     QStringLiteral("Q_Kcpdcx2")};
        k.pendingCaption = QStringLiteral("待审核盘点单");
        k.queryCaption = QStringLiteral("库存盘点查询");
        // The function itself is stored, not its result; it runs when the window calls it with a
        // document number.
        k.withdraw = WithdrawStockCountInWindow;
        k.pendingMenu = {{QStringLiteral("查看单据(&X)"), TPendingMenuItem::View},
                         {QStringLiteral("删除单据(&Y)"), TPendingMenuItem::Delete},
                         {QStringLiteral("审核单据(&Z)"), TPendingMenuItem::Approve}};
        k.queryMenu = true;
        k.queryKey = true;
        k.f2OpensTabs = true;
        return k;
    }();
    return kind;
}

TWithdrawOutcome WithdrawStockCountInWindow(const QString& number)
{
    // WithdrawStockCount reports through this shared text instead of a return value. Clearing it
    // first keeps an "ok" left by an earlier withdrawal from being taken for this one.
    Comm::WithdrawResult.clear();
    WithdrawStockCount(number);
    // Only the exact text "ok" counts as withdrawn; an empty or different text becomes Stopped.
    // The result is held in a local because the shared text is cleared next, so that it does not
    // linger for a later reader.
    const bool withdrawn = Comm::WithdrawResult == QLatin1String("ok");
    Comm::WithdrawResult.clear();
    return withdrawn ? TWithdrawOutcome::Withdrawn : TWithdrawOutcome::Stopped;
}
