#pragma once
#include "documents/DocumentKind.h"
#include "documents/StockDocumentBook.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "kit/GridColumn.h"
#include "report/PrintService.h"
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TDataGrid;

// A warehouse of a stock document's header: one for counts, losses and
// issues, two (sending and receiving) for transfers.
struct TWarehousePart {
    QString column;   // header column, "ck_out"
    QString caption;  // "调出仓库"
    QString name;     // the warehouse name's column in the lists, "dcck"
    QString variable; // the open document's report variable of its name, "ckOut"
    QString refusal;  // a save without it, "请选择调出仓库！"
    QString listCaption; // the lists' column, "仓库名称"; empty: caption
    QString ListCaption() const { return listCaption.isEmpty() ? caption : listCaption; }
};

// The department a document is made out to (issues, returns): comDept of
// the entry tab with "添加新部门..." last, the lists' department name and
// filter. An empty column: the kind has none.
struct TDepartmentPart {
    QString column;   // header column, "de_sn"
    QString caption;  // "领用部门"
    QString refusal;  // a save without it, "请选择领用部门！"
    QString variable; // the open document's report variable of its name, "deName"
    // Locked with the warehouse while the document has lines.
    bool lockedWhileLines = false;
};

// Advanced filters on header columns ({"ck_in", "100002"}); '' keys are none.
using TColumnFilters = std::vector<std::pair<QString, QString>>;
// What the advanced query chose: the column filters, and whether the summary
// keeps only the documents carrying the kind's summary note.
struct TAdvancedFilters {
    TColumnFilters columns;
    bool notedOnly = false;
};

// The shared queries of a stock window's tabs, by name.
struct TStockQueryNames {
    QString pending, pendingLines;          // "Q_Kcdbsh", "Q_Kcdbsh2"
    QString documents, documentLines;       // "Q_Dbdjb", "Q_Dbdjb1"
    QString summary, summaryDocuments;      // "Q_Dbhzb", "Q_Dbhzb1"
    QString detail;                         // "Q_Dbmxb"
    QString departments = {};               // 部门表, "Q_GhsDjFk"; empty: no such view
};

// An item of the pending list's context menu.
struct TPendingMenuItem {
    enum TAction { View, Delete, Approve };
    QString caption; // "审核单据(&Y)"
    TAction action;
};

// A kind's own columns of each grid of its window, in order, where its lists
// differ from the framework's (built from the kind's captions); an empty list
// leaves the framework's. Fields are those the lists select: the common names
// (rq, sl, dj, zje, dnote, checker, chkrq), the tables' own columns, and
// lnote, the line's note where a list also carries the header's.
struct TStockGrids {
    QList<TGridColumn> entry;                 // the entry tab's lines
    QList<TGridColumn> pending, pendingLines; // 待审核 list and its lines
    QList<TGridColumn> documents, documentLines; // 单据表 and its lines
    QList<TGridColumn> summary, summaryLines; // 汇总表 and the lines behind a row
    QList<TGridColumn> detail;                // 明细表
    QList<TGridColumn> pickerGoods, pickerStaged; // the picker's goods lists and 所选商品
};

// What the pending and query tabs of a stock document window know of its
// kind, besides the book-keeping description. The list reports are
// <book->reportStem> + dsh/djb/hzb/mxb.fr3. Their lists carry, besides the
// tables' own columns, the common names rq (date), dnote (note), sl
// (quantity), dj (price), zje (amount), checker and chkrq, so that kinds
// entered in one window share grids and reports.
struct TStockWindowKind {
    const TDocumentKind* book = nullptr;
    // Its name among the kinds of one window (type combo, title, 单据类型), "商品报损".
    QString typeName;
    // The window's caption; empty: the book's title.
    QString windowCaption;
    // The open document's report title, "商品报损单".
    QString printTitle;
    // The posting of its approval.
    const TStockKind* posting = nullptr;
    QString entryCaption;       // "库存调拨单"
    QString noLinesRefusal;     // "没有调拨商品，不能保存！"
    QString sameWarehouseRefusal; // two warehouses chosen alike, "调出仓库与调入仓库不能相同！"
    QString importForm;         // "TF_Kcdb_Import"
    QString importCaption, exportCaption; // the 导入、导出 menu
    // The first decides the warehouse binding of the lists.
    std::vector<TWarehousePart> warehouses;
    TDepartmentPart department;
    // The header column that keeps the lines' total (times the book's
    // amountSign) at the save and after a pending document's lines change;
    // empty: none.
    QString headerTotal;
    // The line dialog's EditMode word; empty: the book's word.
    QString lineWord;
    // What the line dialog is handed in DialogValue: the line column of the
    // entry and pending lines, the picker list's column and the staged column.
    QString dialogKey = QStringLiteral("g_sn");
    QString pickKey = QStringLiteral("g_sn");
    QString stagedKey = QStringLiteral("g_sn");
    // 删除 of the entry tab.
    QString deleteLineQuestion = QStringLiteral("您确定要删除当前选中的商品吗！");
    QString approveAllCaption = QStringLiteral("审核全部");
    QString approveAllQuestion =
        QStringLiteral("您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）");
    // The pending tab's header change dialog by class name (opened with
    // DocKind = the book's word); empty: the date change.
    QString headerChangeForm;
    QString headerChangeCaption = QStringLiteral("更改日期");
    QString LineWord() const { return lineWord.isEmpty() ? book->word : lineWord; }
    QString pendingHelp;
    QString dateCaption;   // "调拨日期"
    QString numberCaption; // "调拨单号"
    QString qtyCaption;    // "调拨数量"
    // The line grids' price columns after 商品名称 (the quantity and amount follow).
    QList<TGridColumn> priceColumns;
    // Dialogs opened by class name.
    QString pickerForm;   // "TF_Kcdb_Add"
    QString pickerCaption; // "增加商品(库存调拨)"
    // The staged columns the lines take ({"db_sl", "ts_sl"}, …).
    TStagedColumns stagedColumns;
    // A picked goods whose stock is below 1: refused (cs_kc off) or asked.
    QString pickShortageRefusal, pickShortageQuestion;
    // With negative stock refused, the picker lists only goods in stock.
    bool pickerHidesEmptyStock = false;
    QString lineForm;     // "TF_Kcdb_Sele"
    QString lineCaption;  // "商品信息(库存调拨)"
    // The line dialog's refusal of a zero quantity (a negative one is refused
    // with "数量必须大于0，重新输入！").
    QString zeroQtyRefusal = QStringLiteral("数量必须大于0，重新输入！");
    // The picker takes several goods at once.
    bool pickSeveral = true;
    // The picker's instructions beside the search (none unless the kind has them).
    QStringList pickerHints;
    // DocContext while the picker or line dialog works on a pending document,
    // and the line dialog's EditMode for its lines.
    QString pendingContext; // "kcdbsh"
    QString pendingLineMode; // "modish"
    TStockQueryNames queries;
    QString pendingCaption; // "待审核调拨单"
    QString queryCaption;   // "库存调拨查询"
    // The summary leaves out the documents whose note is this text (a count's
    // losses) unless the advanced query asks for only them; empty: no rule.
    QString summaryNote;
    // The advanced query: false when cancelled, else the filters chosen.
    bool (*advancedQuery)(TAdvancedFilters& filters) = nullptr;
    // 取消审核 outside the 单据表 view.
    QString withdrawViewRefusal = QStringLiteral("取消审核操作只能在“单据表”进行。");
    // The window's own withdrawal of an approved document; none: the data
    // layer's withdrawal of the number's kind.
    TWithdrawOutcome (*withdraw)(const QString& number) = nullptr;

    // Kinds whose lines carry more than a quantity and an amount (counts):
    // the columns after the goods' in the entry grid and in the line grids
    // (empty: the price columns, the quantity and the amount), the columns of
    // the header lists after the date, quantity columns formatted as such,
    // and what the header and line queries select besides their columns
    // ("%1.pd_sl-%1.kc_sl as cysl", %1 the table's alias).
    QList<TGridColumn> entryColumns, lineColumns, headerColumns;
    QStringList quantityColumns;
    QString headerExtra, lineExtra;
    QString addCaption = QStringLiteral("添加商品(F2)");
    // The import is a button of its own (importCaption) instead of the 导入、导出 menu.
    bool importButton = false;
    // The operator's lines under the number drawn at activation are dropped:
    // an unsaved document is never resumed.
    bool dropsUnsavedLines = false;
    // 汇总表 of the query tab.
    bool summaryView = true;
    // The pending list's context menu.
    std::vector<TPendingMenuItem> pendingMenu = {{QStringLiteral("审核单据(&Y)"), TPendingMenuItem::Approve},
                                                 {QStringLiteral("删除单据(&Z)"), TPendingMenuItem::Delete}};
    // The query lists' context menu "查看单据(&Y)", "取消审核(&Z)".
    bool queryMenu = false;
    // Opening a tab again with F2 (counts): the key cleared, the query tab
    // back to 单据表 with its dates kept, as changing to the tab does.
    bool f2OpensTabs = false;
    // The query tab's key: the number in 单据表 and 部门表, the goods (code,
    // name, short code) in 汇总表 and 明细表.
    bool queryKey = false;
    // 明细表 lists the approved documents' ledger rows (the book's ledgerFlag)
    // rather than their lines.
    bool detailFromLedger = false;
    // Kinds made out to a department: the caption of its column in 汇总表
    // (by goods and department) and 部门表, "领用单位".
    QString departmentUnitCaption;
    // The kind's own grid columns.
    TStockGrids grids;
    // 汇总表 and the lines behind its rows carry the book's amountSign, as
    // its 单据表 and 明细表 do: a return's quantities and costs show negative.
    bool signedSummary = false;
    // The lines' notes show unless the note setting cs_possk is off.
    bool lineNotesBySetting = false;
    // The picker's 所选商品 lists the goods staged last first.
    bool stagedNewestFirst = false;
    // The line dialog shows the goods' picture (查看图片(F4)).
    bool linePicture = false;
    // The picker shows its default quantity (默认添加数量) to stage at;
    // otherwise goods are staged at 1 or at what the kind's staged values give.
    bool defaultQuantity = true;
};

// The kinds one stock window enters: one, or several of one shape (losses and
// surpluses) that share the window's queries, forms and warehouse columns and
// differ in tables, columns, texts and posting.
using TStockWindowKinds = std::vector<const TStockWindowKind*>;
// The kind of a document number by its prefix; the first when none matches.
const TStockWindowKind& KindOfNumber(const TStockWindowKinds& kinds, const QString& number);

// What the windows of documents made out to a department (issues, returns,
// production) share: one warehouse, the department refused as given, prices
// in 单价, the approve-all, header change and withdrawal texts, the query tab's
// menu and key box, 明细表 from the ledger, line notes by the setting and no
// default quantity in the picker.
TStockWindowKind DepartmentWindowKind(const TDocumentKind& book, const TStockKind& posting,
                                      const QString& departmentRefusal);

// What the tabs ask of the window that holds them.
class IStockDocumentHost {
public:
    virtual ~IStockDocumentHost() = default;
    virtual QDialog& HostWindow() = 0;
    virtual bool checkDj(const QString& number) = 0;
    virtual void PrintStored(const QString& number, TPrintOutput output) = 0;
    // The date change of a pending document; the number in force, empty when nothing changed.
    virtual QString ChangePendingDate(const QString& number, const QString& date) = 0;
    // Shows or hides the price columns of a line grid (priceColumns and the amount) by the kind's settings.
    virtual void ShowPriceColumns(TDataGrid& grid) = 0;
    // Whether amounts are shown at all (the summary's total).
    virtual bool AmountsShown() = 0;
    // The lines of a pending document were added, changed or deleted.
    virtual void PendingLinesChanged(const QString& number) { Q_UNUSED(number); }
    // Why the pending tab does not approve a listed document (its date given);
    // empty: it goes on to checkDj. 审核全部 shows these together at the end.
    virtual QString PendingApprovalRefusal(const QString& number, const QString& date)
    {
        Q_UNUSED(number);
        Q_UNUSED(date);
        return {};
    }
};
