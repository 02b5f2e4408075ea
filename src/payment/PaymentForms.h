#pragma once
#include <QString>
#include <optional>

// Registers the payment windows by class name with their instance variables.
void RegisterPaymentForms();

// Whether the sales window offers its payment button (F6): the payment switch
// is on and the merchant id and key are both set.
bool PaymentCollectionOffered();

// The sales window's payment: opens the payment window for the sale `docNo`
// whose paid field holds `paidText`, and returns what the paid field takes
// afterwards: the amount the gateway confirmed, else `paidText` unchanged.
// Paying does not save the sale. Without a usable gateway address it says which
// setting is missing and opens nothing. The hand-over slots (PayDocNo, ReturnText,
// DocKind "spxs") are set for the call and read empty after it.
QString CollectSalePayment(const QString& docNo, const QString& paidText);

// What the payments confirmed under a sale's number add up to, in fen; nothing
// when none was confirmed.
std::optional<qint64> SalePaymentFen(const QString& docNo);
// The question before a sale paid under `docNo` is closed unsaved: the payment
// stays in the payment log under that number, with no other sale; the main
// window's report page opens the log.
QString UnsavedPaidSaleQuestion(const QString& docNo, qint64 fen);
