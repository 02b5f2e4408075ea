#pragma once
#include "report/Report.h"
#include <QString>
#include <memory>

// Shared sample data of the report tests: a purchase receipt's print rows and
// header variables as the print sequence fills them.
QString ShippedTemplate(const QString& name);
std::shared_ptr<TTableDataset> PurchaseLines(int count);
void SetPurchaseVariables(TReport& report);
