#pragma once
#include "DocumentWindowBase.h"
#include "StockWindowKind.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

class TBarcodePanel;
class TCurrencyEdit;
class TDataGrid;
class TDateEdit;
class TQuery;
class TReport;
class TStockPendingTab;
class TStockQueryTab;

// A stock document window (transfers, counts, losses, issues): on the shared
// window base, the warehouses (one or two, comCk and comCk2), the department
// of the kinds made out to one, the barcode field, the save with its checks
// and approval through the kind's stock posting. A kind's window passes its
// description and writes its barcode entry and price columns. A window of
// several kinds (losses and surpluses) chooses the kind entered in its type
// combo comDjlx, locked with the warehouse while the document has lines.
class TStockDocumentWindow : public TDocumentWindowBase, public IStockDocumentHost {
    Q_OBJECT
public:
    explicit TStockDocumentWindow(const TStockWindowKind& kind, QWidget* parent = nullptr);
    explicit TStockDocumentWindow(const TStockWindowKinds& kinds, QWidget* parent = nullptr);

    // The kind entered.
    const TStockWindowKind& Kind() const { return *current; }
    // The kind the picker and line dialog work on: the pending document's
    // while DocContext is the pending context, else the one entered.
    const TStockWindowKind& ContextKind() const;
    // Enters another kind: its title, today, a new number and the operator's lines of it.
    void SetKind(int index);

    void FormActivate() override;

    // The key of the chosen warehouse of the kind's part (0: the first).
    QString WarehouseKey(int part = 0) const;

    // Public for the picker, the line dialog and the other tabs.
    void openGridViewData(const QString& number) override;
    bool checkDj(const QString& number) override;
    void setButtons();
    void setShspList();

    // Prints a stored document (setPrinPara with flag "2").
    void PrintStored(const QString& number, TPrintOutput output) override
    {
        TDocumentWindowBase::PrintStored(number, output);
    }
    // 更改日期 of the pending tab: the date dialog and the move; the entry
    // tab's number drawn again. Returns the number in force, empty when nothing changed.
    QString ChangePendingDate(const QString& number, const QString& date) override;
    QDialog& HostWindow() override { return *this; }
    // After the header change dialog: the pending list on the number in
    // force and the entry tab started again.
    void HeaderChanged(const QString& number);

    // Entry operations.
    void AddGoods();
    void ModifyLine() override;
    void DeleteLine() override;
    // The kind's import, then the lines.
    void ImportLines();
    // Enter in the barcode field of the kinds that have one.
    virtual void ScanBarcode(const QString& text);
    // False when refused or declined (nothing saved).
    bool Save() override;
    void PrintOpen(TPrintOutput output) override;
    // The picker's lines arrived: 修改, 删除 and 打印 shown, the first warehouse locked.
    void LinesAdded();
    // The handler list as the activation fills it (also the handler picker's refill).
    void FillUsers(QComboBox& combo) const;
    // The departments, then "添加新部门..." (also the department list's refill).
    static void FillDepartments(QComboBox& combo);
    QString DepartmentKey() const;

    TStockPendingTab* pendingTab;
    TStockQueryTab* queryTab;

    QLabel* gldjh;
    QComboBox* comDjlx = nullptr; // windows of several kinds
    QLabel* lblTitle;
    QLabel* lblDate;
    QComboBox* comCk;
    QComboBox* comCk2 = nullptr; // kinds with a second warehouse
    QComboBox* comDept = nullptr; // kinds made out to a department
    // The total of the operator's lines, for kinds keeping one in the header
    // (headerTotal); shown with the cost right.
    TCurrencyEdit* tsfje = nullptr;
    TBarcodePanel* RzPanel_Tm;

    QPushButton* btnAdd;
    QPushButton* btnInOut;

protected:
    QString EntryQueryName() const override { return Kind().book->entryQuery; }
    QString NumberOfDate() override;
    QString CallerKey() const override { return Kind().book->callerKey; }
    void TabEntered(int index) override;
    bool HasUnsavedLines() const override;
    void DiscardUnsavedLines() override;
    void CloseOtherQueries() override;

    // A kind's refusal of saving the operator's lines of the number; empty: none.
    // Asked before the save's question and again inside the save.
    virtual QString SaveRefusal(const QString& number)
    {
        Q_UNUSED(number);
        return QString();
    }
    // Header columns of the kind beyond the warehouses, handler, date and note.
    virtual TColumnValues KindHeaderColumns() const { return {}; }
    // The entry grid was opened again on the operator's lines.
    virtual void EntryLinesOpened() {}
    // A kind's own button of the entry tab, after 添加商品.
    QPushButton* AddEntryButton(const char* name, const QString& text);

private:
    void BuildEntryTab();
    QWidget* BuildHeader();
    void BuildButtons(class QHBoxLayout* row);
    void BuildKeys();
    void FillWarehouses();
    void ApplyRights();
    void ApplyColumns();
    bool SaveChecks();
    void FillOpenVariables(TReport& report);
    QList<QComboBox*> WarehouseCombos() const;
    // The header combos locked while the document has lines.
    QList<QComboBox*> LockedCombos() const;
    void DepartmentChosen();
    // The kind entered again: today, a new number.
    void StartAgain();
    // The refusal of a kind with two warehouses chosen alike; empty otherwise.
    QString SameWarehouseRefusal() const;

    const TStockWindowKinds kinds;
    const TStockWindowKind* current;
    class QHBoxLayout* buttonRow = nullptr;
};
