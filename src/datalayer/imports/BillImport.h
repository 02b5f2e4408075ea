#pragma once
#include "SheetImport.h"

// The bill-of-materials import: the sheet's rows (first column the material's
// code, second its quantity per product, whatever the titles) staged as the
// operator's scratch rows of jxc_tempspxf with their status (ts_dzl 0
// importable, 2 refused, the reason in ts_note), then each importable row
// added to the bill through the bill writer, in a transaction of its own.

struct TBillImportCounts {
    int total = 0;   // rows read
    int refused = 0; // rows refused, when staged or when added
};

// Replaces the operator's scratch rows with the sheet's rows for the bill,
// each refused row with its reason, so that the review shows what the import
// will do: the product as its own material, a material on an earlier
// importable row and a cell that cannot be read are refused there too.
TBillImportCounts StageBillRows(const TSheetRows& sheet, const QString& billKey);
// The operator's scratch rows with their goods (Q_JhImport), in order.
QString StagedBillRowsSql();
// Adds the importable rows to the bill with the material warehouse; a row the
// bill writer refuses (the product itself, a material already in the bill)
// is marked refused with its reason. Clears the scratch rows afterwards.
TBillImportCounts ImportBillRows(const QString& billKey, const QString& warehouseSn, TBillImportCounts staged);

// "导入完毕\r\n\r\n共n条记录\r\n\r\n成功导入m条\r\n\r\n失败k条".
QString BillImportSummary(const TBillImportCounts& counts);
