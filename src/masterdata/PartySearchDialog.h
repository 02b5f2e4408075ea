#pragma once
#include "kit/DialogForm.h"
#include <QComboBox>
#include <QLineEdit>

class QComboBox;
class QLineEdit;
class TPartyListForm;

// The detailed search of the customer and supplier lists: name, contact,
// phone, address, type and region; confirming writes the criteria into the
// list and filters it.
class TPartySearchDialog : public TDialogForm {
public:
    TPartySearchDialog(bool customer, QWidget* parent = nullptr);

    void FormActivate() override;

    QLineEdit* tname;
    QLineEdit* tlxr;
    QLineEdit* ttele;
    QLineEdit* taddress;
    QComboBox* comType;
    QComboBox* comZone;

protected:
    void Confirm() override;
    virtual TPartyListForm& List() = 0;

private:
    const bool customer;
};
