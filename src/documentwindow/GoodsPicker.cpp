/*
 * Runs the shared part of a goods picker: goods are listed in one of two tabs, staged as rows
 * belonging to the operator, and finally moved into a document by the family's MoveStaged.
 * Picking, quick picking, changing and deleting all act on the current record of Goods() or
 * Staged() and end by rereading the staged rows. The family first builds the widgets through the
 * helpers here, then calls StartPicking for each opening. Sorting goes back to the database
 * through LoadList, while searching only filters the grid on show.
 */
#include "GoodsPicker.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentBook.h"
#include "GoodsClassTree.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QLatin1String>
#include <QMenu>
#include <QPoint>
#include <QSignalBlocker>
#include <QSplitter>

// No widget is made here; the family's constructor calls the builders. The offer is const, so what
// the builders and the double click read from it cannot change later.
TGoodsPicker::TGoodsPicker(QStringList fields, TPickerOffer o, QWidget* parent)
    : TForm(parent), searchFields(std::move(fields)), offer(o)
{
}

TDataGrid* TGoodsPicker::NamedGrid(TQuery& query, const char* name)
{
    auto* grid = new TDataGrid(query);
    grid->setObjectName(QLatin1String(name));
    return grid;
}

void TGoodsPicker::AddStagedButtons(QHBoxLayout* row)
{
    btnModi = AddButton(row, "btnModi", QStringLiteral("修改(F9)"));
    btnDel = AddButton(row, "btnDel", QStringLiteral("删除(Del)"));
    connect(btnModi, &QPushButton::clicked, this, [this] { ModifyStaged(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { DeleteStaged(); });
}

void TGoodsPicker::AddConfirmButtons(QHBoxLayout* row)
{
    btnOK = AddButton(row, "btnOK", QStringLiteral("确定(F5)"));
    btnCancel = AddButton(row, "btnCancel", QStringLiteral("取消(Esc)"));
    connect(btnOK, &QPushButton::clicked, this, [this] { MoveIntoDocument(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TGoodsPicker::AddDefaultQuantity(QHBoxLayout* row)
{
    // Without this offer tsl stays null, and DefaultQuantity, DefaultQuantityValid and
    // StartPicking each test for that.
    if (!offer.defaultQuantity)
        return;
    tsl = new TCurrencyEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    auto* caption = new QLabel(QStringLiteral("默认添加数量："));
    caption->setBuddy(tsl);
    row->addWidget(caption);
    row->addWidget(tsl);
}

double TGoodsPicker::DefaultQuantity() const { return tsl ? tsl->Value() : 1; }

QStringList TGoodsPicker::Instructions(QStringList lines) const
{
    if (!offer.several)
        lines.removeAll(PickSeveralHint());
    return lines;
}

void TGoodsPicker::AddInstructions(QVBoxLayout* column, const QStringList& lines) const
{
    for (const QString& line : Instructions(lines))
        column->addWidget(new QLabel(line));
}

QLineEdit* TGoodsPicker::NewSearchEdit()
{
    tkey = new QLineEdit;
    tkey->setObjectName(QStringLiteral("tkey"));
    GuardText(tkey);
    return tkey;
}

QString TGoodsPicker::SearchPrompt()
{
    return IsTrueText(Comm::Param_cs_hcj) ? QStringLiteral("输入商品编号或名称,回车查询：")
                                          : QStringLiteral("输入商品编号或名称查询商品：");
}

void TGoodsPicker::SearchWhileTyping()
{
    // Needs tkey, so NewSearchEdit has to run first. The setting is read at every keystroke, not
    // once when connecting, so a changed setting takes effect at once.
    connect(tkey, &QLineEdit::textChanged, this, [this] {
        if (!IsTrueText(Comm::Param_cs_hcj))
            Search();
    });
}

QSplitter* TGoodsPicker::BuildGoodsTabs(TQuery& list, const char* listName, TQuery& byClass)
{
    cxPage = new QTabWidget;
    cxPage->setObjectName(QStringLiteral("cxPage"));
    cxGridView = NamedGrid(list, listName);
    cxPage->addTab(cxGridView, QStringLiteral("商品清单"));
    auto* classTab = new QSplitter;
    DBTreeView = new QTreeWidget;
    DBTreeView->setObjectName(QStringLiteral("DBTreeView"));
    DBTreeView->setHeaderHidden(true);
    // The tree must exist before ClassPane is called, since the default returns DBTreeView itself.
    classTab->addWidget(ClassPane());
    cxGridGoods2View = NamedGrid(byClass, "cxGridGoods2");
    classTab->addWidget(cxGridGoods2View);
    cxPage->addTab(classTab, QStringLiteral("商品列表"));
    // Connected only after both tabs are in: adding the first tab to an empty QTabWidget already
    // emits currentChanged, which would call LoadList on a half-built picker.
    connect(cxPage, &QTabWidget::currentChanged, this, [this] { LoadList(); });
    return classTab;
}

void TGoodsPicker::ConnectGoodsGrids()
{
    for (TDataGrid* g : {cxGridView, cxGridGoods2View}) {
        g->SetMultiSelect(offer.several);
        connect(g, &TDataGrid::RowDoubleClicked, this, [this] {
            // Both the picker's offer and the operator's setting must allow the quick pick;
            // otherwise a double click does the same as F8.
            if (offer.quickPick && IsTrueText(Comm::Param_cs_tmzdsc))
                QuickPick();
            else
                Pick();
        });
        g->SetSortHandler([this, g](const QString& field, bool ascending) { Sort(*g, field, ascending); });
    }
}

QMenu* TGoodsPicker::AddGoodsMenu()
{
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("加入选中商品(&Z)"), this, [this] { Pick(); });
    for (TDataGrid* g : {cxGridView, cxGridGoods2View})
        connect(g, &TDataGrid::ContextMenuRequested, menu, [menu](const QPoint& at) { menu->popup(at); });
    return menu;
}

void TGoodsPicker::AddStagedMenu()
{
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("修改(&X)"), this, [this] { ModifyStaged(); });
    menu->addAction(QStringLiteral("删除(&Y)"), this, [this] { DeleteStaged(); });
    menu->addAction(QStringLiteral("删除全部(&Z)"), this, [this] { DeleteAllStaged(); });
    // The family has to have created cxGrid1View before this runs.
    connect(cxGrid1View, &TDataGrid::ContextMenuRequested, menu, [menu](const QPoint& at) { menu->popup(at); });
    connect(cxGrid1View, &TDataGrid::RowDoubleClicked, this, [this] { ModifyStaged(); });
}

void TGoodsPicker::BindPickerKeys()
{
    // The buttons are handed over by pointer, so AddStagedButtons and AddConfirmButtons come
    // before this.
    Keys().AddButton(Qt::Key_F5, btnOK);
    Keys().Add(Qt::Key_F8, [this] { Pick(); });
    Keys().AddButton(Qt::Key_F9, btnModi);
    // While the cursor is in the search field, Delete must go on erasing text there instead of
    // deleting a staged row.
    Keys().Add(Qt::Key_Delete, [this] { DeleteStaged(); }, [this] { return focusWidget() != tkey; });
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

// Index 1 is the class tab, by the order in which BuildGoodsTabs adds them; any other index means
// the goods list.
TDataGrid& TGoodsPicker::GoodsGrid() const { return cxPage->currentIndex() == 1 ? *cxGridGoods2View : *cxGridView; }

TQuery& TGoodsPicker::Goods() const { return GoodsGrid().Query(); }

QString TGoodsPicker::ClassKey() const
{
    return DBTreeView->currentItem() ? DBTreeView->currentItem()->data(0, Qt::UserRole).toString() : QString();
}

// The default assumes the list's SQL gives its main table the alias a; a family sorting by a
// column of another table overrides this.
QString TGoodsPicker::SortExpression(const QString& field) const { return QStringLiteral("a.") + field; }

// Sorting g_sn downwards gives "a.g_sn desc", upwards just "a.g_sn". Both grids share this one
// order.
void TGoodsPicker::Sort(TDataGrid& grid, const QString& field, bool ascending)
{
    // No sorted column left: the list in its default order again.
    sortOrder = field.isEmpty() ? QString() : SortExpression(field) + (ascending ? QString() : QStringLiteral(" desc"));
    // A sort reported by the grid of the hidden tab is only remembered; the list is read with it
    // when LoadList next runs, for example on the tab change.
    if (&grid == &GoodsGrid())
        LoadList();
}

void TGoodsPicker::Search()
{
    // Both grids are cleared so that the hidden tab does not keep the filter of an earlier search;
    // only the grid on show is then filtered.
    for (TDataGrid* g : {cxGridView, cxGridGoods2View})
        g->ClearFilter();
    GoodsGrid().SetQuickFilter(tkey->text().trimmed().toUpper(), searchFields);
}

void TGoodsPicker::StartPicking()
{
    tkey->clear();
    tkey->setFocus();
    sortOrder.clear();
    {
        // Without the blocker, going back to the first tab would call LoadList before the tree is
        // filled and the old staged rows are gone.
        const QSignalBlocker quiet(cxPage);
        cxPage->setCurrentIndex(0);
    }
    {
        // Filling clears the tree and sets its current item, which would otherwise signal
        // listeners while the tree is being rebuilt.
        const QSignalBlocker quiet(DBTreeView);
        FillGoodsClassTree(*DBTreeView);
    }
    // The list leaves out what a family keeps off it once staged.
    ClearOperatorTemp();
    LoadList();
    OpenStaged();
    if (tsl) {
        SetQtyEditFormat(*tsl);
        tsl->SetValue(1);
    }
}

bool TGoodsPicker::DefaultQuantityValid()
{
    // A picker without the field passes, as its DefaultQuantity is 1. With the field, 0 and below
    // are refused with a message.
    if (!tsl || tsl->Value() > 0)
        return true;
    ShowMsg(QStringLiteral("默认添加数量必须大于0！"));
    return false;
}

bool TGoodsPicker::MayPick(const QString& goodsSn)
{
    Q_UNUSED(goodsSn);
    return true;
}

QString TGoodsPicker::PickedValue() const { return Goods().FieldByName(QStringLiteral("g_sn")).AsString(); }

QString TGoodsPicker::StagedValue() const { return Staged().FieldByName(QStringLiteral("g_sn")).AsString(); }

void TGoodsPicker::ShowPickDialog(const QString& value, bool add)
{
    {
        // The guard lives until ShowLineDialog returns, so the dialog finds its value and mode in
        // the Comm slots. ModeFlag is emptied only for an addition; a change leaves it as it
        // stands.
        TSlotGuard handOver;
        handOver.Set(Comm::DialogValue, value).Set(Comm::EditMode, LineMode(add));
        if (add)
            handOver.Set(Comm::ModeFlag, QString());
        ShowLineDialog();
    }
    tkey->setFocus();
}

void TGoodsPicker::Pick()
{
    // Comes before the checks, so the answers of the previous batch are dropped even when this
    // pick ends early.
    StartPick();
    if (!Goods().Active() || Goods().IsEmpty() || !HasLineDialog())
        return;
    const QList<int> rows = GoodsGrid().SelectedRows();
    // From two rows up the batch is staged and the dialog skipped. With none or one selected, the
    // goods under the cursor go through MayPick and the dialog.
    if (rows.size() >= 2) {
        if (!DefaultQuantityValid())
            return;
        for (int row : rows)
            StageListed(row);
        // Reread once after the whole batch, not after each row.
        OpenStaged();
        return;
    }
    if (!MayPick(Goods().FieldByName(QStringLiteral("g_sn")).AsString()))
        return;
    ShowPickDialog(PickedValue(), true);
    Picked();
}

void TGoodsPicker::QuickPick()
{
    StartPick();
    if (!DefaultQuantityValid() || !Goods().Active() || Goods().IsEmpty())
        return;
    // StageListed takes rows counted from 0 as SelectedRows gives them, hence the minus 1: record
    // 5 is row 4.
    StageListed(Goods().RecNo() - 1);
    OpenStaged();
}

void TGoodsPicker::ModifyStaged()
{
    if (!Staged().Active() || Staged().IsEmpty() || !HasLineDialog())
        return;
    // Read before the dialog opens, while the cursor is still on the row being changed;
    // StagedChanged gets this id afterwards.
    const qint64 id = Staged().FieldByName(QStringLiteral("id")).AsInteger();
    ShowPickDialog(StagedValue(), false);
    StagedChanged(id);
}

void TGoodsPicker::StagedChanged(qint64 stagedId)
{
    // The default needs no id because it rereads everything; the parameter is there for overrides.
    Q_UNUSED(stagedId);
    OpenStaged();
}

void TGoodsPicker::DeleteStaged()
{
    if (!Staged().Active() || Staged().IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    Unstage(Staged().FieldByName(QStringLiteral("id")).AsInteger());
    OpenStaged();
}

void TGoodsPicker::Unstage(qint64 stagedId)
{
    // The id fills the first placeholder and the operator name the one OwnRow() brings, so the two
    // values must keep this order.
    ExecSqlText(QStringLiteral("delete from jxc_tempspxf where id=? and ") + OwnRow(), {stagedId, Comm::OperatorName});
}

void TGoodsPicker::DeleteAllStaged()
{
    if (!Staged().Active() || Staged().IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除当前全部商品吗！")))
        return;
    ClearOperatorTemp();
    OpenStaged();
}

void TGoodsPicker::MoveIntoDocument()
{
    // When the move is refused the picker stays open with its rows still listed.
    if (MoveStaged())
        accept();
}

bool TGoodsPicker::FormCloseQuery()
{
    if (!Staged().Active() || Staged().IsEmpty())
        return true;
    // Starts as true so that closing without a move depends on the question's answer alone; only a
    // refused MoveStaged turns it false.
    bool moved = true;
    // The call stands left of && on purpose: it may run the lambda that sets moved, which is read
    // only afterwards. A refused move thus keeps the window open even if the call itself returns
    // true.
    return CloseUnsavedDocument([this, &moved] { moved = MoveStaged(); },
                                [this] {
                                    ClearOperatorTemp();
                                    OpenStaged();
                                },
                                CloseQuestion())
        && moved;
}

void TGoodsPicker::FormClose()
{
    for (TDataGrid* g : {cxGridView, cxGridGoods2View})
        g->Query().Close();
    // This is the query FillGoodsClassTree opened; the tree's items hold their own copies of name
    // and code.
    F_DataModule->Q(QStringLiteral("ADOQueryGoodsClass2")).Close();
    Staged().Close();
}
