#pragma once
#include <QString>

class TReport;

// Fills the header facts of a stored document into the variables of a report
// whose template is loaded: company, warehouse, date, handler, note, approver,
// partner, totals, amounts in capital words and, for sales and sales returns,
// the customer's balance before and after the document. Kind words: "cgjh",
// "cgth", "spxs", "xsth", "kcdb", "kcpd", "SC", "LY", "spbs", "spby", "plan",
// "JG"; the four trade kinds first drop the template's own variables. Values
// are plain text and print as stored. A header whose warehouse, handler or
// department row is gone still fills everything else.
void PrintDocument(TReport& report, const QString& number, const QString& kind);
