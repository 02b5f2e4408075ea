#pragma once
#include <QString>

// The book-keeping of department issue and return lines that their approval
// does inside its transaction (jxc_bmlysp: ly_flag 1 issue, -1 return; a
// return line's id2 is the issue line it returns). An issue line is
// outstanding by ly_sl - ly_hhsl - ly_qxsl.

// An issue approved (again): each line links to itself, nothing is written
// off, and it has had back what the approved returns pointing at it returned
// (0 on a first approval). Refused, with nothing written, when that is more
// than the line issues (books from before a withdrawal refused that).
QString PrepareIssueLines(const QString& docNo);

// A return approved: every issue line it returns must be a line of an
// approved issue of that goods whose outstanding quantity covers what the
// return brings back of it; then each such line has that much more back.
// Empty when booked, else the refusal naming the goods and the issue, with
// nothing written.
QString BookReturnedQuantities(const QString& docNo);

// What is still outstanding on an issue line (0 for no such line).
double OutstandingQty(qint64 issueLineId);
