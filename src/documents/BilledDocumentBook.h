#pragma once
#include "StockDocumentBook.h"
#include <QString>

// The book-keeping of documents whose product lines each carry the material
// lines of the product's bill (assemblies, plans): a second line table that
// moves, renumbers, deletes and discards with the first, joined to it by
// number and product. An unsaved document is the operator's rows of one
// number in both tables; a pending one is every row of its number. Each write
// is one transaction whose checks run inside it.

// How a kind's lines are costed while they are entered.
enum class TBilledCosting {
    // Plans: each material at the goods' average of the moment; a product
    // line takes its bill's unit cost when staged and keeps it when changed.
    GoodsAverage,
    // Assemblies: what approval will book: each material at its own
    // warehouse's average as of the document's date, the product line at what
    // its materials cost.
    AsApproved,
};

struct TBilledKind {
    QString prefix;    // "JG"
    QString header;    // "jxc_scjgd"
    QString products;  // "jxc_scjgdlb"
    QString materials; // "jxc_scjgdpl"
    QString date, status; // header columns
    // Product line columns: quantity, unit cost, total cost; piece rate,
    // wage and order number (empty where the kind has none).
    QString qty, unitCost, totalCost, rate, wage, orderNo;
    // The product line's columns filled from a staged basket row:
    // {line column, jxc_tempspxf column or constant}.
    TStagedColumns staged;
    QString deleteLog; // a pending document deleted: the log text before its number
    TBilledCosting costing;
};
const TBilledKind& AssemblyBilledKind();
const TBilledKind& PlanBilledKind();

// The first material of the product's bill without a stock row in its own
// warehouse; empty when none.
QString BillMaterialWithoutStock(const QString& productSn);
// The first material whose stock in its own warehouse is short of what qty
// products need (to within 0.000005); empty when none.
QString BillShortMaterial(const QString& productSn, double qty);

// What the line dialog takes for one product.
struct TBilledEntry {
    double qty = 0;  // held to the quantity decimals where written
    double rate = 0;
    QString orderNo; // stored trimmed, as typed
    QString date;    // the document's date, as of which an assembly's materials are costed
};

// The product's bill as a table to select from: the rows of jxc_plxx whose
// component is a goods, with `sl`, what the entry's quantity needs of each
// (held to the quantity decimals), and `price`, what each costs by the
// kind's costing; appends its parameters to params.
QString PricedBillSql(const TBilledKind& kind, const QString& productSn, const TBilledEntry& entry, QVariantList& params);
// The material-line writer: the operator's rows of the product under the
// number in `table` (jxc_scjgdpl, jxc_scjgdpltmp, jxc_planpl) are replaced
// by one row per bill-of-materials row, in bill order, with what the entry's
// quantity needs of each (held to the quantity decimals) at the kind's cost;
// with `wholeNumber` (a pending document) the product's rows of every
// operator are replaced. Runs in the caller's transaction.
void WriteMaterialLines(const TBilledKind& kind, const QString& table, const QString& number, const QString& productSn,
                        const TBilledEntry& entry, bool wholeNumber);

// An entry whose figures the books cannot hold (a material's total quantity
// or cost, the product's total cost or wage) is refused with this, nothing written.
inline const QString kBilledOutOfRange = QStringLiteral("数值超出允许范围，重新输入！");

// The basket (jxc_tempspxf, materials staged in jxc_scjgdpltmp): a product
// staged at the kind's cost, changed, or taken out with its materials.
// Empty when written, else the refusal.
QString StageBilledProduct(const TBilledKind& kind, const QString& productSn, const TBilledEntry& entry);
QString RestageBilledProduct(const TBilledKind& kind, qint64 basketRowId, const TBilledEntry& entry);
void UnstageBilledProduct(qint64 basketRowId);
// The basket becomes lines of the operator's unsaved document, whose number
// is first kept the operator's own; the basket is emptied. Returns the
// number in force.
QString MoveBasketIntoDraft(const TBilledKind& kind, const QString& number, const QString& date);
// The same into a pending document; false (nothing written, basket kept)
// when it is no longer pending.
bool MoveBasketIntoPending(const TBilledKind& kind, const QString& number);

// When another operator's lines or a saved header hold the number: a fresh
// number of the date, the operator's rows of both tables moved to it.
QString KeepBilledNumberOwn(const TBilledKind& kind, const QString& number, const QString& date);
// The operator's rows of both tables moved to the next free number of the date.
QString RedateBilledDraft(const TBilledKind& kind, const QString& number, const QString& date);
// The next free number of the date in the product table or the header.
QString ProposeBilledNumber(const TBilledKind& kind, const QString& date);

// Changes one of the operator's own product lines of the unsaved document
// (costed by the kind) and rewrites the operator's materials of it. Empty
// when written, else the refusal.
QString ChangeOwnProduct(const TBilledKind& kind, qint64 lineId, const QString& number, const TBilledEntry& entry);
// The same on a pending document, whose line the operator then owns and whose
// materials of the product are rewritten whoever entered them; refused with
// kApprovedMeanwhile when it is no longer pending.
QString ChangePendingProduct(const TBilledKind& kind, qint64 lineId, const QString& number, const TBilledEntry& entry);
// Deletes one of the operator's product lines and the operator's materials of it.
void DeleteOwnProduct(const TBilledKind& kind, qint64 lineId, const QString& number);
// Deletes a pending document's product line and its materials; the header
// goes with the last line.
enum class TPendingDelete { LineDeleted, DocumentDeleted, NotPending };
TPendingDelete DeletePendingProduct(const TBilledKind& kind, qint64 lineId, const QString& number);
// Deletes a pending document with all its rows and logs it; false, nothing
// deleted, when it is no longer pending.
bool DeletePendingBilled(const TBilledKind& kind, const QString& number);
// Deletes the operator's rows of the number in both tables.
void DiscardOwnBilled(const TBilledKind& kind, const QString& number);
int OwnProductCount(const TBilledKind& kind, const QString& number);

// Saves the operator's unsaved document as pending: refused without lines;
// the number kept the operator's own (moving products and materials
// together) and the header written with status 0 and these columns.
TStockSaved SaveBilledDraft(const TBilledKind& kind, const QString& number, const QString& date,
                            const TColumnValues& columns);
