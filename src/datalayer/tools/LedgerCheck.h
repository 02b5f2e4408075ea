#pragma once
#include <QStringList>

// The invariants of the books, for tests and a maintenance window: every
// goods' g_kc is the sum of its warehouses' kc_sl; every running figure is
// held at six decimals; replaying each goods and warehouse from zero
// reproduces the running quantity, average and value of every row and ends at
// the stock row's kc_sl and (cost not fixed) its kc_cbj; replaying each party's entries
// reproduces every running balance and the party's total; every approved
// purchase, sale or return has the ledger rows of its lines; no department
// issue line has more back than it issued; every assembly makes what it
// consumes, at the averages its materials and scrap leave at. One line per
// difference found; empty when the books are sound.
QStringList CheckLedgerInvariants();
