/*
 * Applies the money and quantity formats to editors, grid columns and footers. Each public
 * function fetches its format afresh and hands it to one of three helpers, so calling it again
 * picks up changed parameters. An empty pattern means that the display format already set is kept.
 */
#include "DisplayFormats.h"
#include "CurrencyEdit.h"
#include "DataGrid.h"
#include "datalayer/rules/NumberFormats.h"

namespace {

void ApplyEditFormat(TCurrencyEdit& edit, const TEditFormat& format)
{
    // Decimals and length are set even when the pattern is empty, so input limits follow the
    // parameters regardless.
    edit.SetDecimals(format.decimals);
    edit.SetMaxLength(format.maxLength);
    if (!format.displayFormat.isEmpty())
        edit.SetDisplayFormat(format.displayFormat);
}

void ApplySummaryFormat(TDataGrid& grid, const QString& field, const QString& pattern)
{
    if (!pattern.isEmpty())
        grid.SetFooterFormat(field, pattern);
}

// A formatted column becomes a currency column: right-aligned numbers, and its
// footer sum, if it has one, in the same family's summary format.
void ApplyColumnFormat(TDataGrid& grid, const QString& field, const QString& pattern, const QString& summary)
{
    if (pattern.isEmpty())
        return;
    // Set explicitly because the grid model otherwise aligns each cell by its value, putting cells
    // that hold no number on the left.
    grid.Column(field).alignment = Qt::AlignRight | Qt::AlignVCenter;
    grid.SetDisplayFormat(field, pattern);
    // Reached only with a column pattern; an empty summary pattern then leaves just the footer as
    // it was.
    ApplySummaryFormat(grid, field, summary);
}

} // namespace

void SetMoneyEditFormat(TCurrencyEdit& edit) { ApplyEditFormat(edit, MoneyEditFormat()); }
void SetQtyEditFormat(TCurrencyEdit& edit) { ApplyEditFormat(edit, QtyEditFormat()); }
void SetMoneyColumnFormat(TDataGrid& grid, const QString& field) { ApplyColumnFormat(grid, field, MoneyColumnFormat(), MoneySummaryFormat()); }
void SetMoneySummaryFormat(TDataGrid& grid, const QString& field) { ApplySummaryFormat(grid, field, MoneySummaryFormat()); }
void SetQtyColumnFormat(TDataGrid& grid, const QString& field) { ApplyColumnFormat(grid, field, QtyColumnFormat(), QtySummaryFormat()); }
void SetQtySummaryFormat(TDataGrid& grid, const QString& field) { ApplySummaryFormat(grid, field, QtySummaryFormat()); }
