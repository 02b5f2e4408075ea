#pragma once
#include <QString>

class TCurrencyEdit;
class TDataGrid;

// The display-format family: money editors and columns take the price decimals
// and the currency symbol of the parameter cache, quantities the quantity
// decimals. Windows apply them at every activation, so a change of the
// parameters shows in every window activated afterwards. A decimal count
// outside 0..6 leaves display formats as they were (the editors still take the
// decimals and the maximum length). Banded grids are data grids too and use
// the same members.
void SetMoneyEditFormat(TCurrencyEdit& edit);
void SetQtyEditFormat(TCurrencyEdit& edit);
void SetMoneyColumnFormat(TDataGrid& grid, const QString& field);
void SetMoneySummaryFormat(TDataGrid& grid, const QString& field);
void SetQtyColumnFormat(TDataGrid& grid, const QString& field);
void SetQtySummaryFormat(TDataGrid& grid, const QString& field);
