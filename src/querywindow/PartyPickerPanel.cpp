/*
 * Lets the user choose a supplier or customer from a grid. The form given to the constructor
 * decides the field prefix, captions and object names. The owner loads a list first, then calls
 * ShowFiltered as text is typed; Pick hides the panel and passes the key and name of the query's
 * current row to the handler.
 */
#include "PartyPickerPanel.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include <QHBoxLayout>
#include <QLatin1String>
#include <QVBoxLayout>

namespace {

bool Suppliers(TPartyForm form) { return form == TPartyForm::Suppliers; }

// Builds a field name from the form's prefix: "sn" becomes ghs_sn for suppliers and kh_sn for
// customers.
QString Field(TPartyForm form, const char* suffix)
{
    return (Suppliers(form) ? QStringLiteral("ghs_") : QStringLiteral("kh_")) + QLatin1String(suffix);
}

} // namespace

TPartyPickerPanel::TPartyPickerPanel(TPartyForm f, QWidget* parent)
    // A query of the panel's own: the merged list must not reach the windows
    // that read the shared supplier or customer query as the plain list.
    : QFrame(parent), form(f),
      query(*new TQuery(Suppliers(f) ? QStringLiteral("Q_Ghsxx") : QStringLiteral("Q_Khxx"), &F_DataModule->ADOConn, this))
{
    // Only the starting value; SetFindsCode can change it for either form.
    findsCode = Suppliers(form); // the customer picker looks in names and search codes only
    setObjectName(Suppliers(form) ? QStringLiteral("RzPanel_Ghs") : QStringLiteral("RzPanelKh"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    grid = new TDataGrid(query);
    grid->setObjectName(QStringLiteral("cxGridGhs"));
    grid->SetColumns({{Field(form, "sn"), QStringLiteral("编号"), true, 70},
                      {Field(form, "name"), Suppliers(form) ? QStringLiteral("供货商名称") : QStringLiteral("客户名称"), true, 160},
                      {Field(form, "lxr"), QStringLiteral("联系人"), true, 70},
                      {Field(form, "tele"), QStringLiteral("联系电话"), true, 90},
                      {Field(form, "address"), QStringLiteral("联系地址"), true, 140},
                      {Field(form, "jm"), QStringLiteral("助记码"), false}});
    column->addWidget(grid, 1);
    auto* row = buttonRow = new QHBoxLayout;
    row->addStretch(1);
    btnOK = AddButton(row, Suppliers(form) ? "btnGhs2OK" : "btnKhOK", QStringLiteral("确定(F5)"));
    btnExit = AddButton(row, Suppliers(form) ? "btnGhs2Exit" : "btnKhExit", QStringLiteral("退出(Esc)"));
    column->addLayout(row);
    connect(btnOK, &QPushButton::clicked, this, [this] { Pick(); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::hide);
    connect(grid, &TDataGrid::RowDoubleClicked, this, [this] { Pick(); });
    // The panel starts hidden and appears through ShowFiltered.
    hide();
}

// Replaces the full column set. The captions are the customer ones whatever the form, though the
// fields still follow it.
void TPartyPickerPanel::UseShortForm()
{
    grid->SetColumns({{Field(form, "sn"), QStringLiteral("客户编号"), true, 80},
                      {Field(form, "name"), QStringLiteral("客户名称"), true, 200},
                      {Field(form, "jm"), QStringLiteral("助记码"), false}});
    grid->SetAutoWidth(true);
    btnOK->setText(QStringLiteral("确定"));
    // The object names change along with the texts, so a lookup by name must use btnOk2 and
    // btnExit2 after this call.
    btnOK->setObjectName(QStringLiteral("btnOk2"));
    btnExit->setText(QStringLiteral("退出"));
    btnExit->setObjectName(QStringLiteral("btnExit2"));
}

void TPartyPickerPanel::LoadMergedList() { LoadList(MergedPartyListSql(form)); }

void TPartyPickerPanel::LoadList(const QString& sql) { OpenQuery(query, sql); }

void TPartyPickerPanel::ShowFiltered(const QString& text)
{
    // Name and search code jm are matched in both forms, and the party code joins them when
    // findsCode is set. The text is trimmed first, so typing only blanks filters like an empty
    // text.
    QStringList fields{Field(form, "name"), Field(form, "jm")};
    if (findsCode)
        fields << Field(form, "sn");
    grid->SetQuickFilter(text.trimmed(), fields);
    show();
    // Brings the panel above sibling widgets that would otherwise cover it.
    raise();
}

void TPartyPickerPanel::Pick()
{
    // Without rows there is nothing to hand over, and the panel stays open.
    if (query.IsEmpty())
        return;
    // Both values are read before the handler runs, so a handler that reloads the list cannot
    // change what it was given.
    const QString key = query.FieldByName(Field(form, "sn")).AsString();
    const QString name = query.FieldByName(Field(form, "name")).AsString();
    hide();
    if (picked)
        picked(key, name);
}
