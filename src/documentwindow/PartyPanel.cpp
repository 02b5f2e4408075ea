/*
 * Offers two frames for choosing a party, both showing the shared query named by party.query and
 * both taking the row under that query's cursor. TPartyPanel reloads the list in a chosen order,
 * stores the picked code in the party's slot and signals the pick. TPartyFinder writes a name or a
 * fixed word into whichever edit last opened it and runs that edit's search. AttachFinder connects
 * an edit and its button to the finder. Both frames keep a reference to the TDocumentParty, which
 * therefore has to outlive them.
 */
#include "PartyPanel.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QPoint>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The party list's columns; the finder stops after the address (no type or region).
QList<TGridColumn> PartyColumns(const TDocumentParty& party, bool all)
{
    // The address column is added before the loop stops, so it is the finder's last one. If no
    // field ends in "_address", the finder shows the full set.
    QList<TGridColumn> columns;
    for (const auto& [field, caption] : party.columns) {
        columns << TGridColumn{field, caption, true, field == party.name ? 160 : 100};
        if (!all && field.endsWith(QLatin1String("_address")))
            break;
    }
    return columns;
}

// A typed key is looked for in the name, search code, code, telephone and address.
QStringList PartyFilterFields(const TDocumentParty& party)
{
    // The name, search code and code are filtered even if the grid has no column for them.
    // Telephone and address fields are recognised by their suffix among the party's columns.
    QStringList fields{party.name, party.jm, party.sn};
    for (const auto& [field, caption] : party.columns)
        if (field.endsWith(QLatin1String("_tele")) || field.endsWith(QLatin1String("_address")))
            fields << field;
    return fields;
}

} // namespace

TPartyPanel::TPartyPanel(const TDocumentParty& p, QWidget* parent) : QFrame(parent), party(p)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* col = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("查找") + party.caption + QStringLiteral("(F2)：")));
    tkey = new QLineEdit;
    tkey->setObjectName(QStringLiteral("tkey"));
    GuardText(tkey);
    top->addWidget(tkey, 1);
    comSx = new QComboBox;
    comSx->setObjectName(QStringLiteral("comSx"));
    comSx->addItems({QStringLiteral("编号顺序"), QStringLiteral("编号倒序")});
    top->addWidget(comSx);
    col->addLayout(top);
    grid = new TDataGrid(F_DataModule->Q(party.query));
    grid->setObjectName(QStringLiteral("cxGridGhs"));
    grid->SetColumns(PartyColumns(party, true));
    col->addWidget(grid, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    btnAdd = AddButton(row, "btnAdd", QStringLiteral("添加(F8)"));
    btnModi = AddButton(row, "btnModi", QStringLiteral("修改(F9)"));
    btnOK = AddButton(row, "btnOK", QStringLiteral("确定(F5)"));
    btnExit = AddButton(row, "btnExit", QStringLiteral("退出(Esc)"));
    col->addLayout(row);
    // A button whose form class is not registered stays disabled; AddParty and ModifyParty do not
    // test for the class themselves.
    btnAdd->setEnabled(FormClassExists(party.addForm));
    btnModi->setEnabled(FormClassExists(party.modiForm));

    connect(tkey, &QLineEdit::textChanged, this, [this](const QString& t) { Filter(t.trimmed()); });
    // Connected after addItems, which selects index 0 by itself, so building the panel does not
    // open the query. Index 0 means ascending and 1 descending.
    connect(comSx, &QComboBox::currentIndexChanged, this, [this](int i) { SetList(QString::number(i)); });
    connect(grid, &TDataGrid::RowDoubleClicked, this, [this] { Pick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Pick(); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::hide);
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddParty(); });
    connect(btnModi, &QPushButton::clicked, this, [this] { ModifyParty(); });
}

void TPartyPanel::SetList(const QString& order)
{
    // The direction is appended to the statement, so party.list has to end with its order by
    // column.
    OpenQuery(F_DataModule->Q(party.query),
              party.list + (order == QLatin1String("1") ? QStringLiteral(" desc") : QStringLiteral(" asc")));
}

void TPartyPanel::Filter(const QString& key) { grid->SetQuickFilter(key, PartyFilterFields(party)); }

// The key goes straight to the grid and tkey keeps its own text; the next change in tkey replaces
// this filter.
void TPartyPanel::ShowFiltered(const QString& key)
{
    show();
    raise();
    Filter(key);
}

void TPartyPanel::Pick()
{
    TQuery& q = F_DataModule->Q(party.query);
    if (!q.Active() || q.IsEmpty())
        return;
    const QString sn = q.FieldByName(party.sn).AsString();
    const QString name = q.FieldByName(party.name).AsString();
    *party.current = sn;
    hide();
    // By now the code is in *party.current and the panel is hidden, so slots on this signal can
    // rely on both.
    emit Picked(sn, name);
}

void TPartyPanel::AddParty()
{
    ShowFormModal(party.addForm);
    // Descending order brings the highest codes to the top. Changing the index already reloads
    // through the signal, but if the box stands at 1 no signal comes, so the explicit SetList is
    // needed to show the new party.
    comSx->setCurrentIndex(1);
    SetList(QStringLiteral("1"));
}

void TPartyPanel::ModifyParty()
{
    TQuery& q = F_DataModule->Q(party.query);
    if (!q.Active() || q.IsEmpty())
        return;
    ShowFormModal(party.modiForm);
    // Unlike AddParty, this leaves the order box as it is and only refreshes the query.
    q.Requery();
}

TPartyFinder::TPartyFinder(const TDocumentParty& p, QWidget* parent) : QFrame(parent), party(p)
{
    setObjectName(QStringLiteral("RzPanel_Ghs2"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* col = new QVBoxLayout(this);
    auto* checks = new QHBoxLayout;
    chkGhsAll = new QCheckBox(QStringLiteral("查询全部") + party.caption);
    chkGhsAll->setObjectName(QStringLiteral("chkGhsAll"));
    chkGhsCurr = new QCheckBox(QStringLiteral("查询当前列表中的") + party.caption);
    chkGhsCurr->setObjectName(QStringLiteral("chkGhsCurr"));
    checks->addWidget(chkGhsAll);
    checks->addWidget(chkGhsCurr);
    checks->addStretch();
    col->addLayout(checks);
    grid = new TDataGrid(F_DataModule->Q(party.query));
    grid->setObjectName(QStringLiteral("cxGrid4"));
    grid->SetColumns(PartyColumns(party, false));
    col->addWidget(grid, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    btnOK = AddButton(row, "btnOK", QStringLiteral("确定(F5)"));
    btnExit = AddButton(row, "btnExit", QStringLiteral("退出(Esc)"));
    col->addLayout(row);
    // The explicit hide keeps the finder from appearing together with its parent; ShowFor brings
    // it up.
    hide();
    connect(btnOK, &QPushButton::clicked, this, [this] { Choose(); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::hide);
    connect(grid, &TDataGrid::RowDoubleClicked, this, [this] { Choose(); });
    // The check boxes work like buttons: ticking one chooses its word, unticking does nothing.
    // clicked is not emitted by setChecked, so the reset in ShowFor chooses nothing.
    connect(chkGhsAll, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            ChooseWord(party.allWord);
    });
    connect(chkGhsCurr, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            ChooseWord(party.currentWord);
    });
}

void TPartyFinder::ShowFor(QLineEdit* edit, std::function<void()> run, bool filtered)
{
    // One finder can serve several edits, since each call replaces the target and its search. The
    // edit is held as a plain pointer and must still exist when a choice is made.
    target = edit;
    search = std::move(run);
    chkGhsAll->setChecked(false);
    chkGhsCurr->setChecked(false);
    TQuery& q = F_DataModule->Q(party.query);
    // A list that is already open is used as it stands, including the order the panel gave it.
    if (!q.Active())
        q.Open(party.list);
    QString key = filtered ? edit->text().trimmed() : QString();
    // The two fixed words are not party names, so filtering by them would hide the parties. Typed
    // " ab " filters by "ab", while either word, or a click on the button, shows the full list.
    if (key == party.allWord || key == party.currentWord)
        key.clear();
    grid->SetQuickFilter(key, PartyFilterFields(party));
    // Both the position and setGeometry are relative to the finder's parent, so that parent must
    // exist and must be an ancestor of the edit.
    const QPoint below = edit->mapTo(parentWidget(), QPoint(0, edit->height()));
    setGeometry(below.x(), below.y(), 600, 280);
    show();
    raise();
}

// With no row under the cursor nothing is chosen and the finder stays open.
void TPartyFinder::Choose()
{
    TQuery& q = F_DataModule->Q(party.query);
    if (q.Active() && !q.IsEmpty())
        ChooseWord(q.FieldByName(party.name).AsString());
}

void TPartyFinder::ChooseWord(const QString& word)
{
    hide();
    if (!target)
        return;
    // Keeps handlers of the edit's textChanged from reacting to the chosen word. The blocker lasts
    // to the end of the function, so the edit is also silent while search runs.
    const QSignalBlocker block(target);
    target->setText(word);
    if (search)
        search();
}

// The finder is asked for at each use, so it may be created after this call, but it must not be
// null by then. textEdited comes from the user's typing and not from setText, so writing the
// chosen word does not open the finder again. The button is the context of both connections, which
// end with it.
void AttachFinder(QBoxLayout* bar, QLineEdit* edit, const char* buttonName, std::function<TPartyFinder*()> finder,
                  std::function<void()> search)
{
    auto* button = new QPushButton(QStringLiteral("…"));
    button->setObjectName(QLatin1String(buttonName));
    button->setFixedWidth(34);
    bar->addWidget(button);
    QObject::connect(edit, &QLineEdit::textEdited, button,
                     [edit, finder, search] { finder()->ShowFor(edit, search, true); });
    QObject::connect(button, &QPushButton::clicked, button,
                     [edit, finder, search] { finder()->ShowFor(edit, search, false); });
}
