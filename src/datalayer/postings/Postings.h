#pragma once
#include <QString>

// Posting of approved trade documents: the receivable or payable entry, one
// stock-ledger row per line, warehouse stock, goods totals, the re-walks and a
// log row. Each marks the header approved (status 1, approver OperatorName,
// approval date today) and posts it in one transaction: all or nothing. A
// document that does not exist, is already posted, or names a warehouse,
// party or goods that no longer exists is refused with a message and left
// untouched; the answer is then false.
bool ApprovePurchaseReceipt(const QString& docNo);
bool ApprovePurchaseReturn(const QString& docNo);
bool ApproveSales(const QString& docNo);
bool ApproveSalesReturn(const QString& docNo);
// The same postings for callers that ask their questions first and post inside
// their own transaction: empty when posted, else the refusal, nothing written,
// for the caller to show once its transaction is over.
QString PostPurchaseReceipt(const QString& docNo);
QString PostPurchaseReturn(const QString& docNo);
QString PostSales(const QString& docNo);
QString PostSalesReturn(const QString& docNo);

// How a posting re-walks the stock ledger. Each goods is walked once per
// document, unless its figures depend on the goods' average the purchase lines
// move; then after each of its lines, as the books were first posted. Walking
// after every line stays available as the reference the order is tested against.
enum class TPostingWalk { PerGoods, PerLine };
void SetPostingWalk(TPostingWalk walk);

// Makes a document under settlement mode 0 add up to the amount paid
// (received), by cs_xsjgts: "1" one line of the pseudo goods carrying
// paid - due, "0" the difference taken off the lines in equal shares (the
// rounding remainder on one line, so the lines add up exactly).
void BalancePurchaseDoc(const QString& docNo, double paid, double due);
void BalanceSalesDoc(const QString& docNo, double received, double due);

// The sale price proposed for a customer and goods, as plain decimal text.
QString GetCustomerPrice(const QString& customerSn, const QString& goodsSn);
// The customer's price level kt_sn when price levels (cs_cs013) are on, else "1000".
QString GetCustomerTypeSn(const QString& customerSn);
