#pragma once
#include "kit/Form.h"
#include "kit/GridColumn.h"
#include "report/PrintService.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

class QAction;
class QDate;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class TDataGrid;
class TDateEdit;
class TQuery;
class TReport;

// The warehouses the operator may choose (warehouse binding), keyed by ck_sn.
void FillWarehouseCombo(QComboBox& combo);

// The future-date question, asked once while state is "0": No sets the date
// back to fallback and state "1", Yes state "2".
void ConfirmFutureDate(TDateEdit& edit, QString& state, const QDate& fallback);

// Sets a flag of the design ("1") for the length of a scope, so that a print
// that is cancelled or fails can never leave it set.
class TFlagWhile {
public:
    explicit TFlagWhile(QString& flag) : flag(flag) { flag = QStringLiteral("1"); }
    ~TFlagWhile() { flag = QStringLiteral("0"); }
    TFlagWhile(const TFlagWhile&) = delete;
    TFlagWhile& operator=(const TFlagWhile&) = delete;

private:
    QString& flag;
};

// Disables a control for a scope and enables it again however the scope
// ends: 保存 held while a save runs, so that no second click saves the same
// lines twice, and ready again after a refusal at any step of the save,
// before or inside its transaction.
class TDisabledWhile {
public:
    explicit TDisabledWhile(QWidget& control) : control(&control) { control.setEnabled(false); }
    ~TDisabledWhile()
    {
        if (control)
            control->setEnabled(true);
    }
    TDisabledWhile(const TDisabledWhile&) = delete;
    TDisabledWhile& operator=(const TDisabledWhile&) = delete;

private:
    QPointer<QWidget> control;
};

// What every document window shares, whatever its family: the tab widget
// (the entry tab of a new document, the pending tab, the query tab), the
// provisional number, the date with its future-date question and the number
// following the date, the handler combo with its picker button, the note, the
// entry grid with its menu, the line and save buttons, printing the document
// on screen or a stored one, and the closing question over unsaved lines.
// A family builds its own header and decides through the hooks below.
class TDocumentWindowBase : public TForm {
    Q_OBJECT
public:
    // The number of the document being entered.
    QString DocNo() const { return numberLabel->text(); }
    QString DocDate() const;
    TQuery& EntryQuery() const;
    int EntryLineCount() const;

    // The number shown and the operator's lines reopened under it.
    void ShowNumber(const QString& number);
    virtual void openGridViewData(const QString& number) = 0;
    virtual void ModifyLine() = 0;
    virtual void DeleteLine() = 0;
    // Saves the document on screen; false when refused or declined.
    virtual bool Save() = 0;
    // Prints the document on screen (setPrinPara with flag "1").
    virtual void PrintOpen(TPrintOutput output) = 0;
    // Prints a stored document (setPrinPara with flag "2").
    void PrintStored(const QString& number, TPrintOutput output);
    // The handler picker (TF_User2), writing its choice back into comUser.
    void PickHandler();
    // The goods columns the entry grids of goods start with: number, name, unit, model, colour.
    static QList<TGridColumn> GoodsColumns();

    bool FormCloseQuery() override;
    void FormClose() override;

    QTabWidget* cxPage;
    QWidget* cxTab1 = nullptr;
    TDateEdit* dateCg = nullptr;
    QComboBox* comUser = nullptr;
    QPushButton* btnUser = nullptr;
    QLineEdit* tnote = nullptr;
    TDataGrid* cxGridView = nullptr;
    QMenu* gridMenu = nullptr;
    QMenu* printMenu = nullptr;

    QPushButton* btnModi = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnPrin = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // Window-private flags of the design.
    QString SkipNextActivate = QStringLiteral("0"); // "1": the next activation only enables btnOK
    QString DateConfirmState = QStringLiteral("0");

protected:
    // The window captioned title, holding the tab widget cxPage; the entry
    // lines are those of the named query.
    TDocumentWindowBase(const QString& title, QWidget* parent);

    // Hooks.
    virtual QString EntryQueryName() const = 0;
    // The number of the document on screen after its date was left, the
    // operator's lines moved under it; empty: the number stays.
    virtual QString NumberOfDate() = 0;
    // The caller key the handler picker writes back under.
    virtual QString CallerKey() const { return QString(); }
    // The operator's lines were shown again under the number.
    virtual void LinesShown() {}
    // One of the further tabs was entered (1: pending, 2: query).
    virtual void TabEntered(int index) = 0;
    // Whether the operator has lines no save has taken yet, and their discard.
    virtual bool HasUnsavedLines() const = 0;
    virtual void DiscardUnsavedLines() = 0;
    // The window closes after the closing question's save even when the save
    // was refused (the lines stay the operator's); false by default.
    virtual bool ClosesAfterRefusedSave() const { return false; }
    // The queries the window closes beside the entry lines.
    virtual void CloseOtherQueries() {}

    // Builders, called where each family's layout places the pieces.
    // The entry tab cxTab1, its column holding the header.
    QVBoxLayout* CreateEntryTab(QWidget* header);
    // A header's grid of captions and fields, without margins, on box.
    static QGridLayout* HeaderGrid(QWidget* box);
    // The number label, named name; red and bold where the family has it so.
    QLabel* CreateNumberLabel(const char* name, bool red);
    // A number label the family made itself.
    void SetNumberLabel(QLabel* label);
    // The date edit with its future-date question and the number following the date.
    void CreateDateEdit();
    void ConnectDateEdit();
    // The handler combo and its picker button, which shows only while the combo has the focus.
    void CreateHandlerFields();
    void ConnectHandlerButton();
    // The entry grid on the entry lines; a double click changes the line.
    void CreateEntryGrid(const QList<TGridColumn>& columns);
    // The grid's menu: adding, changing and deleting lines; the change and delete actions.
    std::pair<QAction*, QAction*> CreateGridMenu(const QString& add, const QString& modify, const QString& remove,
                                                 const std::function<void()>& addLines);
    // 修改, 删除 and 打印 with its print and preview menu (print with the output given).
    void AddLineButtons(QHBoxLayout& row, TPrintOutput printOutput);
    // The stretch, then 保存(F5) and 退出(Esc).
    void AddSaveButtons(QHBoxLayout& row);
    // F5 saves while btnOK is enabled, Esc closes.
    void AddSaveAndCloseKeys();
    // The entry tab and the further tabs (a query tab where given).
    void AddDocumentTabs(const QString& entryCaption, QWidget* pending, const QString& pendingCaption, QWidget* query = nullptr,
                 const QString& queryCaption = QString());

    // Steps of the families' routines.
    // btnOK enabled again; true (and the flag cleared) when the activation only
    // returns from a print, which must keep the document on screen.
    bool ReturnsFromPrint();
    // A new document's entry tab: no date question pending, the entry tab
    // current, no line buttons, no note.
    void ClearEntry();
    // 修改 and 删除 shown with lines, 打印 too unless printing waits for the save.
    void SetLineButtonsShown(bool lines);
    // The handlers of the duty (the column of jxc_user that allows it).
    static void FillHandlerCombo(QComboBox& combo, const QString& duty);
    // The warehouses with the operator's default chosen (else the first), enabled.
    static void FillDefaultWarehouse(QComboBox& combo);
    // The document on screen printed with the variables fill sets; activations
    // meanwhile keep it.
    void PrintEntry(TPrintOutput output, const std::function<void(TReport&)>& fill);
    // The firm's name, phone, contact and address.
    static void SetFirmVariables(TReport& report);

private:
    void PrintNumber(const QString& number, TPrintOutput output, const std::function<void(TReport&)>& fill);
    void DateCloseUp();
    void DateExited();

    QLabel* numberLabel = nullptr;
};
