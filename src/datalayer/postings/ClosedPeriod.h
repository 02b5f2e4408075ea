#pragma once
#include <QString>

// A closed period stays closed: no document dated on or before the last
// closing day is saved, approved, withdrawn, redated or imported, since its
// history was folded into the carry-forward rows. The last closing day, empty
// when the books were never closed.
QString LastClosingDay();
// The refusal naming the last closing day when the date (a date-time text is
// read by its day) lies on or before it; empty when the date is open. Ask it
// inside the transaction that writes.
QString ClosedPeriodRefusal(const QString& date);
// The same refusal thrown (EDbError), for writes whose answer has no room for
// one; the caller's transaction then writes nothing.
void RefuseClosedPeriod(const QString& date);
