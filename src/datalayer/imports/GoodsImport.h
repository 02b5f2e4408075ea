#pragma once
#include "SheetImport.h"
#include <QVariantMap>

// What one spreadsheet row of the goods import makes: the jxc_goods columns
// (all but the code) and the names its lists must hold. Values come from the
// columns the mapping names; an unmapped code, unit or barcode reads as an
// empty cell. A number cell that is not a number refuses the row.
struct TImportedGoods {
    QVariantMap columns; // jxc_goods columns by name, g_sn not among them
    QString refusal;     // "导入失败,<caption>不是数字!" when a number cell is not one
    QString unit, spec, colour, shelf;
    double stockCost = 0; // the cost of the opening stock row: the preset purchase price
};

struct TGoodsImportClass {
    int classNumber = 0; // gc_cid
    QString classSn;     // gc_sn
    qint64 classId = 0;  // the class's row, so that a class that took its code since takes no goods
};

TImportedGoods ImportedGoods(const TSheetRows& sheet, int row, const std::map<QString, QString>& mapping,
                             const TGoodsImportClass& goodsClass, const QString& supplierSn);

// The code a row names, trimmed with apostrophes as "‘"; empty when the code
// column is not mapped or the cell is empty.
QString ImportedGoodsCode(const TSheetRows& sheet, int row, const std::map<QString, QString>& mapping);
// The name a row names, trimmed with apostrophes as "‘" (not cut).
QString ImportedGoodsName(const TSheetRows& sheet, int row, const std::map<QString, QString>& mapping);
// The code after a goods code, as a whole number ("10000001" -> "10000002").
QString NextRunningCode(const QString& code);

// Where the imported goods go and how their codes are chosen.
struct TGoodsImportRun {
    TGoodsImportClass goodsClass;
    QString supplierSn;    // the default supplier, empty when none
    QString warehouseSn;   // the opening stock's warehouse
    QString warehouseName;
    bool autoCode = true;  // codes run on from the class's next free code
    bool uniqueName = false; // a name already in the books refuses the row
    QString runningCode;   // the next automatic code; advanced past every code taken
};

// Writes one row through the goods writer, with its opening stock, and adds
// its unit, model, colour and shelf to their lists when new. Runs in
// the caller's transaction (the import's row).
TRowOutcome ImportGoodsRow(const TSheetRows& sheet, int row, const std::map<QString, QString>& mapping,
                           TGoodsImportRun& run);
