#pragma once
#include "DocumentWindowBase.h"
#include <utility>
#include <vector>

class QHBoxLayout;
class TBilledPendingTab;
class TDataGrid;
class TDateEdit;
class TQuery;
class TReport;
struct TBilledKind;

// What a window of products with a bill (assemblies, plans) is told.
struct TBilledWindowKind {
    const TBilledKind* book = nullptr;
    QString name;           // "TF_Cpjg"
    QString caption;        // "产品加工"
    QString title;          // the header's title, "产品加工单"
    QString word;           // DocContext and EditMode of the entry tab, "cpjg"
    QString entryQuery;     // the operator's product lines, "Q_Scjgdlb"
    QString entryCaption;   // the entry tab, "产品加工单"
    QString pendingCaption; // the pending tab, "待审核生产加工单"
    QString addCaption;     // btnAddOld, "加工产品添加(F2)"
    QString pickerForm;     // the basket picker, "TF_Cpjg_Add"
    QString lineForm;       // the line dialog, "TF_Cpjg_Sele"
    QString quantityCaption; // the entry grid's quantity column, "生产数量"
    int quantityWidth = 80;
};

// The report variables of the document being entered: {name, value}.
using TOpenVariables = std::vector<std::pair<const char*, QString>>;

// The window of a document whose product lines carry their bill's material
// lines, on the shared window base: the entry tab, on which the operator
// builds a new document under a provisional number (number, date,
// department, handler, note; the product grid and its buttons), and the
// pending tab of saved documents. The entry tab's products come through the
// basket picker and change through the line dialog; each product line's
// materials go with it.
class TBilledDocumentWindow : public TDocumentWindowBase {
    Q_OBJECT
public:
    TBilledDocumentWindow(const TBilledWindowKind& kind, QWidget* parent = nullptr);

    // Public for the picker, the line dialog and the header change dialog.
    void openGridViewData(const QString& djh) override;
    virtual void setButtons();
    // The operator's basket moved into the new document, whose number may follow the move.
    void TakeBasket();

    virtual void AddProducts();
    void ModifyLine() override;
    void DeleteLine() override;
    void PrintOpen(TPrintOutput output) override;

    QLabel* gldjh;
    QComboBox* comDept;
    QPushButton* btnAddOld;

protected:
    const TBilledKind& Book() const { return *kind.book; }
    QString EntryQueryName() const override { return kind.entryQuery; }
    QString NumberOfDate() override;
    void TabEntered(int index) override;
    bool HasUnsavedLines() const override;
    void DiscardUnsavedLines() override;
    void CloseOtherQueries() override;
    // The header's title over the fields.
    QLabel* Title() const { return title; }
    // The entry tab under the header: the product grid with the window's own
    // columns after the shared ones, and the button row holding btnAddOld,
    // where the window adds its own add buttons.
    QHBoxLayout& BuildEntryTab(QWidget* header, const QList<TGridColumn>& moreColumns);
    // The rest of the entry buttons, then the entry and pending tabs; the
    // pending tab refreshes when entered.
    void AddTabs(QHBoxLayout& buttons, TBilledPendingTab& pending);
    // A new document: the entry tab, today's date, no note, the number proposed for today.
    void StartDocument();
    // The entry grid's cost columns only with the cost right; number formats.
    void FormatEntryGrid();
    // Shows the modify and delete buttons while lines exist, print unless
    // printing waits for the save; whether lines exist.
    bool ShowLineButtons();
    // The key of the combo's current item; empty when none.
    static QString Key(const QComboBox* combo);
    virtual TOpenVariables OpenVariables() = 0;

private:
    const TBilledWindowKind& kind;
    QLabel* title;
    TBilledPendingTab* pending = nullptr;
};
