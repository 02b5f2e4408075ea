#pragma once
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/Rights.h"
#include <QLatin1Char>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// The instruction the goods pickers that take several rows at once give.
inline QString PickSeveralHint() { return QStringLiteral("可以按住[CTRL]或[Shift]键,用鼠标点击列表中的商品实现多选"); }

// The party a document is made out to: supplier, customer or none. The
// document windows search, pick and show it through this description.
struct TDocumentParty {
    QString table; // "jxc_ghsxx"
    QString sn; // "ghs_sn", also the header's column
    QString name; // "ghs_name"
    QString jm; // "ghs_jm"
    QString forbid; // "ghs_forbid"
    QString query; // shared query of the panel, "Q_Ghsxx"
    // The panel's rows (the parties not forbidden) in code order, without the
    // direction: what the query's users read, the modify dialog among them.
    QString list; // "select * from jxc_ghsxx where ghs_forbid=0 order by id"
    QString caption; // "供货商"
    QString* current; // slot of the chosen party, Comm::CurrentSupplierSn
    QString (*defaultSn)();
    QString (*defaultName)();
    QString addForm; // the add and modify dialogs, opened by class name
    QString modiForm;
    QString allWord; // "全部供货商": no filter
    QString currentWord; // "当前供货商": no filter either
    // Columns of the panel's grid: field, caption.
    std::vector<std::pair<QString, QString>> columns;
};

// Rights positions of the kind's module column (0: the kind has no such right).
struct TDocumentRights {
    QString module; // "cggl"
    int approve = 0; // 审核全部, 单据审核
    int withdraw = 0; // 取消审核
    int addPendingLines = 0; // 新增商品 of the pending tab
    int deletePending = 0; // 删除单据
    int newGoods = 0; // 新商品添加
    std::vector<int> wholeReturn; // 整单退货: any of them
    int addPendingGifts = 0; // 添加赠品 of the pending tab

    // A position the kind does not test (0) is open to everyone.
    bool Has(int position) const { return position == 0 || HasRight(module, position); }
};

// Texts of a kind that takes goods out of stock (a return to the supplier, a
// sale): the shortage is asked about or refused in the line dialog, the
// picker's batch, the save and the approval. Empty: the kind adds to stock.
struct TStockOut {
    QString qtyRefusal; // "退货数量不能为0或负数！"
    QString lineRefuse; // line dialog and picker, cs_kc off
    QString lineAsk; // line dialog and picker, cs_kc on
    QString saveRefuse; // "不能退货。" after the goods' name
    QString saveAsk; // "退货将会出现负库存，是否继续？"
    QString pickerRefuse = {}; // the picker's direct add, cs_kc off; empty: lineRefuse
};

// One way the goods picker narrows its list (to the goods of the document's
// warehouse; to those bought from, or sold to, the party): a check box the
// clerk ticks, or, where the kind names no box, the owner's settings alone,
// so that no click lifts them.
struct TPickerNarrowing {
    // The box's object name and caption; no box where empty.
    QString box, caption;
    // Whether the settings let the box show (null: always).
    bool (*boxShown)() = nullptr;
    // Without a box: whether the settings narrow the list (null: never).
    bool (*bySettings)() = nullptr;
};

// What the owner lets a return hold: while `on` says so, only goods its party
// took in approved documents of the kind it returns (bought from the
// supplier, sold to the customer). One rule, asked by the barcode entry, the
// header change, the save and the approval; the picker narrows its list by
// the same switch and may list less, never more.
struct TPartyGoodsRule {
    bool (*on)() = nullptr; // null: the kind holds any goods
    // The refusal: %1 the goods' name, %2 the party's name.
    QString refusal;
};

// The picker's box of the goods of the document's warehouse, shown while the settings say (null: always).
inline TPickerNarrowing PickerWarehouseBox(bool (*shown)() = nullptr)
{
    return {QStringLiteral("chkCk"), QStringLiteral("显示当前仓库的商品"), shown};
}

// Everything a document window, its picker, line dialog and approval dialog
// need to know of one document kind. A kind is data plus the posting and
// withdrawal functions of the data layer; what a kind does differently from
// the shared design is written as overrides of the window classes.
//
// A new kind writes: this description (one function returning a static
// instance), a window class deriving from TDocumentWindow with the proposed
// price, its three dialogs and the variables of the document being entered,
// three one-constructor classes deriving from TDocumentPicker,
// TDocumentLineDialog and TDocumentCheckDialog, and its registration
// (RegisterForm for the four, RegisterPickBack for its handler combo).
struct TDocumentKind {
    QString prefix; // "CJ"
    QString word; // DocContext / EditMode word, "cgjh"; the pending word adds "_wsh"
    QString title; // "采购入库"
    QString header; // "jxc_jhd"
    QString lines; // "jxc_jhsp"
    QString ledgerFlag; // "cj"
    QStringList summaryDetailFlags; // kinds listed under a summary row, {"cj","ct"}
    QString reportStem; // list reports <stem>djb/hzb/mxb/dsh.fr3

    // Header columns.
    QString date, status, checker, checkDate, note, due, paid, discount, settle;
    // Line columns.
    QString price, qty, amount, lineNote;
    // Line columns of kinds that sell or take sales back: discount rate,
    // discounted amount, unit and line cost, gift marker. Empty for kinds
    // without them (a sales return has no gift marker).
    QString rate, discounted, unitCost, lineCost, giftMark;
    // The cost a new line of the goods carries (goods, warehouse, date).
    double (*costPrice)(const QString&, const QString&, const QString&) = nullptr;
    // The header's date carries the time of day when this setting is on (IsTrueText).
    const QString* dateWithTime = nullptr;
    // The goods add window of the pickers' 添加新商品: it leaves the new code
    // in HandOverValue (TF_Spxxgl_Add does so when handed the kind's word).
    QString newGoodsForm = QStringLiteral("TF_Spxxgl_Add");
    // The key of the entry row's second add button (new goods, or the kit issue of sales).
    int addNewKey = Qt::Key_F9;
    // The pickers' question when closed with staged goods.
    QString pickerCloseQuestion = QStringLiteral("当前单据还未保存，是否保存？");
    // The width of the picker's 所选商品 group while the picker is at most 1300 wide.
    int pickerStagedWidth = 457;
    // The picker's instructions beside the search (none unless the kind has them).
    QStringList pickerHints;
    // The last of them ends at the button 添加新商品, which opens newGoodsForm.
    bool pickerNewGoods = false;
    // The picker's list narrowed to the warehouse's goods and to the party's
    // (none unless the kind names them).
    TPickerNarrowing pickerWarehouse, pickerParty;
    // What the owner lets a document of the kind hold.
    TPartyGoodsRule partyGoods;
    // The picker's class selector is two tabs: the tree (分类列表) and a list
    // of the same classes (操作历史).
    bool pickerClassList = false;
    // 连续打印 on the pending and query tabs.
    bool continuousPrinting = false;
    // A kind's own question before an approval posts, empty when it has none
    // to ask; "No" stops the approval.
    QString (*approvalQuestion)(const QString& number) = nullptr;

    // Settings the kind reads: the paid amount follows the amount due ("0"),
    // print on save (IsTrueText; none: never), prices visible.
    const QString* paidFollowsDue = &Comm::Param_cs_cgje;
    const QString* printOnSave = &Comm::Param_cs_cs016;
    const bool* showPrices = &Comm::ShowCostPrice;

    // Header columns a save writes with a fixed value ({"j_th", 0}).
    std::vector<std::pair<QString, QVariant>> headerConstants;

    // Shared queries.
    QString entryQuery; // "Q_Jhsp"
    QString historyQuery; // "Q_JhLs"
    QString goodsQuery; // picker's list, "Q_GoodsJh"

    const TDocumentParty* party = nullptr;
    QString settleKind; // FillSettleModes kind, "cg"; empty: no settlement
    QString handlerDuty; // "u_cg"
    QString callerKey; // CallerKey of the handler picker, "jh"
    TDocumentRights rights;

    // The kind's own texts.
    QString saveQuestionPending;
    QString saveQuestionApprove;
    QString pendingLogPrefix; // "增加未审核进货单"
    QString deleteLogPrefix; // "删除采购进货单："
    QString withdrawWord; // document list's 'zflx' text, "采购入库"

    // The posting inside the approval's transaction: empty, or why it was refused.
    QString (*post)(const QString&) = nullptr;
    void (*withdraw)(const QString&) = nullptr;
    void (*balance)(const QString&, double paid, double due) = nullptr;

    // Its lines carry the selling columns (rate, discounted amount, cost).
    bool HasSaleLines() const { return !rate.isEmpty(); }
    // It sells: discounts, gifts and the below-cost question (a sales return
    // carries the columns but sells nothing).
    bool Sells() const { return HasSaleLines() && TakesStock(); }
    // Header amounts are stored as −1 × the amounts shown (returns).
    int amountSign = 1;
    // The settlement every document of the kind carries; -1: chosen in the window.
    int fixedSettle = -1;
    // What a fixed settlement does, as the entry tab and the approval dialog say it.
    QString fixedSettleText, fixedSettleCheckText;
    TStockOut stockOut;
    // A line's quantity may be negative (a sale taken back on the document);
    // otherwise the line dialog refuses it, however it was entered.
    bool negativeLines = false;
    // Party and warehouse cannot change while the document has lines.
    bool lockWhileLines = false;
    // F2 runs the query tab's search whatever tab is active.
    bool f2Searches = false;
    // The header change dialog of the pending tab's 修改 (opened with DocKind = word).
    QString headerForm;
    QString headerButton = QStringLiteral("修改");
    // The header change refuses a warehouse without a stock row of every goods
    // of the document (always so for kinds taking stock out).
    bool headerWarehouseCheck = false;
    QString headerWarehouseCaption = QStringLiteral("进货仓库：");
    // A refused or declined shortage leaves the header change open (sales);
    // otherwise it closes unchanged.
    bool headerShortageStaysOpen = false;
    // 新商品添加 and 单据导入 of the entry tab.
    bool entryExtras = true;
    // The barcode field of the entry tab.
    bool barcodeEntry = true;
    // F2 adds goods on every tab, not only on the entry tab.
    bool f2AddsEverywhere = false;
    QString addGoodsCaption = QStringLiteral("老商品添加(F2)");
    QString warehouseCaption = QStringLiteral("收货仓库：");
    // Tab captions; empty: "待审核<..>单" and title + "查询".
    QString pendingCaption, queryCaption;
    // The entry tab's caption (empty: the title), its number and date labels,
    // and its grid menu (add, modify, delete).
    QString entryCaption;
    QString numberCaption = QStringLiteral("单据编号：");
    QString dateCaption = QStringLiteral("开单日期：");
    QStringList entryMenu{QStringLiteral("新增商品(&U)"), QStringLiteral("修改商品(&V)"), QStringLiteral("删除商品(&W)")};
    // The pending tab's approve-all button, its menu's view and approve-one
    // items, and its note (empty: the purchase wording for the kind's title).
    QString approveAllCaption = QStringLiteral("审核全部");
    QString viewMenuCaption = QStringLiteral("查看单据(&X)");
    QString approveMenuCaption = QStringLiteral("单据审核(&W)");
    QString pendingNote;
    // The picker lists' footer under the code column (empty: "合计：" and "合计数量"),
    // and the staged list's price column (empty: 单价 for kinds with sale lines, else 进价).
    QString pickerCountCaption, stagedPriceCaption;
    // The picker lists' caption of the goods model column (gg_name).
    QString pickerSpecCaption = QStringLiteral("规格型号");
    // The line dialog's price and amount labels.
    QString linePriceCaption = QStringLiteral("参考进价：");
    QString lineAmountCaption = QStringLiteral("总金额：");
    // The amount labels of the approval dialog and the lists (empty: the entry
    // tab's), and how the approval dialog cleans the note it stores before
    // cutting it to 100 characters.
    QString accountDueCaption, accountPaidCaption;
    QString AccountDueCaption() const { return accountDueCaption.isEmpty() ? dueCaption : accountDueCaption; }
    QString AccountPaidCaption() const { return accountPaidCaption.isEmpty() ? paidCaption : accountPaidCaption; }
    // The lists' amount columns when they differ from the approval dialog's.
    QString listDueCaption, listPaidCaption;
    QString ListDueCaption() const { return listDueCaption.isEmpty() ? AccountDueCaption().chopped(1) : listDueCaption; }
    QString ListPaidCaption() const { return listPaidCaption.isEmpty() ? AccountPaidCaption().chopped(1) : listPaidCaption; }
    // The pending list's party column (empty: the party's caption + "名称") and
    // the captions of the pending tab's two search edits (empty party caption:
    // the party's caption + "：").
    QString pendingPartyCaption, pendingPartyKeyCaption;
    QString pendingKeyCaption = QStringLiteral("关键字：");
    // The query tab's date and key captions (empty key caption: the party's
    // caption + "："), the key's hint, and the document table's date column.
    QString queryDateCaption = QStringLiteral("日期：");
    QString queryKeyCaption, queryKeyHint;
    QString documentDateCaption = QStringLiteral("日期");
    QString PartyKeyCaption(const QString& own) const { return own.isEmpty() ? party->caption + QStringLiteral("：") : own; }
    // The query tab's document table: its fields in the order shown; empty:
    // the shared order, party first.
    QStringList documentColumns;
    // The query tab's footer captions of the document table and the summary.
    QString documentCountCaption = QStringLiteral("记录数：");
    QString summaryCountCaption = QStringLiteral("记录数：");
    QString (*checkNoteText)(const QString&) = &SafeNameText;
    // The second line of the withdrawal refused outside 单据表, empty when none.
    QString withdrawOutsideHint;
    QString dueCaption = QStringLiteral("应付金额：");
    QString paidCaption = QStringLiteral("实付金额：");
    // The kind whose approved lines the line dialog shows as the price guide.
    const TDocumentKind* historyKind = nullptr;
    // A goods is on a document once: the picker asks no duplicate question
    // and its move leaves out goods the document already has.
    bool onePerGoods = false;
    // Returns: dated today whatever the previous document's date setting says,
    // queried from the first day of the previous month, and found by number
    // as well as by party in the query tab.
    bool returnHabits = false;
    // The goods counter the picker lists by, most first.
    QString popularity = QStringLiteral("g_cgpl");
    // The kind a whole-document return copies (ReturnDocNo) at activation.
    const TDocumentKind* returnOf = nullptr;
    // Line columns the copy carries beyond price, quantity, amount and note:
    // {this kind's column, the source's column or expression}.
    std::vector<std::pair<QString, QString>> returnCopyColumns;

    bool TakesStock() const { return !stockOut.saveAsk.isEmpty(); }
    bool ChecksHeaderWarehouse() const { return TakesStock() || headerWarehouseCheck; }
    // The discount column, or 0 for kinds that have none.
    QString DiscountOr0(const QString& alias) const
    {
        return discount.isEmpty() ? QStringLiteral("0") : alias + QLatin1Char('.') + discount;
    }
    QString PendingWord() const { return word + QStringLiteral("_wsh"); }
};

// What the purchase and sales returns share: the th_ columns of their header
// and lines, amounts stored negative, settlement on account, party and
// warehouse locked while lines exist, their save questions and captions.
TDocumentKind ReturnKindBase();
// The line after a refusal that points to the right-button menu.
extern const QString kRightButtonHint;
