#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Withdrawal of an approved document ("取消审核"): its postings are undone and
// it goes back to pending. Each function tests its right and refusals, asks
// for confirmation (unless Comm::ModeFlag is "kcpd"), then undoes everything in
// one transaction and sets Comm::WithdrawResult to "ok" as its last step. A
// refusal, a "No" or a failure leaves the books and WithdrawResult untouched.
void WithdrawPurchaseReceipt(const QString& docNo);  // CJ
void WithdrawPurchaseReturn(const QString& docNo);   // CT
void WithdrawProductionReceipt(const QString& docNo); // SC
void WithdrawProductionReturn(const QString& docNo); // ST
void WithdrawSales(const QString& docNo);            // XS
void WithdrawSalesReturn(const QString& docNo);      // XT
void WithdrawDeptIssue(const QString& docNo);        // LY
void WithdrawDeptReturn(const QString& docNo);       // LT
void WithdrawStockCount(const QString& docNo);       // PD
void WithdrawTransfer(const QString& docNo);         // DB
void WithdrawAssembly(const QString& docNo);         // JG
void WithdrawLoss(const QString& docNo);             // BS
void WithdrawSurplus(const QString& docNo);          // BY
// The outcome of a window's own withdrawal.
enum class TWithdrawOutcome { Withdrawn, AlreadyPending, Stopped };
// The transfer window's own withdrawal (取消审核 of its query tab): the
// firm's rule, a document already pending only refreshes, the confirmation,
// then the receiving warehouse's shortage (asked, or refused when cs_kc is
// off, as WithdrawTransfer does) and the reversal in one transaction.
TWithdrawOutcome WithdrawTransferInWindow(const QString& docNo);
// The withdrawal of the number's kind, by its two-letter prefix; false for a
// number of no stock document (an opening row, a receivable or payable).
bool WithdrawByPrefix(const QString& docNo);
// Withdraws the numbers in order (the documents after the last stock count),
// each through its kind's withdrawal with ModeFlag "kcpd" (no confirmation of
// its own) and its own transaction; progress(done, total) after each, which
// stops the rest by answering false. Returns how many were withdrawn.
int WithdrawInOrder(const QStringList& numbers, const std::function<bool(int, int)>& progress);

// Where a firm's own rule may refuse an approval or a withdrawal: any answer
// other than "ok" is shown to the operator and stops the operation.
QString CheckApproveAllowed(const QString& docNo, const QString& date);
QString CheckWithdrawAllowed(const QString& docNo);
