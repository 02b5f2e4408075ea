#pragma once
#include <QString>

// Two raw twins of the approval of a pending stock count, each one transaction
// of statements prepared once and stepped through the sqlite3 C API, with the
// walk's own arithmetic. What they leave in the books is what the approval
// leaves.

// Every statement the data layer runs for the count, in its order: a ratio to
// it shows what the C++ layers add.
void ReplayCountApproval(const QString& docNo);

// Only the rows and figures the approval must write, by the shortest loop: the
// header approved with its totals; per line its book figures, its ledger row
// written once with its running figures, its stock row and its goods' total and
// average; the log row. The tests the write path makes inside the transaction
// stay (the header still pending, the period open, nothing of the counted goods
// after the count's day), each one statement. A ratio to it shows what the
// approval does beyond its rows. For counts of goods each counted once, with
// no row of a counted pair dated after the count (as the bench's counts of
// today): it stops the program otherwise.
void WriteCountRowsOnly(const QString& docNo);
