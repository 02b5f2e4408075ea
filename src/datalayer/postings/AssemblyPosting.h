#pragma once
#include <QString>

// The books of an assembly (生产加工单, JG): its approval puts the products
// into the receiving warehouse at their unit cost (ledger kind jg, "生产入库")
// and takes the materials out of their own warehouses (kind pl, "配料消耗");
// scrap (kind bf, "产品报废") takes approved products out again. Each is one
// transaction whose checks run inside it.

// Posts the newest header of the number: a refusal (already approved, no
// product line, a goods, warehouse or handler its rows would lose, a material
// line without its product) writes nothing. Then the header approved, the
// ledger rows, per row the stock row, both re-walks and the goods' totals
// (g_kc, g_cgpl + 1, g_scjj, g_pjjj), the log and the plans' progress.
// Empty when posted, else why not.
QString PostAssembly(const QString& docNo);
// checkDj: PostAssembly, its refusal shown. False when nothing was approved.
bool ApproveAssembly(const QString& docNo);

// A product line's cost as approval books it from its material lines: the
// total their total costs, the unit cost that total over the quantity (the
// sum of their unit costs when the quantity is 0).
struct TAssemblyProductCost {
    double unitCost = 0;
    double total = 0;
};
TAssemblyProductCost ProductCostFromMaterials(double qty, double materialUnitCosts, double materialTotal);

// Why scrapping qty of the product line cannot be recorded; empty when it can:
// 0, a negative quantity, more than the line's produced quantity less its
// scrap so far, a line of no approved document.
QString AssemblyScrapRefusal(qint64 lineId, double qty);
// Records the scrap (jg_bfsl, a bf row dated on the document's date at the
// product's average cost, the stock and g_kc, the re-walk, the log). Empty
// when recorded, else the refusal, nothing written.
QString RecordAssemblyScrap(qint64 lineId, double qty);
// Removes every scrap entry of the product in the document: the stock and
// g_kc given back, the bf rows deleted and walked out, jg_bfsl 0, the log.
void RemoveAssemblyScrap(const QString& docNo, const QString& goodsSn);
