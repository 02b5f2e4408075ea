#pragma once
#include "DocumentKind.h"
#include "kit/Form.h"
#include "report/PrintService.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

class QComboBox;
class QDate;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class TBarcodePanel;
class TCurrencyEdit;
class TDataGrid;
class TDateEdit;
class TDocumentPendingTab;
class TDocumentQueryTab;
class TPartyFinder;
class TPartyPanel;
class TQuery;
class TReport;

// The warehouses the operator may choose (warehouse binding), keyed by ck_sn.
void FillWarehouseCombo(QComboBox& combo);
// The settlement modes of the kind with the chosen one current; a settlement
// the kind fixes shows its text (fixedText) instead, unchangeable.
void FillSettleCombo(QComboBox& combo, const TDocumentKind& kind, const QString& fixedText, int chosen);

// The future-date question, asked once while state is "0": No sets the date
// back to fallback and state "1", Yes state "2".
void ConfirmFutureDate(TDateEdit& edit, QString& state, const QDate& fallback);

// A document window: the entry tab of a new document, the pending tab and the
// query tab. The shared design lives here: activation, the provisional number
// and renumbering (always moving the operator's own lines), the future-date
// question, the closing question, the handler and warehouse combos with
// warehouse binding, price visibility, the barcode field, the save skeleton,
// checkDj and printing. A kind's window passes its description and overrides
// the hooks where that kind differs.
class TDocumentWindow : public TForm {
    Q_OBJECT
public:
    TDocumentWindow(const TDocumentKind& kind, QWidget* parent = nullptr);

    const TDocumentKind& Kind() const { return kind; }

    void FormActivate() override;
    bool FormCloseQuery() override;
    void FormClose() override;

    // The number of the document being entered (label jsn).
    QString DocNo() const;
    QString DocDate() const;
    // The date the header is written with: the document date, with the time
    // of day for kinds whose setting asks for it.
    QString HeaderDate() const;
    QString WarehouseKey() const;
    QString PartySn() const { return *kind.party->current; }
    // The party of the document the picker or line dialog works on: the
    // pending document under the cursor when DocContext is the pending word,
    // otherwise the entry's.
    QString ContextPartySn() const;
    TQuery& EntryQuery() const;
    int EntryLineCount() const;

    // Public for the picker, the line dialog and the other tabs.
    void openGridViewData(const QString& djh);
    void updateBottomJe();
    bool checkDj(const QString& djh);
    void updateCheckShdjYfje();
    void setShspList();
    void show_Add_Form();

    // Entry operations.
    void AddOldGoods();
    virtual void AddNewGoods();
    void ModifyLine();
    void DeleteLine();
    // 单据导入: the kind's lines import (TF_<Word>_Import), then the lines and totals.
    void ImportLines();
    void ScanBarcode(const QString& text);
    void Save();
    void PrintOpen(TPrintOutput output);
    // Prints a stored document (setPrinPara with flag "2").
    void PrintStored(const QString& number, TPrintOutput output);
    // 连续打印: every document of the list (by its number column), in list
    // order, printed without preview or format chooser.
    void PrintContinuously(TQuery& list, const QString& numberField);
    void PickHandler();
    // The supplier panel below the supplier edit, filtered by the key.
    void ShowPartyPanel(const QString& key);
    // The new number shown and the operator's lines reopened under it.
    void ShowNumber(const QString& number);

    // Hooks.
    // The price a goods is proposed at in this kind.
    virtual double ProposedPrice(const QString& goodsSn) const = 0;
    virtual QDialog& Picker() = 0;
    virtual QDialog& LineDialog() = 0;
    // The dialog that changes the current row of a line query, entry or
    // pending (the line dialog by default).
    virtual QDialog& LineDialogFor(TQuery& line)
    {
        Q_UNUSED(line);
        return LineDialog();
    }
    // The picker of gift lines; none by default.
    virtual QDialog* GiftPicker() { return nullptr; }
    virtual QDialog& CheckDialog() = 0;
    // Variables of the document being entered (setPrinPara flag "1").
    virtual void FillOpenVariables(TReport& report) = 0;
    // A kind's own checks of a save, after the shared ones and before the
    // confirmation question.
    virtual bool SaveAllowed() { return true; }
    // The document on screen must keep its number when the date is left (a
    // sale already paid under it); false by default.
    virtual bool KeepsNumber() const { return false; }
    // The variables every kind's open document prints with: the firm, the
    // warehouse, date, note, handler, amounts (capitals in `capitalFormat`),
    // and the party's own columns as named ({variable, column}).
    void SetSharedOpenVariables(TReport& report, const QString& capitalFormat,
                                const std::vector<std::pair<const char*, const char*>>& partyColumns);
    // Fills the handler combo as the activation does (also the pick-back's refill).
    void FillHandlers(QComboBox& combo) const;

    QTabWidget* cxPage;
    QWidget* cxTab1;
    TDocumentPendingTab* pendingTab;
    TDocumentQueryTab* queryTab;

    QLabel* jsn;
    QLineEdit* tghs;
    QPushButton* btnSeleGhs;
    TDateEdit* dateCg;
    QComboBox* comCk;
    QComboBox* comUser;
    QPushButton* btnUser;
    QComboBox* comJsfs;
    QLabel* dueLabel;
    QLabel* paidLabel;
    TCurrencyEdit* tyfje;
    TCurrencyEdit* tsfje;
    QLineEdit* tnote;
    TDataGrid* cxGridView;
    TBarcodePanel* RzPanel_Tm;
    TPartyPanel* RzPanelGhs;
    TPartyFinder* RzPanel_Ghs2;
    QMenu* gridMenu;
    QMenu* printMenu;

    QPushButton* btnAddOld;
    QPushButton* btnAddNew;
    QPushButton* btnModi;
    QPushButton* btnDel;
    QPushButton* btnPrin;
    QPushButton* btnInOut;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // Window-private flags of the design.
    QString SkipNextActivate = QStringLiteral("0");
    QString DateConfirmState = QStringLiteral("0");
    QString PrintingInProgress = QStringLiteral("0"); // "1": activations do nothing

private:
    void BuildEntryTab();
    QWidget* BuildHeaderRow();
    void BuildEntryButtons(class QHBoxLayout* row);
    void BuildKeys();
    void ApplyRights();
    void ApplyFormats();
    void FillWarehouses();
    void ShowLineButtons();
    void DateChanged();
    void DateCloseUp();
    void DateExited();
    bool SaveChecks();
    QString ImportFormName() const;
    // The save's own shortage check: asked, or refused when cs_kc is "0"/"False".
    bool AcceptSaveShortage();
    // The save's question (or refusal) on one goods; askWhy follows its name in the question.
    bool AcceptShortGoods(const QString& goods, const QString& askWhy);
    // The whole document of ReturnDocNo copied into the document being entered.
    void CopyWholeReturn();
    bool PartyPanelShown() const;

    const TDocumentKind& kind;
};
