#pragma once
#include <QString>

// Registers the payment windows by class name with their instance variables.
void RegisterPaymentForms();

// Whether the sales window offers its payment button (F6): the payment switch
// is on and the merchant id and key are both set.
bool PaymentCollectionOffered();

// The sales window's payment: opens the payment window for the sale `docNo`
// whose paid field holds `paidText`, and returns what the paid field takes
// afterwards: the amount the gateway confirmed, else `paidText` unchanged.
// Paying does not save the sale. The hand-over slots (PayDocNo, ReturnText,
// DocKind "spxs") are set for the call and read empty after it.
QString CollectSalePayment(const QString& docNo, const QString& paidText);
