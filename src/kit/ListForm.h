#pragma once
#include "Form.h"
#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>
#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QVBoxLayout;
class TDataGrid;
class TQuery;

// What a command of a list window does.
enum class TListAction {
    Add,    // btn_Add, btn_AddClick
    Modi,   // btn_Modi, btn_ModiClick (also a double click on a row)
    Dele,   // btn_Dele, btn_DeleClick
    All,    // btnAll: clear the search text and search again (every row)
    Prin,   // btn_Prin: print the rows shown
    Excel,  // btn_Excel: export the rows shown to .xlsx
    Pick,   // btnOK: write the current row back to the caller and close (PickBack.h)
    Exit,   // btn_Exit: close
    Forbid, // menu check item: the current row's 0/1 column `field`
    Custom, // `run`, button named `name`
};

// One command of a list window: a button of the bottom row (caption `button`),
// an item of the grid's right-button menu (caption `menu`), or both, in the
// order the window lists them. Captions come from the window's design, so a
// window leaves out or renames any command by its list.
struct TListCommand {
    TListAction action;
    QString button;
    QString menu = {};
    std::function<void()> run = {};
    QString field = {};
    const char* name = nullptr;
};

// The base of the master-data lists and the windows like them: an optional
// search bar (prompt, tkey, "查询(F2)"; the quick search ORs LIKE '%text%' over
// the window's fields as the grid's own filter), the grid cxGrid1 over one
// shared query of the data module, the command row and the right-button menu.
// The shared query is opened at every activation, filtered by the window's own
// last search only (another window's grid on the same query may have left a
// filter of its own), and closed after the window has closed; the grid layout,
// when the window has a layout key, is restored at activation and saved from
// the menu. Esc closes (through btn_Exit when the window has one); a double
// click modifies, or picks in a picker.
//
// A window builds itself in its constructor: SetSearch, the grid's columns,
// SetCommands, SetLayoutKey; then overrides the click handlers it offers.
class TListForm : public TForm {
public:
    explicit TListForm(const QString& queryName, QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;

    void btnSearch2Click();
    void btnAllClick();
    virtual void btn_AddClick() {}
    virtual void btn_ModiClick() {}
    virtual void btn_DeleClick() {}
    virtual void btn_PrinClick();
    virtual void btn_ExcelClick();
    // Picks the current row for the caller named by CallerKey, then closes.
    void btnOKClick();

    // The button and menu item of a command; nullptr when the window has none.
    QPushButton* Button(TListAction action) const;
    QAction* MenuItem(TListAction action) const;

    TDataGrid* grid;
    QLineEdit* tkey = nullptr;
    QPushButton* btnSearch2 = nullptr;
    QMenu* popup;

    // The printing of the rows a list shows (report name, e.g. "khxx.fr3", and
    // the window's caption as the title). The report library installs it, as
    // the kit cannot reach the report engine.
    using TListPrinter = std::function<void(TDataGrid& grid, const QString& reportName, const QString& title)>;
    static void SetListPrinter(TListPrinter printer);

protected:
    TQuery& Query() const { return query; }
    QVBoxLayout* Column() const { return column; }

    struct TSearch {
        QString prompt;      // the label before tkey
        QStringList fields;  // the columns the text is looked for in
        bool sanitise = true; // the text goes through SafeSqlText first
        bool asTyped = false; // search on every change of the text (pickers)
    };
    void SetSearch(const TSearch& search);
    void SetCommands(const QList<TListCommand>& commands);
    void SetLayoutKey(const QString& key);
    // The pick-back list this window answers for and the field of the current
    // row that is written back (PickBack.h).
    void SetPickBack(const QString& list, const QString& field);
    void SetPrintReport(const QString& reportName) { printReport = reportName; }
    // Filters the rows as `apply` does and keeps it as the list's own filter,
    // which every activation applies again over the reread rows.
    void FilterList(std::function<void()> apply);

    // Opens the shared query with the window's own SQL (default: its last text).
    virtual void OpenList();
    // The print of the rows shown, through the installed list printer.
    virtual void PrintList();
    // Runs before the right-button menu shows (check states, enabled items).
    virtual void MenuShowing() {}
    virtual void RowDoubleClicked();

private:
    QAction* AddMenuItem(const TListCommand& command);
    std::function<void()> ActionOf(const TListCommand& command);
    void ToggleForbid(const QString& field, bool on);
    void ShowMenu(const QPoint& at);
    void ApplyListFilter();

    TQuery& query;
    QVBoxLayout* column;
    class QHBoxLayout* buttonRow;
    TSearch search;
    QString layoutKey;
    QString pickList;
    QString pickField;
    QString printReport;
    std::function<void()> listFilter;
    std::map<TListAction, QPushButton*> buttons;
    std::map<TListAction, QAction*> items;
    std::vector<std::pair<QAction*, QString>> forbidItems;
};
