#pragma once
#include "documents/DocumentKind.h"

class TDocumentWindow;
class TReport;

const TDocumentParty& CustomerParty();
const TDocumentKind& SalesKind();
// The cost a sales or sales return line carries: the goods' cost in the warehouse on the date.
double SaleCostPrice(const QString& goodsSn, const QString& warehouseSn, const QString& date);

// The price a goods is sold to the customer at (price levels, last price, preset price).
double SalePrice(const QString& customerSn, const QString& goodsSn);

// The prepayment test of a sale on account (settlement 1, cs_cs001 on): when
// the customer's prepayment does not cover `owed`, the question whether to go
// on (else empty); PrepaymentCovers asks it.
QString PrepaymentQuestion(const QString& customerSn, double owed);
bool PrepaymentCovers(const QString& customerSn, double owed);

// Issues the components of `count` kits of `kitSn` as sales lines of the
// operator under the number (renumbered when another operator holds it), in
// one transaction. Returns the number in force.
QString IssueKit(const QString& number, const QString& date, const QString& warehouseSn, const QString& kitSn,
                 double count);

// The kit issue's stock test: the first component short in the warehouse
// (or without a stock row there), empty when none.
QString FirstShortComponent(const QString& kitSn, const QString& warehouseSn, double count);

// The print variables of the sale or sales return being entered: company,
// customer, and the customer's balance before and after the document.
void FillCustomerOpenVariables(TDocumentWindow& window, TReport& report);
