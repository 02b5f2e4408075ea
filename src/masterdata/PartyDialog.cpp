/*
 * Builds and runs the add and modify dialogs for customers and suppliers from one class, with the
 * kind choosing captions, field names and queries. Activation fills the type combo, then either
 * loads the current row of the shared party query or blanks the inputs, and last opens the region
 * list. On saving, Validate checks the name and Confirm hands a TPartyRecord to the data layer.
 * The region panel works on the data module's Q_Zone query, which other windows use too, and
 * follows what is typed in tZone.
 */
#include "PartyDialog.h"
#include "DialogFields.h"
#include "TF_Ghsgl_Type.h"
#include "TF_Khgl_Type.h"
#include "TF_Zone.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "kit/Buttons.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/KeyedCombo.h"
#include "kit/PickBack.h"
#include "kit/WindowRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Looked up on each use; the panel's grid, its filter and PickZone all work on this one shared
// query.
TQuery& Zones() { return F_DataModule->Q(QStringLiteral("Q_Zone")); }

} // namespace

// kind and modify are set in the initializer list because Field() and the captions depend on them
// from the first widget on.
TPartyDialog::TPartyDialog(TPartyKind k, bool m, QWidget* parent) : TDialogForm(parent), kind(k), modify(m)
{
    const bool customer = kind == TPartyKind::Customer;
    setWindowTitle(customer ? (modify ? QStringLiteral("修改客户") : QStringLiteral("增加客户"))
                            : (modify ? QStringLiteral("修改供货商") : QStringLiteral("添加供货商")));
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Field() also supplies the object names, so this edit is called "kh_name" for a customer and
    // "ghs_name" for a supplier, like the columns ShowValues reads.
    tName = NamedEdit(Field("_name"), 64);
    comType = new QComboBox;
    comType->setObjectName(QStringLiteral("comType"));
    tZone = NamedEdit(QStringLiteral("tZone"), 16);
    tZone->setPlaceholderText(QStringLiteral("不存在的地区保存后会自动加入"));
    tZone->setToolTip(tZone->placeholderText());
    tTele = NamedEdit(Field("_tele"), 32);
    tLxr = NamedEdit(Field("_lxr"), 16);
    tLwje = new TCurrencyEdit;
    tLwje->setObjectName(Field("_lwje"));
    tLwje->SetDecimals(2);
    tLwje->SetMaxLength(10);
    tLwje->SetDisplayFormat(QStringLiteral("0.00;-0.00"));
    tAddress = NamedEdit(Field("_address"), 64);
    tNote = new QPlainTextEdit;
    tNote->setObjectName(Field("_note"));
    tNote->setMaximumHeight(70);
    chkDefault = new QCheckBox(customer ? QStringLiteral("默认客户") : QStringLiteral("默认供货商"));
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    chkForbid = new QCheckBox(QStringLiteral("禁用"));
    chkForbid->setObjectName(QStringLiteral("chkForbid"));
    auto* btnType = new QPushButton(QStringLiteral("..."));
    btnType->setObjectName(QStringLiteral("btnType"));
    btnType->setMaximumWidth(30);
    auto* btnZone = new QPushButton(QStringLiteral("..."));
    btnZone->setObjectName(QStringLiteral("btnZone"));
    btnZone->setMaximumWidth(30);
    // Mouse helpers beside their fields: Enter (and Tab) walk the input fields
    // past them instead of landing on them and pressing them.
    for (QPushButton* b : {btnType, btnZone})
        b->setFocusPolicy(Qt::ClickFocus);
    const auto label = [](const char* text) { return new QLabel(QString::fromUtf8(text)); };
    grid->addWidget(new QLabel(customer ? QStringLiteral("客户名称：") : QStringLiteral("供货商名称：")), 0, 0);
    grid->addWidget(tName, 0, 1, 1, 4);
    grid->addWidget(new QLabel(customer ? QStringLiteral("客户类型：") : QStringLiteral("供货商类型：")), 1, 0);
    grid->addWidget(comType, 1, 1);
    grid->addWidget(btnType, 1, 2);
    grid->addWidget(label("所属地区："), 1, 3);
    auto* zoneRow = new QHBoxLayout;
    zoneRow->addWidget(tZone, 1);
    zoneRow->addWidget(btnZone);
    grid->addLayout(zoneRow, 1, 4);
    grid->addWidget(label("联系电话："), 2, 0);
    grid->addWidget(tTele, 2, 1, 1, 2);
    grid->addWidget(label("联系人："), 2, 3);
    grid->addWidget(tLxr, 2, 4);
    grid->addWidget(new QLabel(customer ? QStringLiteral("期初应收：") : QStringLiteral("期初应付：")), 3, 0);
    grid->addWidget(tLwje, 3, 1, 1, 2);
    grid->addWidget(chkDefault, 3, 3);
    grid->addWidget(chkForbid, 3, 4);
    grid->addWidget(label("联系地址："), 4, 0);
    grid->addWidget(tAddress, 4, 1, 1, 4);
    grid->addWidget(label("备注："), 5, 0, Qt::AlignTop);
    grid->addWidget(tNote, 5, 1, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    // The widgets were made without a parent; joining the dialog's layout makes the dialog their
    // parent, and it deletes them with itself.
    column->addLayout(grid);
    // Must come after tZone exists, because the panel connects to its textChanged signal. The
    // place in the column puts the panel between the fields and the confirm row.
    BuildZonePanel(column);
    AddConfirmRow(column);
    connect(btnType, &QPushButton::clicked, this, [this] { btnTypeClick(); });
    connect(btnZone, &QPushButton::clicked, this, [this] { cxPanelZone->show(); });
    resize(560, 330);
}

void TPartyDialog::BuildZonePanel(QVBoxLayout* column)
{
    cxPanelZone = new QGroupBox(QStringLiteral("所属地区"));
    cxPanelZone->setObjectName(QStringLiteral("cxPanelZone"));
    auto* panel = new QVBoxLayout(cxPanelZone);
    zoneGrid = new TDataGrid(Zones());
    zoneGrid->SetColumns({{.field = QStringLiteral("z_sn"), .caption = QStringLiteral("编号"), .width = 80},
                          {.field = QStringLiteral("z_name"), .caption = QStringLiteral("所属地区"), .width = 160},
                          {.field = QStringLiteral("z_jm"), .caption = QStringLiteral("简码"), .width = 80}});
    zoneGrid->setMinimumHeight(140);
    panel->addWidget(zoneGrid);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* add = AddButton(row, "btnZoneAdd", QStringLiteral("添加"));
    auto* ok = AddButton(row, "btnZoneOK", QStringLiteral("确定"));
    auto* exit = AddButton(row, "btnZoneExit", QStringLiteral("退出"));
    panel->addLayout(row);
    column->addWidget(cxPanelZone);
    connect(add, &QPushButton::clicked, this, [this] { btnZoneAddClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { PickZone(); });
    connect(zoneGrid, &TDataGrid::RowDoubleClicked, this, [this] { PickZone(); });
    connect(exit, &QPushButton::clicked, cxPanelZone, &QWidget::hide);
    // Typing in the main field narrows the grid even while the panel is hidden, so the panel
    // already matches the text when its button shows it.
    connect(tZone, &QLineEdit::textChanged, this, [this] { FilterZones(); });
}

// The region list of the data module is shared with the region window, whose
// own search may have filtered it: the panel shows the regions like tZone only.
void TPartyDialog::OpenZones()
{
    // Opening with the full select again replaces whatever statement another window left in the
    // query; the filter from tZone is then applied to the fresh rows.
    Zones().Open(QStringLiteral("select * from jxc_zone order by id"));
    FilterZones();
}

void TPartyDialog::FilterZones()
{
    // Surrounding blanks are dropped and the text is upper-cased before it is matched against
    // code, name and short code. The text goes through SafeSqlText because the user types it
    // freely.
    zoneGrid->SetQuickFilter(SafeSqlText(tZone->text().trimmed()).toUpper(),
                             {QStringLiteral("z_sn"), QStringLiteral("z_name"), QStringLiteral("z_jm")});
}

// Joins the table prefix of the kind to a suffix: "_lwje" becomes "kh_lwje" or "ghs_lwje". It
// works only for columns whose names differ by that prefix alone; the region and type names are
// spelled out where they are read.
QString TPartyDialog::Field(const char* suffix) const
{
    return (kind == TPartyKind::Customer ? QStringLiteral("kh") : QStringLiteral("ghs")) + QLatin1String(suffix);
}

// Yields one of khgl_add, khgl_modi, ghsgl_add and ghsgl_modi. RegisterTypeCallers in
// MasterDataForms.cpp registers the same strings, so a change here must be made there too, or a
// picked type finds no dialog to return to.
QString TPartyDialog::CallerKey() const
{
    return (kind == TPartyKind::Customer ? QStringLiteral("khgl_") : QStringLiteral("ghsgl_"))
        + (modify ? QStringLiteral("modi") : QStringLiteral("add"));
}

// Static so that the pick-back registration can refill a combo without going through a dialog
// object. Customer items carry kt_sn as a key, which Record() reads back; supplier types are known
// by their name alone.
void TPartyDialog::FillTypeCombo(QComboBox& combo, TPartyKind kind)
{
    if (kind == TPartyKind::Customer)
        FillKeyedCombo(&combo, QStringLiteral("jxc_khtype"), QStringLiteral("kt_name"), {}, QStringLiteral("id"),
                       QStringLiteral("kt_sn"));
    else
        FillCxComboBox(&combo, QStringLiteral("jxc_ghstype"), QStringLiteral("gt_name"), {}, QStringLiteral("1"),
                       QStringLiteral("id"));
}

void TPartyDialog::FormActivate()
{
    // The combo must be filled before ShowValues, which selects the stored type by searching the
    // items.
    FillTypeCombo(*comType, kind);
    cxPanelZone->hide();
    if (modify) {
        ShowValues();
    } else {
        // The add dialog starts blank each time it is activated, so nothing typed for an earlier
        // party carries over.
        for (QLineEdit* e : {tName, tZone, tTele, tLxr, tAddress})
            e->clear();
        tNote->clear();
        tLwje->SetValue(0);
        tLwje->setEnabled(true);
        chkDefault->setChecked(false);
        chkForbid->setChecked(false);
        // Index -1 means no selection and is used when the type table gave no items.
        comType->setCurrentIndex(comType->count() > 0 ? 0 : -1);
        comType->setEnabled(true);
    }
    // Comes after tZone has its text, so the freshly opened region list is filtered by the value
    // now shown.
    OpenZones();
    tName->setFocus();
}

// The supplier dialogs leave no region list open behind them.
void TPartyDialog::FormClose()
{
    if (kind == TPartyKind::Supplier)
        Zones().Close();
}

// Loads the row on which the shared party query stands, so that query must be open and on the
// party to edit. The id and code are kept in members because Validate and Confirm need them later,
// whatever happens to the query's position.
void TPartyDialog::ShowValues()
{
    TQuery& q = F_DataModule->Q(kind == TPartyKind::Customer ? QStringLiteral("Q_Khxx") : QStringLiteral("Q_Ghsxx"));
    editedId = q.FieldByName(QStringLiteral("id")).AsInteger();
    editedCode = q.FieldByName(Field("_sn")).AsString();
    tName->setText(q.FieldByName(Field("_name")).AsString());
    tLxr->setText(q.FieldByName(Field("_lxr")).AsString());
    tTele->setText(q.FieldByName(Field("_tele")).AsString());
    tLwje->SetValue(q.FieldByName(Field("_lwje")).AsFloat());
    tAddress->setText(q.FieldByName(Field("_address")).AsString());
    tNote->setPlainText(q.FieldByName(Field("_note")).AsString());
    tZone->setText(q.FieldByName(QStringLiteral("z_name")).AsString());
    chkDefault->setChecked(q.FieldByName(Field("_default")).AsBoolean());
    chkForbid->setChecked(q.FieldByName(Field("_forbid")).AsBoolean());
    const bool customer = kind == TPartyKind::Customer;
    // The customer's type name comes from the alias ktname in the list's joined select, the
    // supplier's from gt_name. A name missing from the combo gives -1 from findText and leaves
    // nothing selected.
    comType->setCurrentIndex(
        comType->findText(q.FieldByName(customer ? QStringLiteral("ktname") : QStringLiteral("gt_name")).AsString()));
    // Customer 100001 keeps its type: the combo is locked for that code. A supplier with the same
    // code is not affected.
    comType->setEnabled(!(customer && editedCode == QLatin1String("100001")));
    // The enabled state is more than display: Confirm passes it on as the permission to write the
    // opening amount.
    tLwje->setEnabled(OpeningBalanceEditable(kind, editedCode));
}

void TPartyDialog::btnTypeClick()
{
    if (kind == TPartyKind::Customer)
        ShowPickerFor(FormInstance(F_Khgl_Type), CallerKey());
    else
        ShowPickerFor(FormInstance(F_Ghsgl_Type), CallerKey());
}

// The regions are opened again once the call returns, because the region window works on the same
// shared query and may have added rows or changed its filter.
void TPartyDialog::btnZoneAddClick()
{
    ShowPickerFor(FormInstance(F_Zone), CallerKey());
    OpenZones();
}

// Serves both the panel's OK button and a double click on a row. With no region to take, the typed
// text stays and the panel just closes.
void TPartyDialog::PickZone()
{
    if (!Zones().IsEmpty())
        tZone->setText(Zones().FieldByName(QStringLiteral("z_name")).AsString());
    cxPanelZone->hide();
}

// Gathers the inputs for saving. The note is cut to the kind's limit: one of 230 characters loses
// its last 30 for a customer and stays whole for a supplier. The type key is filled for a customer
// with a selected type and is empty otherwise, while the type name is passed for both kinds.
TPartyRecord TPartyDialog::Record() const
{
    const int i = comType->currentIndex();
    return {.name = tName->text(),
            .contact = tLxr->text(),
            .tele = tTele->text(),
            .address = tAddress->text(),
            .note = tNote->toPlainText().left(kind == TPartyKind::Customer ? 200 : 255),
            .isDefault = chkDefault->isChecked(),
            .forbid = chkForbid->isChecked(),
            .typeSn = kind == TPartyKind::Customer && i >= 0 ? GetCxComboKey(comType, i) : QString(),
            .typeName = comType->currentText(),
            .zone = tZone->text(),
            .amount = tLwje->Value()};
}

// An empty or blank name is refused outright, with the focus field given to Refuse. A name already
// in use is left to the user: Yes lets the save go on, No keeps it from happening.
bool TPartyDialog::Validate()
{
    const bool customer = kind == TPartyKind::Customer;
    if (tName->text().trimmed().isEmpty())
        return Refuse(tName, customer ? QStringLiteral("客户名称必须填写！") : QStringLiteral("供货商名称必须填写！"));
    // Modify passes the id of the row being edited; add has no row yet and passes 0.
    if (!PartyNameTaken(kind, tName->text(), modify ? editedId : 0))
        return true;
    const QString question = QString(customer ? QStringLiteral("客户已经存在，") : QStringLiteral("供货商名称已经存在，"))
        + (modify ? QStringLiteral("确认可以重复吗？") : QStringLiteral("确认重复添加吗？"));
    return AskYesNo(question);
}

void TPartyDialog::Confirm()
{
    if (modify) {
        // The party is addressed by the code it was loaded with. The list is not reread here,
        // since TPartyListForm::btn_ModiClick does so after its dialog closes.
        ModifyParty(kind, editedCode, Record(), tLwje->isEnabled());
        return;
    }
    AddParty(kind, Record());
    TQuery& list = F_DataModule->Q(kind == TPartyKind::Customer ? QStringLiteral("Q_Khxx") : QStringLiteral("Q_Ghsxx"));
    // A closed list stays closed; an open one is reread to include the new party.
    if (list.Active())
        list.Requery();
}
