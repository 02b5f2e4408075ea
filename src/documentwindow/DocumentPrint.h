#pragma once
#include "report/PrintService.h"
#include <functional>
#include <QWidget>

class TDataGrid;
class TReport;

// The one place the document windows print through.
// A document by its number: the open one fills its variables from the window
// (fillVariables), a stored one from its header. False when nothing printed.
bool PrintDocumentNumber(const QString& number, TPrintOutput output, const std::function<void(TReport&)>& fillVariables,
                         QWidget* parent, bool offerFormats = true);
// The rows a list grid shows through a list report under report/.
void PrintDocumentList(const TDataGrid& grid, const TListPrint& job);
