/*
 * Assembles a query window from optional pieces and runs its search, print, export and copy. The
 * constructor makes the two bars, the result grid, the menu and the keys; the Add functions hang
 * controls on the bars, and a control that was not added stays null. FormActivate resets the
 * filters, searches, applies the column rules and loads the saved layout, in that order. Search
 * opens the query of the view shown. The key of the picked counterpart lives in a Comm variable,
 * not in the window, so it has to be cleared along with the edit.
 */
#include "QueryWindow.h"
#include "ClassPanel.h"
#include "PartyPickerPanel.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/DisplayFormats.h"
#include "kit/GridLayout.h"
#include "kit/KeyedCombo.h"
#include "kit/TextGuard.h"
#include "report/PrintService.h"
#include "report/Report.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Both the caption of the combo's last item and the text HandlerName() compares with, so the two
// must stay one string.
const QString kAllHandlers = QStringLiteral("所有经办人");

QFrame* Panel(const char* name)
{
    auto* panel = new QFrame;
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

} // namespace

void FillWarehouseCombo(QComboBox* combo)
{
    // With the binding on, the operator's number is bound between percent signs, so a warehouse is
    // listed when its ck_asn holds that number anywhere.
    if (WarehouseBindingOn())
        FillKeyedComboWhereAllLast(combo, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), {},
                                   QStringLiteral("where ck_asn like ?"), QStringLiteral("id"), QStringLiteral("ck_sn"),
                                   {QString(QStringLiteral("%") + Comm::OperatorSn + QStringLiteral("%"))});
    else
        FillKeyedCombo(combo, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QStringLiteral("所有仓库"),
                       QStringLiteral("id"), QStringLiteral("ck_sn"));
    // An empty list gives index -1, which WarehouseFilter() turns into a condition that no row
    // meets.
    combo->setCurrentIndex(combo->count() ? 0 : -1);
}

void FillHandlerCombo(QComboBox* combo)
{
    FillKeyedComboWhereAllLast(combo, QStringLiteral("jxc_user"), QStringLiteral("u_name"), kAllHandlers,
                               QStringLiteral("where u_jy=0"), QStringLiteral("id"), QStringLiteral("u_sn"));
    // The "all" item stands last, so the last index selects it.
    combo->setCurrentIndex(combo->count() - 1);
}

TQueryWindow::TQueryWindow(const QString& queryName, QWidget* parent)
    : TForm(parent), query(F_DataModule->Q(queryName))
{
    resize(974, 568);
    column = new QVBoxLayout(this);
    QFrame* buttons = Panel("RzPanel_Btns");
    buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(4, 2, 4, 2);
    column->addWidget(buttons);
    QFrame* filters = Panel("RzPanel4");
    filterRows = new QVBoxLayout(filters);
    filterRows->setContentsMargins(4, 2, 4, 2);
    filterRow = new QHBoxLayout;
    filterRows->addLayout(filterRow);
    column->addWidget(filters);
    grid = new TDataGrid(query);
    grid->setObjectName(QStringLiteral("cxGrid1"));
    grid->SetFooterVisible(true);
    column->addWidget(grid, 1);
    popup = new QMenu(this);
    btnCopy = popup->addAction(QStringLiteral("复制单据号(&Z)"), this, [this] { btnCopyClick(); });
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    connect(grid, &TDataGrid::ContextMenuRequested, this, &TQueryWindow::ShowMenu);
    connect(grid, &TDataGrid::RowDoubleClicked, this, [this] { btn_ChaKanClick(); });
    // While the counterpart picker is shown, Esc and F5 act on it.
    const auto picking = [this] { return partyPanel && partyPanel->isVisibleTo(this); };
    // The picker is created by AddCounterpart(), after this constructor has run, so the condition
    // captures the window and tests the pointer itself.
    Keys().Add(Qt::Key_Escape, [this] { partyPanel->hide(); }, picking);
    Keys().Add(Qt::Key_F5, [this] { partyPanel->Pick(); }, picking);
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
    Keys().Add(Qt::Key_F2, [this] { Search(); });
}

void TQueryWindow::AddDateRange(const QString& label)
{
    dates = new TDateRangeBar(label);
    dates->SetSearch([this] { Search(); });
    filterRow->addWidget(dates);
}

void TQueryWindow::AddCounterpart(TPartyForm form, const QString& label)
{
    partyForm = form;
    tGhsName = new QLineEdit;
    tGhsName->setObjectName(QStringLiteral("tGhsName"));
    tGhsName->setMinimumWidth(110);
    GuardText(tGhsName);
    btnGhsSele = new QPushButton(QStringLiteral("…"));
    btnGhsSele->setObjectName(QStringLiteral("btnGhsSele"));
    btnGhsSele->setFixedWidth(24);
    filterRow->addWidget(new QLabel(label));
    filterRow->addWidget(tGhsName, 1);
    filterRow->addWidget(btnGhsSele);
    partyPanel = new TPartyPickerPanel(form, this);
    partyPanel->SetPicked([this](const QString& key, const QString& name) { Pick(key, name); });
    connect(btnGhsSele, &QPushButton::clicked, this, [this] {
        PlacePanel(partyPanel, tGhsName);
        partyPanel->ShowFiltered({});
    });
    // textEdited comes from typing only. The setText() in Pick() and the clear() in ResetFilters()
    // therefore don't open the picker again.
    connect(tGhsName, &QLineEdit::textEdited, this, [this](const QString& text) {
        PlacePanel(partyPanel, tGhsName);
        partyPanel->ShowFiltered(text);
    });
}

void TQueryWindow::AddKeyword(const QString& label, bool guard, const char* name)
{
    tKey = new QLineEdit;
    tKey->setObjectName(QLatin1String(name));
    tKey->setMinimumWidth(100);
    // The guard acts on typing only; Keyword() passes the text through SafeSqlText whether it is
    // on or not.
    if (guard)
        GuardText(tKey);
    filterRow->addWidget(new QLabel(label));
    filterRow->addWidget(tKey, 1);
}

void TQueryWindow::AddClassFilter(const QString& label, QBoxLayout* row)
{
    tsplb = new QLineEdit;
    tsplb->setObjectName(QStringLiteral("tsplb"));
    tsplb->setReadOnly(true);
    tsplb->setMaximumWidth(110);
    // Without a row the edit goes to the current filter row, which is the newest one after
    // BreakFilterRow().
    QBoxLayout* target = row ? row : filterRow;
    target->addWidget(new QLabel(label));
    target->addWidget(tsplb);
    classPanel = new TClassPanel(this);
    classPanel->SetPicked([this](const QString& name) {
        tsplb->setText(name);
        Search();
    });
    // QLineEdit has no clicked signal, so the window watches the edit's mouse presses in
    // eventFilter().
    tsplb->installEventFilter(this);
    tsplb->setCursor(Qt::PointingHandCursor);
}

bool TQueryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tsplb && event->type() == QEvent::MouseButtonPress)
        ShowClassPanel();
    // The press is passed on, not swallowed, so the edit still handles it as usual.
    return TForm::eventFilter(watched, event);
}

void TQueryWindow::ShowClassPanel()
{
    PlacePanel(classPanel, tsplb);
    classPanel->show();
    // The panel is a child of the window outside its layout and overlaps the grid, so it has to be
    // brought to the front.
    classPanel->raise();
}

// The combo stays empty until ResetFilters() fills it. A search before that has no current item,
// and WarehouseFilter() then lets no row through.
void TQueryWindow::AddWarehouse(const QString& label, QBoxLayout* row)
{
    comCk = new QComboBox;
    comCk->setObjectName(QStringLiteral("comCk"));
    QBoxLayout* target = row ? row : filterRow;
    target->addWidget(new QLabel(label));
    target->addWidget(comCk);
}

void TQueryWindow::AddSummaryView(const QString& queryName, const QList<TGridColumn>& columns)
{
    rDjb = new QRadioButton(QStringLiteral("单据表"));
    rDjb->setObjectName(QStringLiteral("rDjb"));
    rHzb = new QRadioButton(QStringLiteral("汇总表"));
    rHzb->setObjectName(QStringLiteral("rHzb"));
    rDjb->setChecked(true);
    // Beside the commands, before the stretch that pushes the rest to the right.
    int at = 0;
    while (at < buttonRow->count() && !buttonRow->itemAt(at)->spacerItem())
        ++at;
    // Both radios go in at the same index, the second pushing the first to the right. With five
    // buttons before the stretch, at is 5: rHzb lands at 5, then rDjb takes 5 and rHzb moves to 6.
    // Without a stretch they go to the end of the bar.
    buttonRow->insertWidget(at, rHzb);
    buttonRow->insertWidget(at, rDjb);
    summaryGrid = new TDataGrid(F_DataModule->Q(queryName));
    summaryGrid->setObjectName(QStringLiteral("cxGrid2"));
    summaryGrid->SetFooterVisible(true);
    summaryGrid->SetColumns(columns);
    summaryGrid->hide();
    column->addWidget(summaryGrid, 1);
    connect(summaryGrid, &TDataGrid::ContextMenuRequested, this, &TQueryWindow::ShowMenu);
    connect(summaryGrid, &TDataGrid::RowDoubleClicked, this, [this] { btn_ChaKanClick(); });
    // clicked comes from the user and not from setChecked(), so ShowDetailView() can switch back
    // without starting a search. A click on the radio already checked searches again.
    for (QRadioButton* r : {rDjb, rHzb})
        connect(r, &QRadioButton::clicked, this, [this] {
            grid->setVisible(!SummaryShown());
            summaryGrid->setVisible(SummaryShown());
            Search();
        });
}

// False as well when the window has no summary view, so callers need no test of their own before
// they use the detail grid.
bool TQueryWindow::SummaryShown() const { return rHzb && rHzb->isChecked(); }

// Switches the view only. The detail grid keeps the rows of its last search until Search() runs
// again.
void TQueryWindow::ShowDetailView()
{
    if (!rDjb)
        return;
    rDjb->setChecked(true);
    grid->show();
    summaryGrid->hide();
}

void TQueryWindow::AddHandler(const QString& label)
{
    comUser = new QComboBox;
    comUser->setObjectName(QStringLiteral("comUser"));
    filterRow->addWidget(new QLabel(label));
    filterRow->addWidget(comUser);
}

void TQueryWindow::AddSearchButton(const char* name, const QString& caption)
{
    btnSearch = AddButton(filterRow, name, caption);
    // The stretch closes the row, so a piece added to the same row later would stand to the right
    // of the gap.
    filterRow->addStretch(1);
    connect(btnSearch, &QPushButton::clicked, this, [this] { Search(); });
}

// Redirects filterRow, so the pieces added from here on, and FilterRow() itself, use the new row.
void TQueryWindow::BreakFilterRow()
{
    filterRow->addStretch(1);
    filterRow = new QHBoxLayout;
    filterRows->addLayout(filterRow);
}

QPushButton* TQueryWindow::AddCommand(const char* name, const QString& caption, std::function<void()> run)
{
    QPushButton* b = AddButton(buttonRow, name, caption);
    connect(b, &QPushButton::clicked, this, std::move(run));
    return b;
}

void TQueryWindow::AddStandardCommands(const QList<TKindItem>& kinds, bool byLike)
{
    kindsByLike = byLike;
    AddCommand("btn_ChaKan", QStringLiteral("查看单据"), [this] { btn_ChaKanClick(); });
    AddCommand("btn_Prin", QStringLiteral("打印"), [this] { btn_PrinClick(); });
    // Not made through AddCommand(), because a click opens the menu set below instead of running a
    // command.
    QPushButton* filter = AddButton(buttonRow, "btn_GuoLv", QStringLiteral("数据过滤"));
    PopupMenu_Filter = new QMenu(this);
    PopupMenu_Filter->setObjectName(QStringLiteral("PopupMenu_Filter"));
    for (const TKindItem& k : kinds) {
        // Copied by value into the action, since the caller's list may be gone by the time the
        // item is chosen.
        const QString kind = k.kind;
        PopupMenu_Filter->addAction(k.caption, this, [this, kind] { SetKindFilter(kind); });
    }
    filter->setMenu(PopupMenu_Filter);
    AddCommand("btn_Export", QStringLiteral("导出"), [this] { btn_ExportClick(); });
    AddCommand("btn_Exit", QStringLiteral("退出"), [this] { reject(); });
    // AddSummaryView() looks for this stretch to place its radios after the commands, so it should
    // be called after this method.
    buttonRow->addStretch(1);
}

// The key serves twice: the menu item gets it here, and FormActivate() loads the layout by it.
// Both concern the detail grid, not the summary grid.
void TQueryWindow::SetLayoutKey(const QString& key)
{
    layoutKey = key;
    AddGridLayoutAction(*popup, key, *grid);
}

void TQueryWindow::DropCopyItem()
{
    // Deleting an action also takes it out of the menu. The null pointer then tells ShowMenu()
    // that no item needs a row.
    delete btnCopy;
    btnCopy = nullptr;
}

// Returns a reference so that Pick() can write the slot and Search() can clear it. The variable is
// shared by all windows with the same kind of counterpart and outlives each of them.
QString& TQueryWindow::CounterpartSlot() const
{
    return partyForm == TPartyForm::Suppliers ? Comm::CurrentSupplierSn : Comm::CurrentCustomerSn;
}

// Puts the panel under the edit but moves it left where it would pass the right edge. In a window
// 974 wide the largest x is 974 - 560 = 414, so an edit at 600 gets its panel at 414. In a window
// narrower than 560 the panel starts at 0.
void TQueryWindow::PlacePanel(QWidget* panel, QWidget* under)
{
    const QPoint at = under->mapTo(this, QPoint(0, under->height()));
    panel->setGeometry(qMin(at.x(), qMax(0, width() - 560)), at.y(), 560, 300);
}

void TQueryWindow::Pick(const QString& key, const QString& name)
{
    CounterpartSlot() = key;
    // Has to come before Search(), which clears the key just stored when the edit is blank.
    tGhsName->setText(name);
    Search();
}

void TQueryWindow::ResetFilters()
{
    if (dates)
        dates->SetRange(ThisMonthRange(TDateRangeBar::Today()));
    if (tGhsName) {
        tGhsName->clear();
        partyPanel->hide();
        CounterpartSlot().clear();
        if (partyListSql.isEmpty())
            partyPanel->LoadMergedList();
        else
            partyPanel->LoadList(partyListSql);
    }
    if (classPanel) {
        classPanel->hide();
        // The reset comes before the name is read, so the edit shows the class the panel stands at
        // afterwards.
        classPanel->Reset();
        tsplb->setText(classPanel->ClassName());
    }
    if (comCk)
        FillWarehouseCombo(comCk);
    if (comUser)
        FillHandlerCombo(comUser);
}

void TQueryWindow::FormActivate()
{
    ResetFilters();
    Search();
    ApplyColumnRules();
    // Runs after the column rules, so the saved layout meets columns that are already shown,
    // hidden and formatted.
    if (!layoutKey.isEmpty())
        LoadGridLayout(layoutKey, *grid);
}

// Both flags are off by default: the queries are shared, so they stay open unless the window asked
// for the close with SetCloseOnExit().
void TQueryWindow::FormClose()
{
    if (closeResult)
        query.Close();
    if (closeClasses)
        F_DataModule->Q(QStringLiteral("Q_GClass5")).Close();
}

void TQueryWindow::Search()
{
    if (partyPanel) {
        partyPanel->hide();
        // Only a blank edit drops the key. Text that was changed without a new pick leaves the
        // last picked key in force.
        if (tGhsName->text().trimmed().isEmpty())
            CounterpartSlot().clear();
    }
    // The kind filter belongs to the previous result, so a new search starts with every kind
    // showing, also when the summary is searched.
    kindFilter.clear();
    grid->ClearFilter();
    if (SummaryShown()) {
        const TSqlText statement = SummarySql();
        // The summary has its own query, so the detail result stays as its last search left it.
        summaryGrid->Query().Open(statement.sql, statement.params, statement.loadOrder);
        return;
    }
    const TSqlText statement = SearchSql();
    query.Open(statement.sql, statement.params, statement.loadOrder);
}

// Needs AddDateRange() to have run, as does To(), and with them every date clause and list print.
QDate TQueryWindow::From() const { return dates->Range().from; }

QDate TQueryWindow::To() const { return dates->Range().to; }

TSqlText TQueryWindow::DateRange(const QString& column) const { return DateRangeClause(column, From(), To()); }

TSqlText TQueryWindow::SumsDateRange(const QString& column) const { return SumsDateRangeClause(column, From(), To()); }

QString TQueryWindow::Keyword() const { return tKey ? SafeSqlText(tKey->text().trimmed()) : QString(); }

QString TQueryWindow::ClassCode() const { return classPanel ? classPanel->ClassCode() : QString(); }

TCounterpartKey TQueryWindow::Counterpart() const
{
    // Without a picker the shared slot is not read, because another window may have left a key in
    // it.
    return partyPanel ? TCounterpartKey::Parse(CounterpartSlot()) : TCounterpartKey{};
}

TSqlText TQueryWindow::WarehouseFilter(const QString& column) const
{
    if (!comCk)
        return {};
    // The condition begins with "and", so the statement needs a where clause with a condition
    // before it.
    if (comCk->currentIndex() < 0)
        return {QStringLiteral(" and 1=0 ")};
    return WarehouseClause(column, GetCxComboKey(comCk, comCk->currentIndex()));
}

// Gives the displayed name, not the key of the combo. The result is empty without the combo, for
// the "all" item and when nothing is selected.
QString TQueryWindow::HandlerName() const
{
    if (!comUser || comUser->currentText() == kAllHandlers)
        return {};
    return comUser->currentText();
}

void TQueryWindow::ApplyColumnRules()
{
    // Each window has its own columns, so a rule is applied only where the grid has the field.
    const auto has = [this](const char* field) { return grid->ColumnIndex(QLatin1String(field)) >= 0; };
    if (has("color_name"))
        grid->SetColumnVisible(QStringLiteral("color_name"), IsNotFalseText(Comm::Param_cs_ys));
    if (has("t_ph"))
        grid->SetColumnVisible(QStringLiteral("t_ph"), IsNotFalseText(Comm::Param_cs_possk));
    if (has("g_sccs"))
        grid->SetColumnVisible(QStringLiteral("g_sccs"), IsTrueText(Comm::Param_cs_chandi));
    if (has("gl_dj"))
        SetMoneyColumnFormat(*grid, QStringLiteral("gl_dj"));
    if (has("gl_zje"))
        SetMoneyColumnFormat(*grid, QStringLiteral("gl_zje"));
    if (has("gl_sl"))
        SetQtyColumnFormat(*grid, QStringLiteral("gl_sl"));
    // The cost right is needed in any case, the sale right only if the rule asks for it. With cost
    // on and sale off, the columns show for a plain rule and hide for one with needsSalePrice.
    const bool prices = Comm::ShowCostPrice && (!priceRule.needsSalePrice || Comm::ShowSalePrice);
    for (const QString& f : priceRule.fields)
        grid->SetColumnVisible(f, prices);
    // The button is looked up by object name, so a window without it is passed over. It follows
    // the cost right even when the rule names no fields.
    if (auto* print = findChild<QPushButton*>(QStringLiteral("btn_Prin")))
        print->setEnabled(prices);
    grid->UpdateSummaries();
}

// Filters the rows already loaded and doesn't search again. With kindsByLike a kind AB becomes the
// pattern %AB%, which finds it anywhere in gl_flag; otherwise the kind itself is the pattern.
void TQueryWindow::SetKindFilter(const QString& kind)
{
    if (SummaryShown())
        return;
    kindFilter = kind;
    if (kind.isEmpty())
        grid->ClearFilter();
    else
        grid->SetLikeFilter(QStringLiteral("gl_flag"), kindsByLike ? QString(QStringLiteral("%") + kind + QStringLiteral("%")) : kind);
}

void TQueryWindow::btn_ChaKanClick()
{
    if (SummaryShown() || !query.Active() || query.IsEmpty())
        return;
    const QString number = query.FieldByName(numberField).AsString();
    // The first matching prefix decides, so a longer prefix has to stand before a shorter one it
    // begins with: if AB comes before ABC, number ABC1 takes the options of AB. A number that
    // matches none opens nothing.
    for (const TViewKind& k : viewKinds)
        if (number.startsWith(k.prefix)) {
            TReport report;
            TDocumentPrint job{number};
            job.offerFormats = k.offerFormats;
            job.parent = this;
            PrintDocumentReport(report, job);
            return;
        }
}

void TQueryWindow::btn_PrinClick()
{
    if (SummaryShown()) {
        if (summaryGrid->Query().IsEmpty())
            return;
        TReport report;
        TListPrint job{summaryPrint.templateFile, summaryPrint.dataset, From(), To()};
        job.parent = this;
        PrintGridRows(report, *summaryGrid, job);
        return;
    }
    // With a kind filter on, an empty query is not turned away, as the filter itself may be what
    // leaves no rows.
    if (query.IsEmpty() && kindFilter.isEmpty())
        return;
    // The list prints the whole result of the search, whatever kind is filtered.
    const QString kept = kindFilter;
    grid->ClearFilter();
    TReport report;
    TListPrint job{listPrint.templateFile, listPrint.dataset, From(), To()};
    if (listPrint.withTitle)
        job.title = windowTitle();
    job.parent = this;
    PrintGridRows(report, *grid, job);
    // Puts the filter back after the print; an empty kind just clears it once more.
    SetKindFilter(kept);
}

void TQueryWindow::btn_ExportClick()
{
    TDataGrid& shown = SummaryShown() ? *summaryGrid : *grid;
    // exportWhenEmpty skips both tests. Otherwise the query of the view shown has to be open and
    // hold a row.
    if (exportWhenEmpty || (shown.Query().Active() && !shown.Query().IsEmpty()))
        ExportGridWithDialog(shown, this);
}

void TQueryWindow::btnCopyClick()
{
    if (query.Active() && !query.IsEmpty())
        QApplication::clipboard()->setText(query.FieldByName(numberField).AsString());
}

// The copy needs a row; a menu without it (the layout item alone) opens on an
// empty grid too, and a menu left with no item not at all.
void TQueryWindow::ShowMenu(const QPoint& at)
{
    if (popup->actions().isEmpty())
        return;
    if (!btnCopy || (query.Active() && !query.IsEmpty()))
        popup->popup(at);
}
