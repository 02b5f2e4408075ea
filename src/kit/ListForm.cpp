/*
 * Builds a list window out of a grid, a button row and a popup menu, then lets the derived window
 * add a search bar and commands to them. Commands come in as data: ActionOf turns each into a
 * callable that a button and a menu item can both use, and the maps filled by SetCommands let
 * later code find them again. Activation reopens the shared query, puts the window's own filter
 * back and then loads the saved layout, in that order. Searches pass through FilterList, so the
 * last one is kept for the next activation.
 */
#include "ListForm.h"
#include "Buttons.h"
#include "DataGrid.h"
#include "GridLayout.h"
#include "PickBack.h"
#include "TextGuard.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QVBoxLayout>

namespace {

// One printer serves every list window. As a local static it is built on first use, so
// SetListPrinter works even during static initialisation of another unit; until then it is empty
// and PrintList does nothing.
TListForm::TListPrinter& ListPrinter()
{
    static TListForm::TListPrinter printer;
    return printer;
}

// Forbid and Custom have no fixed name and give nullptr; a Custom command that has a button brings
// its own name, which SetCommands prefers.
const char* ButtonName(TListAction action)
{
    switch (action) {
    case TListAction::Add: return "btn_Add";
    case TListAction::Modi: return "btn_Modi";
    case TListAction::Dele: return "btn_Dele";
    case TListAction::All: return "btnAll";
    case TListAction::Prin: return "btn_Prin";
    case TListAction::Excel: return "btn_Excel";
    case TListAction::Pick: return "btnOK";
    case TListAction::Exit: return "btn_Exit";
    case TListAction::Forbid:
    case TListAction::Custom: break;
    }
    return nullptr;
}

} // namespace

void TListForm::SetListPrinter(TListPrinter printer) { ListPrinter() = std::move(printer); }

TListForm::TListForm(const QString& queryName, QWidget* parent)
    : TForm(parent), query(F_DataModule->Q(queryName))
{
    column = new QVBoxLayout(this);
    grid = new TDataGrid(query);
    grid->setObjectName(QStringLiteral("cxGrid1"));
    column->addWidget(grid, 1);
    buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);
    popup = new QMenu(this);
    connect(grid, &TDataGrid::RowDoubleClicked, this, [this] { RowDoubleClicked(); });
    connect(grid, &TDataGrid::ContextMenuRequested, this, &TListForm::ShowMenu);
    // The Exit button is looked up at the key press, not here, because SetCommands runs only after
    // this constructor.
    Keys().Add(Qt::Key_Escape, [this] {
        if (QPushButton* exit = Button(TListAction::Exit))
            exit->click();
        else
            reject();
    });
}

void TListForm::SetSearch(const TSearch& s)
{
    // Kept as a copy because later searches read the fields and the sanitise flag from it.
    search = s;
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(search.prompt));
    tkey = new QLineEdit;
    GuardText(tkey);
    tkey->setObjectName(QStringLiteral("tkey"));
    bar->addWidget(tkey, 1);
    btnSearch2 = AddButton(bar, "btnSearch2", QStringLiteral("查询(F2)"));
    // The grid and the button row are already in the column, so index 0 puts the bar above both.
    column->insertLayout(0, bar);
    connect(btnSearch2, &QPushButton::clicked, this, [this] { btnSearch2Click(); });
    if (search.asTyped)
        connect(tkey, &QLineEdit::textChanged, this, [this] { btnSearch2Click(); });
    Keys().AddButton(Qt::Key_F2, btnSearch2);
    Keys().SetEnterAction(tkey, [this] { btnSearch2Click(); });
}

void TListForm::SetCommands(const QList<TListCommand>& commands)
{
    for (const TListCommand& c : commands) {
        if (!c.button.isEmpty()) {
            QPushButton* b = AddButton(buttonRow, c.name ? c.name : ButtonName(c.action), c.button);
            // The callable makes a virtual call at click time, so a derived window's override runs
            // although the connection is made during construction.
            connect(b, &QPushButton::clicked, this, ActionOf(c));
            // One entry per action: with two Custom commands both buttons work, but Button(Custom)
            // finds only the later one.
            buttons[c.action] = b;
        }
        if (!c.menu.isEmpty())
            items[c.action] = AddMenuItem(c);
    }
    if (QPushButton* pick = Button(TListAction::Pick))
        Keys().AddButton(Qt::Key_F5, pick);
}

QAction* TListForm::AddMenuItem(const TListCommand& command)
{
    if (command.action != TListAction::Forbid)
        return popup->addAction(command.menu, this, ActionOf(command));
    QAction* item = popup->addAction(command.menu);
    item->setCheckable(true);
    // Copied because the handler outlives the command list the caller passed in.
    const QString field = command.field;
    connect(item, &QAction::triggered, this, [this, field](bool on) { ToggleForbid(field, on); });
    // A list rather than the items map, so that several Forbid items each keep their own column
    // for ShowMenu.
    forbidItems.emplace_back(item, field);
    return item;
}

std::function<void()> TListForm::ActionOf(const TListCommand& command)
{
    switch (command.action) {
    case TListAction::Add: return [this] { btn_AddClick(); };
    case TListAction::Modi: return [this] { btn_ModiClick(); };
    case TListAction::Dele: return [this] { btn_DeleClick(); };
    case TListAction::All: return [this] { btnAllClick(); };
    case TListAction::Prin: return [this] { btn_PrinClick(); };
    case TListAction::Excel: return [this] { btn_ExcelClick(); };
    case TListAction::Pick: return [this] { btnOKClick(); };
    case TListAction::Exit: return [this] { reject(); };
    case TListAction::Forbid: break;
    case TListAction::Custom: return command.run;
    }
    return {};
}

void TListForm::SetLayoutKey(const QString& key)
{
    layoutKey = key;
    AddGridLayoutAction(*popup, key, *grid);
}

void TListForm::SetPickBack(const QString& list, const QString& field)
{
    pickList = list;
    pickField = field;
}

QPushButton* TListForm::Button(TListAction action) const
{
    // Uses find, as operator[] would insert a null entry for an absent action.
    const auto it = buttons.find(action);
    return it == buttons.end() ? nullptr : it->second;
}

QAction* TListForm::MenuItem(TListAction action) const
{
    const auto it = items.find(action);
    return it == items.end() ? nullptr : it->second;
}

void TListForm::FormActivate()
{
    // The query must be open first: ApplyListFilter runs the stored filter only on an active query
    // and otherwise clears the grid's filter.
    OpenList();
    ApplyListFilter();
    if (!layoutKey.isEmpty())
        LoadGridLayout(layoutKey, *grid);
}

void TListForm::FormClose() { query.Close(); }

void TListForm::OpenList() { query.Open(); }

void TListForm::FilterList(std::function<void()> apply)
{
    listFilter = std::move(apply);
    listFilter();
}

void TListForm::ApplyListFilter()
{
    if (listFilter && query.Active())
        listFilter();
    else
        grid->ClearFilter();
}

void TListForm::btnSearch2Click()
{
    // The text is read whenever the filter runs, not captured now, so a reactivation filters by
    // what tkey holds at that moment.
    FilterList([this] {
        const QString text = tkey->text().trimmed();
        grid->SetQuickFilter(search.sanitise ? SafeSqlText(text) : text, search.fields);
    });
}

void TListForm::btnAllClick()
{
    tkey->clear();
    // With asTyped, clearing a non-empty tkey has already searched; this call covers the other
    // windows and a tkey that was empty. Both need SetSearch to have created tkey.
    btnSearch2Click();
}

void TListForm::btn_PrinClick()
{
    if (!query.IsEmpty())
        PrintList();
}

void TListForm::PrintList()
{
    if (ListPrinter())
        ListPrinter()(*grid, printReport, windowTitle());
}

void TListForm::btn_ExcelClick()
{
    if (!query.IsEmpty())
        ExportGridWithDialog(*grid, this);
}

void TListForm::btnOKClick()
{
    // An empty list has no current row to write back, but the window still closes as accepted.
    if (!query.IsEmpty())
        PickBack(pickList, query.FieldByName(pickField).AsString());
    accept();
}

void TListForm::RowDoubleClicked()
{
    // The button decides, so a Pick command given only a menu caption leaves the double click
    // modifying.
    if (Button(TListAction::Pick))
        btnOKClick();
    else
        btn_ModiClick();
}

void TListForm::ToggleForbid(const QString& field, bool on)
{
    if (query.IsEmpty())
        return;
    query.Edit();
    query.FieldByName(field).SetValue(on ? 1 : 0);
    query.Post();
}

void TListForm::ShowMenu(const QPoint& at)
{
    // setChecked does not emit triggered, so bringing the ticks in line with the current row never
    // runs ToggleForbid and writes nothing.
    if (!query.IsEmpty())
        for (const auto& [item, field] : forbidItems)
            item->setChecked(query.FieldByName(field).AsInteger() != 0);
    // Comes after the ticks are set, so an override can still change them.
    MenuShowing();
    popup->popup(at);
}
