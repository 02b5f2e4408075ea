#include "DisplayFormats.h"
#include "CurrencyEdit.h"
#include "DataGrid.h"
#include "datalayer/NumberFormats.h"

namespace {

void ApplyEditFormat(TCurrencyEdit& edit, const TEditFormat& format)
{
    edit.SetDecimals(format.decimals);
    edit.SetMaxLength(format.maxLength);
    if (!format.displayFormat.isEmpty())
        edit.SetDisplayFormat(format.displayFormat);
}

// A formatted column becomes a currency column: right-aligned numbers.
void ApplyColumnFormat(TDataGrid& grid, const QString& field, const QString& pattern)
{
    if (pattern.isEmpty())
        return;
    grid.Column(field).alignment = Qt::AlignRight | Qt::AlignVCenter;
    grid.SetDisplayFormat(field, pattern);
}

void ApplySummaryFormat(TDataGrid& grid, const QString& field, const QString& pattern)
{
    if (!pattern.isEmpty())
        grid.SetFooterFormat(field, pattern);
}

} // namespace

void SetMoneyEditFormat(TCurrencyEdit& edit) { ApplyEditFormat(edit, MoneyEditFormat()); }
void SetQtyEditFormat(TCurrencyEdit& edit) { ApplyEditFormat(edit, QtyEditFormat()); }
void SetMoneyColumnFormat(TDataGrid& grid, const QString& field) { ApplyColumnFormat(grid, field, MoneyColumnFormat()); }
void SetMoneySummaryFormat(TDataGrid& grid, const QString& field) { ApplySummaryFormat(grid, field, MoneySummaryFormat()); }
void SetQtyColumnFormat(TDataGrid& grid, const QString& field) { ApplyColumnFormat(grid, field, QtyColumnFormat()); }
void SetQtySummaryFormat(TDataGrid& grid, const QString& field) { ApplySummaryFormat(grid, field, QtySummaryFormat()); }
