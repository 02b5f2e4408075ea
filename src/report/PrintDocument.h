#pragma once
#include <QString>

class TReport;
class TReportValues;

// Sets name → value pairs as report variables, in their order.
void SetReportVariables(TReport& report, const TReportValues& values);

// Fills the header facts of a stored document (DocumentVariables of the data
// layer, by kind word) into the variables of a report whose template is loaded;
// the four trade kinds first drop the template's own variables.
void PrintDocument(TReport& report, const QString& number, const QString& kind);
