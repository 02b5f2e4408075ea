#pragma once
#include "DocumentKind.h"
#include <QFrame>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDataGrid;

// The supplier (or customer) panel of the entry tab: a search edit, the order
// of the list, the list on the party's shared query and the buttons to add,
// modify and pick. Picking writes the party into the window's edit and slot.
class TPartyPanel : public QFrame {
    Q_OBJECT
public:
    TPartyPanel(const TPartyKind& party, QWidget* parent);

    // setGhsList: the list reopened, newest first when order is "1".
    void SetList(const QString& order);
    // ghsFilter: the rows whose name, search code, code, telephone or address contain the key.
    void Filter(const QString& key);
    void ShowFiltered(const QString& key);
    void Pick();
    void AddParty();
    void ModifyParty();

    QLineEdit* tkey;
    QComboBox* comSx;
    TDataGrid* grid;
    QPushButton* btnAdd;
    QPushButton* btnModi;
    QPushButton* btnOK;
    QPushButton* btnExit;

Q_SIGNALS:
    void Picked(const QString& sn, const QString& name);

private:
    const TPartyKind& party;
};
