/*
 * Lets the clerk choose goods from a searchable list, gathers them with quantity, price and cost
 * as the operator's own rows of jxc_tempspxf, and on confirmation moves those rows into a
 * document. The dialog serves both a pending document and the one being entered: Pending() decides
 * which, and the number, date, warehouse and party are read accordingly. FormActivate has to set
 * the warehouse and party keys before LoadList builds its query from them. The answers to the
 * duplicate and shortage questions are shared by the rows of one pick and cleared by StartPick.
 */
#include "DocumentPicker.h"
#include "GoodsClassTree.h"
#include "documents/DocumentBook.h"
#include "DocumentColumns.h"
#include "DocumentPendingTab.h"
#include "DocumentWindow.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QMenu>
#include <QResizeEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString StagedPriceCaption(const TDocumentKind& kind)
{
    if (!kind.stagedPriceCaption.isEmpty())
        return kind.stagedPriceCaption;
    return kind.HasSaleLines() ? QStringLiteral("单价") : QStringLiteral("进价");
}

// The goods' preset price the list shows: the sale price where the kind's lines are sales lines.
QString PresetPrice(const TDocumentKind& kind)
{
    return kind.HasSaleLines() ? QStringLiteral("g_sj") : QStringLiteral("g_jj");
}

} // namespace

TDocumentPicker::TDocumentPicker(const TDocumentKind& k, std::function<TDocumentWindow&()> w, TPickerOffer offer,
                                 QWidget* parent)
    : TGoodsPicker({QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn"), QStringLiteral("g_sptm"),
                    QStringLiteral("gg_name"), QStringLiteral("color_name")},
                   offer, parent),
      kind(k),
      window(std::move(w))
{
    // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent finds
    // stagedBox built although that happens further down.
    resize(1000, 640);
    auto* row = new QHBoxLayout(this);
    row->addWidget(BuildStagedBox(), 0);
    row->addWidget(BuildGoodsBox(), 1);
    BindPickerKeys();
    // Enter in the search box searches and moves the focus to the goods grid, where Enter calls
    // Pick, so a second press takes the current row.
    Keys().SetEnterAction(tkey, [this] {
        Search();
        cxGridView->setFocus();
    });
}

QWidget* TDocumentPicker::BuildStagedBox()
{
    auto* box = new QGroupBox(QStringLiteral("所选商品"));
    stagedBox = box;
    box->setFixedWidth(kind.pickerStagedWidth);
    auto* col = new QVBoxLayout(box);
    cxGrid1View = NamedGrid(Staged(), "cxGrid1");
    QList<TGridColumn> columns{CountColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 90),
                               Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 36),
                               Column(QStringLiteral("ts_dj"), StagedPriceCaption(kind), 70)};
    // g_sj in this grid is not the goods' stored price but the product OpenStaged computes under
    // that name: a price of 100 with a rate of 0.9 shows 90.
    if (kind.Sells())
        columns << Column(QStringLiteral("ts_dzl"), QStringLiteral("打折率"), 60)
                << Column(QStringLiteral("g_sj"), QStringLiteral("折后价"), 70);
    columns << SumColumn(QStringLiteral("ts_sl"), QStringLiteral("数量"), 50)
            << SumColumn(QStringLiteral("ts_zje"), QStringLiteral("总金额"), 90)
            << Column(QStringLiteral("t_ph"), QStringLiteral("备注"), 40);
    cxGrid1View->SetColumns(columns);
    if (kind.Sells())
        cxGrid1View->SetDisplayFormat(QStringLiteral("ts_dzl"), QStringLiteral("0.0000"));
    // Every column, money whole, within the group at 1024x768.
    cxGrid1View->SetAutoWidth(true);
    col->addWidget(cxGrid1View, 1);
    auto* buttons = new QHBoxLayout;
    AddStagedButtons(buttons);
    AddConfirmButtons(buttons);
    col->addLayout(buttons);
    AddStagedMenu();
    return box;
}

QWidget* TDocumentPicker::BuildGoodsBox()
{
    auto* box = new QGroupBox(QStringLiteral("查询商品列表"));
    auto* col = new QVBoxLayout(box);
    auto* top = new QHBoxLayout;
    AddDefaultQuantity(top);
    if (tsl)
        tsl->setFixedWidth(70);
    prompt = new QLabel;
    top->addWidget(prompt);
    NewSearchEdit()->setToolTip(QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询"));
    top->addWidget(tkey, 1);
    col->addLayout(top);
    auto* checks = new QHBoxLayout;
    chkCk = AddNarrowingBox(kind.pickerWarehouse, checks);
    chkGhs = AddNarrowingBox(kind.pickerParty, checks);
    btnSele = AddButton(checks, "btnSele", QStringLiteral("加入所选商品"));
    checks->addStretch();
    col->addLayout(checks);
    // Where the kind offers new goods its last line ends at the button, which it points to.
    QStringList hints = kind.pickerHints;
    // takeLast also removes the line from hints, so it has to run before AddInstructions or the
    // text would appear twice. Of three hints, two go to the instructions and the third stands
    // beside the button.
    const QString toNewGoods = kind.pickerNewGoods && !hints.isEmpty() ? hints.takeLast() : QString();
    AddInstructions(col, hints);
    auto* newGoods = new QHBoxLayout;
    if (!toNewGoods.isEmpty())
        newGoods->addWidget(new QLabel(toNewGoods));
    btnAdd = AddButton(newGoods, "btnAdd", QStringLiteral("添加新商品"));
    btnAdd->setVisible(kind.pickerNewGoods);
    newGoods->addStretch();
    col->addLayout(newGoods);
    QSplitter* classTab
        = BuildGoodsTabs(F_DataModule->Q(kind.goodsQuery), "cxGrid", F_DataModule->Q(QStringLiteral("Q_Goods2")));
    classTab->setObjectName(QStringLiteral("cxTab2"));
    // The class pane narrow: at 1024x768 the goods beside it need the width.
    classTab->setSizes({110, 450});
    for (TDataGrid* g : {cxGridView, cxGridGoods2View}) {
        g->SetColumns({{QStringLiteral("g_sn"),
                        QStringLiteral("商品编号"),
                        true,
                        90,
                        {},
                        {},
                        TFooterKind::Text,
                        !kind.pickerCountCaption.isEmpty() ? kind.pickerCountCaption
                        : g == cxGridView                  ? QStringLiteral("合计：")
                                                           : QStringLiteral("合计数量")},
                       CountColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160, QString()),
                       Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 40),
                       Column(QStringLiteral("gg_name"), kind.pickerSpecCaption, 80),
                       Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 50),
                       Column(PresetPrice(kind), kind.HasSaleLines() ? QStringLiteral("预设售价") : QStringLiteral("参考进价"), 70),
                       Column(QStringLiteral("kc_sl"), QStringLiteral("库存数"), 60)});
        g->SetAutoWidth(true); // the stock column stays in sight at 1024x768
        Keys().SetEnterAction(g, [this] { Pick(); });
    }
    ConnectGoodsGrids();
    col->addWidget(cxPage, 1);
    connect(DBTreeView, &QTreeWidget::itemClicked, this, [this] { LoadList(); });
    SearchWhileTyping();
    connect(btnSele, &QPushButton::clicked, this, [this] { Pick(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { NewGoods(); });
    goodsMenu = AddGoodsMenu();
    goodsMenu->setObjectName(QStringLiteral("goodsMenu"));
    return box;
}

// Returns null when the kind names no box, so users of the pointer test it. The list is reloaded
// on clicked, which Qt sends for the user's clicks and not for setChecked, so the reset in
// FormActivate does not load the list by itself.
QCheckBox* TDocumentPicker::AddNarrowingBox(const TPickerNarrowing& narrowing, QHBoxLayout* row)
{
    if (narrowing.box.isEmpty())
        return nullptr;
    auto* box = new QCheckBox(narrowing.caption);
    box->setObjectName(narrowing.box);
    row->addWidget(box);
    connect(box, &QCheckBox::clicked, this, [this] { LoadList(); });
    return box;
}

QWidget* TDocumentPicker::ClassPane()
{
    if (!kind.pickerClassList)
        return DBTreeView;
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("classTabs"));
    // Neither the two captions nor the class list's columns may widen the pane:
    // the goods beside it need the width.
    tabs->setUsesScrollButtons(true);
    tabs->setMinimumWidth(80);
    tabs->addTab(DBTreeView, QStringLiteral("分类列表"));
    classList = NamedGrid(F_DataModule->Q(QStringLiteral("ADOQueryGoodsClass2")), "classList");
    classList->SetColumns({Column(QStringLiteral("gc_sn"), QStringLiteral("分类编号"), 70),
                           Column(QStringLiteral("gc_name"), QStringLiteral("分类名称"), 90)});
    classList->SetAutoWidth(true);
    tabs->addTab(classList, QStringLiteral("操作历史"));
    // A class chosen in the list is the tree's class too: the goods list reads the tree.
    connect(classList, &TDataGrid::RowClicked, this, [this](int row) {
        TQuery& classes = classList->Query();
        SelectGoodsClass(*DBTreeView, classes.CellText(row, classes.FieldIndex(QStringLiteral("gc_sn"))));
        LoadList();
    });
    return tabs;
}

// The wide layout starts strictly above 1300: a width of 1400 gives the box 600, while 1300 still
// gives the kind's fixed width.
void TDocumentPicker::resizeEvent(QResizeEvent* event)
{
    // A wide picker gives the chosen goods half its width, less the margin.
    stagedBox->setFixedWidth(width() > 1300 ? width() / 2 - 100 : kind.pickerStagedWidth);
    TForm::resizeEvent(event);
}

TQuery& TDocumentPicker::Staged() const { return F_DataModule->Q(QStringLiteral("Q_Tempspxf")); }

// Read from the shared Comm::DocContext at each call, so that value must not change while the
// dialog is open, or the goods would go to the other document.
bool TDocumentPicker::Pending() const { return Comm::DocContext == kind.PendingWord(); }

QString TDocumentPicker::TargetNumber() const
{
    return Pending() ? window().pendingTab->CurrentNumber() : window().DocNo();
}

void TDocumentPicker::OpenStaged()
{
    // OwnRow supplies the operator's condition, whose placeholder takes OperatorName. Rows with a
    // rate of 0 or below are left out, and the highest id comes first.
    OpenQuery(Staged(),
              QStringLiteral(
                  "select b.g_name,b.dw_name,b.gg_name,b.color_name,a.*,a.ts_dj*a.ts_dzl as g_sj from "
                  "jxc_tempspxf a,jxc_goods b where %1 and a.ts_dzl>0 and a.g_sn=b.g_sn order by a.id desc")
                  .arg(OwnRow(QStringLiteral("a"))),
              {Comm::OperatorName});
    Staged().SetUpdateTable(QStringLiteral("jxc_tempspxf"));
}

void TDocumentPicker::FormActivate()
{
    prompt->setText(SearchPrompt());
    // LoadList, the stock test and the cost all use the two keys set here, so they follow the
    // document that was current when the dialog was activated.
    if (Pending()) {
        TQuery& list = window().pendingTab->List();
        PickerWarehouseKey = list.FieldByName(QStringLiteral("ck_sn")).AsString();
        PickerSupplierKey = list.FieldByName(kind.party->sn).AsString();
    } else {
        PickerWarehouseKey = window().WarehouseKey();
        PickerSupplierKey = window().PartySn();
    }
    // The party's box starts unticked at every opening; the warehouse's keeps the clerk's last choice.
    if (chkGhs)
        chkGhs->setChecked(false);
    for (const auto& [box, narrowing] : {std::pair{chkCk, &kind.pickerWarehouse}, std::pair{chkGhs, &kind.pickerParty}})
        if (box)
            box->setVisible(!narrowing->boxShown || narrowing->boxShown());
    // The keys and the party's tick are settled by now, as the lists loaded from here on depend on
    // them.
    StartPicking();
    const bool color = IsNotFalseText(Comm::Param_cs_ys);
    cxGridView->SetColumnVisible(QStringLiteral("color_name"), color);
    SetMoneyColumnFormat(*cxGridView, PresetPrice(kind));
    SetMoneyColumnFormat(*cxGrid1View, QStringLiteral("ts_dj"));
    SetMoneyColumnFormat(*cxGrid1View, QStringLiteral("ts_zje"));
    SetQtyColumnFormat(*cxGridView, QStringLiteral("kc_sl"));
    SetQtyColumnFormat(*cxGrid1View, QStringLiteral("ts_sl"));
    for (TDataGrid* g : {cxGridView, cxGridGoods2View})
        g->SetColumnVisible(PresetPrice(kind), *kind.showPrices);
    cxGrid1View->SetColumnVisible(QStringLiteral("ts_dj"), *kind.showPrices);
    cxGrid1View->SetColumnVisible(QStringLiteral("ts_zje"), *kind.showPrices);
    cxGrid1View->SetColumnVisible(QStringLiteral("t_ph"), IsNotFalseText(Comm::Param_cs_possk));
    // The rate and the discounted price need the right to see prices besides the Param_cs_jhzk
    // setting, since together they would let the hidden price be worked out.
    if (kind.Sells()) {
        const bool discounts = *kind.showPrices && IsTrueText(Comm::Param_cs_jhzk);
        SetMoneyColumnFormat(*cxGrid1View, QStringLiteral("g_sj"));
        cxGrid1View->SetColumnVisible(QStringLiteral("ts_dzl"), discounts);
        cxGrid1View->SetColumnVisible(QStringLiteral("g_sj"), discounts);
    }
    btnAdd->setEnabled(FormClassExists(kind.newGoodsForm));
}

// Where a box exists its tick decides, whatever the settings say; without one the kind's
// bySettings function decides, and without that function the list is not narrowed.
bool TDocumentPicker::Narrowed(const TPickerNarrowing& narrowing, const QCheckBox* box)
{
    return box ? box->isChecked() : narrowing.bySettings && narrowing.bySettings();
}

bool TDocumentPicker::ListsWarehouseGoods() const { return Narrowed(kind.pickerWarehouse, chkCk); }

bool TDocumentPicker::ListsPartyGoods() const { return Narrowed(kind.pickerParty, chkGhs); }

bool TDocumentPicker::ListsWarehouseStock() const { return ListsWarehouseGoods() || kind.TakesStock(); }

// The values in params have to follow the order of the question marks in the finished text: the
// joined stock table, the class, the warehouse, the party. For a stock-taking kind on the class
// page with the party's goods chosen but no warehouse narrowing, that is PickerWarehouseKey,
// ClassKey(), PickerSupplierKey.
void TDocumentPicker::LoadList()
{
    const QString order = QStringLiteral(" order by ")
        + (SortOrder().isEmpty() ? QStringLiteral("a.%1 desc").arg(kind.popularity) : SortOrder());
    const bool warehouse = ListsWarehouseGoods();
    QVariantList params;
    QString from = QStringLiteral("jxc_goods a");
    QString stock = QStringLiteral("a.g_kc as kc_sl");
    // Narrowing to the warehouse requires a stock row there, so goods without one drop out. The
    // other branch keeps them through the left join and shows 0 in place of the missing stock.
    if (warehouse) {
        from += QStringLiteral(",jxc_kcsp b");
        stock = QStringLiteral("b.kc_sl");
    } else if (ListsWarehouseStock()) {
        // Goods leave the document's warehouse: the stock shown is the stock there.
        from += QStringLiteral(" left join (select g_sn,kc_sl from jxc_kcsp where ck_sn=?) b on a.g_sn=b.g_sn");
        stock = QStringLiteral("coalesce(b.kc_sl,0) as kc_sl");
        params << PickerWarehouseKey;
    }
    QString where = QStringLiteral("a.g_jy=0 and a.g_sn<>'00000000' ");
    if (cxPage->currentIndex() == 1) {
        // The class's own goods, not those of its subclasses.
        where += QStringLiteral("and a.gc_sn=? ");
        params << ClassKey();
    }
    if (warehouse) {
        where += QStringLiteral("and a.g_sn=b.g_sn and b.ck_sn=? ");
        params << PickerWarehouseKey;
        // Goods the warehouse has run out of are dropped for kinds that take stock; other kinds
        // still list them.
        if (kind.TakesStock())
            where += QStringLiteral("and b.kc_sl>0 ");
    }
    // Joining the party's document lines repeats goods once per matching line, so goods bought
    // three times would be listed three times without distinct.
    QString distinct;
    if (ListsPartyGoods()) {
        // Goods bought from the party: the lines of the kind the history comes from.
        const TDocumentKind& bought = kind.historyKind ? *kind.historyKind : kind;
        from += QStringLiteral(",%1 c,%2 d").arg(bought.lines, bought.header);
        where += QStringLiteral("and a.g_sn=c.g_sn and c.gl_djh=d.gl_djh and d.%1=1 and d.%2=? ")
                     .arg(bought.status, bought.party->sn);
        params << PickerSupplierKey;
        // With both narrowings on, a purchase counts just when its document belongs to the chosen
        // warehouse.
        if (warehouse)
            where += QStringLiteral("and b.ck_sn=d.ck_sn ");
        distinct = QStringLiteral("distinct ");
    }
    OpenQuery(Goods(), QStringLiteral("select ") + distinct + QStringLiteral("a.*,") + stock + QStringLiteral(" from ")
                           + from + QStringLiteral(" where ") + where + order,
              params);
    Search();
}

QString TDocumentPicker::SortExpression(const QString& field) const
{
    // The stock column is the warehouse's stock row when the list shows one warehouse.
    if (field == QLatin1String("kc_sl"))
        return ListsWarehouseStock() ? QStringLiteral("b.kc_sl") : QStringLiteral("a.g_kc");
    return TGoodsPicker::SortExpression(field);
}

// Looks in the operator's staged rows first and then in the lines the target document already has,
// so goods saved earlier count as duplicates too.
bool TDocumentPicker::AlreadyAdded(const QString& goodsSn) const
{
    return !GetSqlValue(QStringLiteral("select g_sn from jxc_tempspxf where g_sn=? and ") + OwnRow(),
                        {goodsSn, Comm::OperatorName})
                .isEmpty()
        || !GetSqlValue(QStringLiteral("select g_sn from %1 where g_sn=? and gl_djh=?").arg(kind.lines),
                        {goodsSn, TargetNumber()})
                .isEmpty();
}

// Compares the quantity of this one row with the warehouse's stock: with 5 in stock, 5 passes and
// 6 is short. ShortageAnswer keeps the first outcome for the rest of the pick: empty for not yet
// asked, 1 for refused, 2 for accepted. After a refusal further short goods are skipped without a
// message, while goods in stock still pass.
bool TDocumentPicker::AcceptShortage(const QString& goodsSn, double qty)
{
    if (!kind.TakesStock() || ShortageAnswer == QLatin1String("2"))
        return true;
    // The stock of the warehouse the goods leave, as the line dialog and the save test it.
    if (GetSqlValue(QStringLiteral("select kc_sl from jxc_kcsp where g_sn=? and ck_sn=?"), {goodsSn, PickerWarehouseKey})
            .toDouble()
        >= qty)
        return true;
    if (ShortageAnswer.isEmpty()) {
        bool yes = false;
        // Under this setting the clerk has no choice: the message is shown and the outcome is
        // recorded as a refusal.
        if (!IsNotFalseText(Comm::Param_cs_kc))
            ShowMsg(ShortageRefusal());
        else
            yes = AskYesNo(kind.stockOut.lineAsk);
        ShortageAnswer = yes ? QStringLiteral("2") : QStringLiteral("1");
    }
    return ShortageAnswer == QLatin1String("2");
}

QString TDocumentPicker::ShortageRefusal() const
{
    return kind.stockOut.pickerRefuse.isEmpty() ? kind.stockOut.lineRefuse : kind.stockOut.pickerRefuse;
}

// The shortage is tested first, so goods refused there raise no question about duplicates. Kinds
// with onePerGoods skip the duplicate question altogether.
void TDocumentPicker::Stage(const QString& goodsSn)
{
    if (AcceptShortage(goodsSn, DefaultQuantity()) && (kind.onePerGoods || StagesAgain(goodsSn)))
        StageRow(goodsSn, DefaultQuantity());
}

bool TDocumentPicker::StagesAgain(const QString& goodsSn)
{
    // An earlier yes spares the database lookup for the rest of the pick. An earlier no is tested
    // after the lookup, so goods not yet added are still staged.
    if (DuplicateAnswer == QLatin1String("2") || !AlreadyAdded(goodsSn))
        return true;
    if (DuplicateAnswer == QLatin1String("1"))
        return false;
    const bool yes = AskYesNo(QStringLiteral("该商品已添加，需要重复添加吗？"));
    DuplicateAnswer = yes ? QStringLiteral("2") : QStringLiteral("1");
    return yes;
}

double TDocumentPicker::StagedCost(const QString& goodsSn) const
{
    return kind.costPrice ? kind.costPrice(goodsSn, PickerWarehouseKey, PickerDate()) : 0;
}

void TDocumentPicker::StageRow(const QString& goodsSn, double qty)
{
    // The price is rounded before the amount is taken from it, so the amount agrees with the price
    // on the row: with two decimals 1.234 becomes 1.23, and 10 pieces make 12.3, not 12.34.
    const double price = RoundTo(window().ProposedPrice(goodsSn), Comm::PriceDecimals);
    const double cost = StagedCost(goodsSn);
    // The rate starts at 1, which means no discount and also keeps the row inside the ts_dzl>0
    // filter of OpenStaged.
    ExecSqlText(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name,a_seat,t_ph,t_zp,ts_cbj,"
                               "ts_zcb) values (?,?,?,?,1,?,seat(),'','',?,?)"),
                {goodsSn, price, qty, LineAmount(qty, price), Comm::OperatorName, cost, LineAmount(qty, cost)});
}

// Unlike StagesAgain this remembers no answer, so the question comes up again for the next
// duplicate.
bool TDocumentPicker::MayPick(const QString& goodsSn)
{
    return kind.onePerGoods || !AlreadyAdded(goodsSn) || AskYesNo(QStringLiteral("该商品已添加，需要重复添加吗？"));
}

QDialog& TDocumentPicker::ItemDialog() { return window().LineDialog(); }

QString TDocumentPicker::LineMode(bool add) const { return kind.word + (add ? QStringLiteral("_add") : QStringLiteral("_modi")); }

void TDocumentPicker::ShowLineDialog() { ShowFormModal(ItemDialog()); }

// Ten characters hold a day written as yyyy-MM-dd, so a time of day after it is cut off before the
// cost function gets the date.
QString TDocumentPicker::PickerDate() const
{
    return Pending() ? window().pendingTab->List().FieldByName(kind.date).AsString().left(10)
                     : window().DocDate().left(10);
}

void TDocumentPicker::StartPick()
{
    DuplicateAnswer.clear();
    ShortageAnswer.clear();
}

void TDocumentPicker::StageListed(int row) { Stage(Goods().CellText(row, Goods().FieldIndex(QStringLiteral("g_sn")))); }

void TDocumentPicker::NewGoods()
{
    // HandOverValue starts as the kind's word, and finding it unchanged after the form closes
    // means no goods were handed back. Otherwise it holds the value the line dialog is opened
    // with.
    const TSlotGuard handOver(Comm::HandOverValue, kind.word);
    ShowFormModal(kind.newGoodsForm);
    if (Comm::HandOverValue == kind.word)
        return;
    {
        TSlotGuard line;
        line.Set(Comm::DialogValue, Comm::HandOverValue).Set(Comm::EditMode, kind.word + QStringLiteral("_add"));
        ShowFormModal(ItemDialog());
    }
    LoadList();
}

bool TDocumentPicker::MoveStaged()
{
    TDocumentWindow& w = window();
    if (Pending()) {
        // When the lines could not be moved in, the whole list is searched again instead of just
        // the lines being reloaded, so the tab shows which documents are pending now.
        if (MoveStagedLinesIntoPending(kind, TargetNumber())) {
            w.pendingTab->setShspList();
            w.updateCheckShdjYfje();
        } else {
            w.pendingTab->Search();
        }
    } else {
        // KeepNumberOwn may return another number than the window's, so it runs before the move,
        // and both the move and the display use its result.
        const QString number = KeepNumberOwn(kind, w.DocNo(), w.DocDate());
        MoveStagedLines(kind, number);
        w.ShowNumber(number);
    }
    OpenStaged();
    return true;
}

QString TDocumentPicker::CloseQuestion() const { return kind.pickerCloseQuestion; }
