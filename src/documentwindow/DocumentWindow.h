#pragma once
#include "documents/DocumentKind.h"
#include "DocumentWindowBase.h"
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

// The settlement modes of the kind with the chosen one current; a settlement
// the kind fixes shows its text (fixedText) instead, unchangeable.
void FillSettleCombo(QComboBox& combo, const TDocumentKind& kind, const QString& fixedText, int chosen);

// A document window with a counterpart (purchases, sales and their returns):
// on the shared window base, the party, the warehouse, the amounts and the
// settlement, the barcode field, the save with its stock checks, checkDj and
// the variables of the open document. A kind's window passes its description
// and overrides the hooks where that kind differs.
class TDocumentWindow : public TDocumentWindowBase {
    Q_OBJECT
public:
    TDocumentWindow(const TDocumentKind& kind, QWidget* parent = nullptr);

    const TDocumentKind& Kind() const { return kind; }

    void FormActivate() override;

    // The date the header is written with: the document date, with the time
    // of day for kinds whose setting asks for it.
    QString HeaderDate() const;
    QString WarehouseKey() const;
    QString PartySn() const { return *kind.party->current; }
    // The party of the document the picker or line dialog works on: the
    // pending document under the cursor when DocContext is the pending word,
    // otherwise the entry's.
    QString ContextPartySn() const;

    // Public for the picker, the line dialog and the other tabs.
    void openGridViewData(const QString& djh) override;
    void updateBottomJe();
    bool checkDj(const QString& djh);
    void updateCheckShdjYfje();
    void setShspList();
    void show_Add_Form();

    // Entry operations.
    void AddOldGoods();
    virtual void AddNewGoods();
    void ModifyLine() override;
    void DeleteLine() override;
    // 单据导入: the kind's lines import (TF_<Word>_Import), then the lines and totals.
    void ImportLines();
    void ScanBarcode(const QString& text);
    bool Save() override;
    void PrintOpen(TPrintOutput output) override;
    // 连续打印: every document of the list (by its number column), in list
    // order, printed without preview or format chooser.
    void PrintContinuously(TQuery& list, const QString& numberField);
    // The supplier panel below the supplier edit, filtered by the key.
    void ShowPartyPanel(const QString& key);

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

    TDocumentPendingTab* pendingTab;
    TDocumentQueryTab* queryTab;

    QLabel* jsn;
    QLineEdit* tghs;
    QPushButton* btnSeleGhs;
    QComboBox* comCk;
    QComboBox* comJsfs;
    QLabel* dueLabel;
    QLabel* paidLabel;
    TCurrencyEdit* tyfje;
    TCurrencyEdit* tsfje;
    TBarcodePanel* RzPanel_Tm;
    TPartyPanel* RzPanelGhs;
    TPartyFinder* RzPanel_Ghs2;

    QPushButton* btnAddOld;
    QPushButton* btnAddNew;
    QPushButton* btnInOut;

    QString PrintingInProgress = QStringLiteral("0"); // "1": activations do nothing

protected:
    QString EntryQueryName() const override { return kind.entryQuery; }
    QString NumberOfDate() override;
    QString CallerKey() const override { return kind.callerKey; }
    void LinesShown() override;
    void TabEntered(int index) override;
    bool HasUnsavedLines() const override;
    void DiscardUnsavedLines() override;
    // The design closes the window after the closing question's save whatever its outcome.
    bool ClosesAfterRefusedSave() const override { return true; }
    void CloseOtherQueries() override;

private:
    void BuildEntryTab();
    QWidget* BuildHeaderRow();
    void BuildEntryButtons(class QHBoxLayout* row);
    void BuildKeys();
    void ApplyRights();
    void ApplyFormats();
    void ShowLineButtons();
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
