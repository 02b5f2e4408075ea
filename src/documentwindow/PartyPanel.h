#pragma once
#include "documents/DocumentKind.h"
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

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
    TPartyPanel(const TDocumentParty& party, QWidget* parent);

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
    const TDocumentParty& party;
};

class QCheckBox;

// The supplier (or customer) finder of the pending and query tabs: it drops
// below the party key edit of the active tab, filters as the key is typed,
// and writes the chosen name (or one of the two "all" words) back into that
// edit, whose tab then searches.
class TPartyFinder : public QFrame {
    Q_OBJECT
public:
    TPartyFinder(const TDocumentParty& party, QWidget* parent);

    // filterGhs: shows the panel under the edit, filtered by its text.
    void ShowFor(QLineEdit* edit, std::function<void()> search, bool filtered);
    void Choose();
    void ChooseWord(const QString& word);

    QCheckBox* chkGhsAll;
    QCheckBox* chkGhsCurr;
    TDataGrid* grid;
    QPushButton* btnOK;
    QPushButton* btnExit;

private:
    const TDocumentParty& party;
    QLineEdit* target = nullptr;
    std::function<void()> search;
};

// Adds the button beside a tab's party key edit; typing in the edit or a
// click on the button opens the finder for it (typing filters by the key).
void AttachFinder(class QBoxLayout* bar, QLineEdit* edit, const char* buttonName, std::function<TPartyFinder*()> finder,
                  std::function<void()> search);
