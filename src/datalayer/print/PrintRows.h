#pragma once
#include <QString>

// The print rows of a stored document: the SQL text that the printing window
// opens on Q_GoodsPrin, by the number's prefix (XS, XT, CJ, CT, DB, PD, SC, ST,
// LY, LT, BS, BY, PL, JG). Lines are ordered as Param_cs_dysx asks; a sale is
// filled with blank rows to a multiple of Param_cs_cs005 rows through the
// operator's jxc_tempspxf rows. Every line prints, also one whose goods, class
// or warehouse row is gone, so the printed lines add up to the document's
// totals. An unknown kind gives an empty text.
QString PreparePrintRows(const QString& number, const QString& kind);
// The log row of a document of that kind printed (or shown for printing).
void LogDocumentPrint(const QString& kind);
