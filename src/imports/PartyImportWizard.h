#pragma once
#include "ImportWizard.h"
#include "datalayer/masterdata/PartyRecords.h"

// The supplier and customer import wizards: the file and its columns, then
// the names to take, each imported with its opening payable or receivable.
class TPartyImportWizard : public TImportWizard {
public:
    TPartyImportWizard(TPartyKind kind, QWidget* parent = nullptr);

    void FormActivate() override;

    void btnNextClick(); // page 1 -> 2: lists the names
    void btnImportClick();

    QPushButton* btnNext;

protected:
    void FieldsRead() override;

private:
    TPartyKind kind;
};
