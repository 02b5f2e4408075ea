#pragma once
#include "PartyDocView.h"
#include "kit/DialogForm.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TCurrencyEdit;
class TDateEdit;

// The add and modify dialog of a receivable or payable document. EditMode
// says which ("add": a new document of the party picked in the list window;
// "modi": the list's current row); a saved new document leaves its number in
// EditMode for the window.
class TPartyDocDialog : public TDialogForm {
public:
    TPartyDocDialog(const TPartyDocView& view, QWidget* parent = nullptr);

    void FormActivate() override;

    QLabel* gldjh;
    TDateEdit* dateCg;
    QLabel* partyName; // kh_name / ghs_name
    QLabel* balance;   // kh_ye / yfye
    QComboBox* comUser;
    TCurrencyEdit* tgsj;
    TCurrencyEdit* tmlje = nullptr; // collections and payments only
    QLineEdit* tnote;
    QCheckBox* chkDy;

protected:
    bool Validate() override;
    void Confirm() override;

private:
    bool Adding() const;
    void FillFromListRow();

    const TPartyDocView& view;
    QString number;  // of the document being modified
    QString partySn;
};
