/*
 * Lets the operator pick outstanding issue lines for a department return. FormActivate fixes the
 * department, OpenList lists the lines for that department and the picker's warehouse, and
 * StageListed copies a listed line into a staged row. The button takes another path: it hands the
 * whole issue under the cursor to the return window and closes the picker.
 */
#include "TF_Bmth_Add.h"
#include "DeptKinds.h"
#include "DeptQueries.h"
#include "TF_Bmth.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "documents/DocumentBook.h"
#include "documents/StockDocumentBook.h"
#include "documentwindow/StockPendingTab.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/WindowRegistry.h"
#include <QHBoxLayout>

TF_Bmth_Add* F_Bmth_Add = nullptr;


TF_Bmth_Add::TF_Bmth_Add(QWidget* parent)
    : TStockPicker(
        DeptReturnWindowKind(), []() -> TStockDocumentWindow& { return FormInstance(F_Bmth); }, parent)
{
    setObjectName(QStringLiteral("TF_Bmth_Add"));
    for (TDataGrid* g : {cxGridView, cxGridGoods2View})
        for (const char* qty : {"ly_sl", "ly_hhsl"})
            SetQtyColumnFormat(*g, QLatin1String(qty));
    btnZdrk = new QPushButton(QStringLiteral("整单退回"));
    btnZdrk->setObjectName(QStringLiteral("btnZdrk"));
    searchBar->addWidget(btnZdrk);
    connect(btnZdrk, &QPushButton::clicked, this, [this] { ReturnWholeIssue(); });
}

void TF_Bmth_Add::FormActivate()
{
    // Set before the base activation, so that a list opened during it is already held to the right
    // department. For a pending return the department comes from the row under the pending tab's
    // cursor, otherwise from the open document.
    PickerDeptKey = Pending() ? Window().pendingTab->List().FieldByName(QStringLiteral("de_sn")).AsString()
                              : Window().DepartmentKey();
    TStockPicker::FormActivate();
}

void TF_Bmth_Add::OpenList(TQuery& list, const QString& classKey, bool byClass, const QString&)
{
    OpenReturnableLines(list, PickerWarehouseKey, PickerDeptKey, classKey, byClass);
}

// Adds no columns by goods number: the price belongs to an issue line, and StageListed takes it
// from there.
TColumnValues TF_Bmth_Add::StagedValues(const QString&, double) { return {}; }

// Builds the staged row from the cells of the listed line. With dtsl 3 and ly_dj 12.5 it stages
// quantity 3 at 12.5 and the amount LineAmount(3, 12.5). The line's id goes into ghs_sn, which
// ties the row to that one issue line even when the same goods were issued several times.
void TF_Bmth_Add::StageListed(int row)
{
    const auto cell = [this, row](const char* field) { return Goods().CellText(row, Goods().FieldIndex(QLatin1String(field))); };
    const double qty = cell("dtsl").toDouble();
    const double price = cell("ly_dj").toDouble();
    StageRow({{QStringLiteral("g_sn"), cell("g_sn")},
              {QStringLiteral("ts_sl"), qty},
              {QStringLiteral("ts_dj"), price},
              {QStringLiteral("ts_zje"), LineAmount(qty, price)},
              {QStringLiteral("ts_dzl"), 0},
              {QStringLiteral("ts_note"), QString()},
              {QStringLiteral("ghs_sn"), cell("id")},
              {QStringLiteral("t_zp"), cell("gl_djh")}});
}


void TF_Bmth_Add::ReturnWholeIssue()
{
    // Without an open list and a current row there is no issue number to read.
    if (!Goods().Active() || Goods().IsEmpty())
        return;
    F_Bmth->ReturnWholeIssue(Goods().FieldByName(QStringLiteral("gl_djh")).AsString());
    accept();
}
