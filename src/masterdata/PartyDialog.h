#pragma once
#include "datalayer/masterdata/PartyRecords.h"
#include "kit/DialogForm.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class TCurrencyEdit;
class TDataGrid;

// The add and modify dialogs of customers and suppliers: name, type (with the
// type list behind its button), region (typed, or picked in the region panel;
// a new one is added on save), phone, contact, opening amount, address, note,
// the default and forbid flags. The modify dialog edits the row on which the
// list's shared query stands, and writes the opening amount only while the
// newest ledger row of the party is its opening balance.
class TPartyDialog : public TDialogForm {
public:
    TPartyDialog(TPartyKind kind, bool modify, QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;
    void btnTypeClick();
    void btnZoneAddClick();
    void PickZone();

    QLineEdit* tName;
    QComboBox* comType;
    QLineEdit* tZone;
    QLineEdit* tTele;
    QLineEdit* tLxr;
    TCurrencyEdit* tLwje;
    QLineEdit* tAddress;
    QPlainTextEdit* tNote;
    QCheckBox* chkDefault;
    QCheckBox* chkForbid;
    QGroupBox* cxPanelZone;
    TDataGrid* zoneGrid;

    // The caller key this dialog opens the type and region lists with.
    QString CallerKey() const;
    // Fills a type combo as the dialogs do at activation: customers' keyed
    // price levels, suppliers' type names after a blank item.
    static void FillTypeCombo(QComboBox& combo, TPartyKind kind);

protected:
    bool Validate() override;
    void Confirm() override;

private:
    void BuildZonePanel(class QVBoxLayout* column);
    void OpenZones();
    void FilterZones();
    void ShowValues();
    TPartyRecord Record() const;
    QString Field(const char* suffix) const;

    const TPartyKind kind;
    const bool modify;
    qint64 editedId = 0;
    QString editedCode;
};
