#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The header change of pending department and production documents (LY, LT,
// SC, ST, JG): date, warehouse, department, handler and note; a new date
// gives a number of that date and every line follows.

struct TIssueHeaderKind {
    QString prefix;       // "LY"
    QString header;       // "jxc_bmlyd"
    QStringList lines;    // "jxc_bmlysp"; an assembly has two line tables
    QString date, note, status;
    // A warehouse change is checked against the document's goods (it takes them out).
    bool checksWarehouse = false;
};

// The kind of a number's prefix; null for any other number.
const TIssueHeaderKind* IssueHeaderKindOf(const QString& number);
// The next free number of the date in the first line table or the header, whichever is higher.
QString ProposeIssueNumber(const TIssueHeaderKind& kind, const QString& date);
// The first goods of the document without a stock row in the warehouse; empty when none.
QString GoodsMissingFromWarehouse(const TIssueHeaderKind& kind, const QString& number, const QString& warehouseSn);

struct TIssueHeaderChange {
    QString number;   // as it stands
    QString proposed; // the number shown for the date
    QString date;
    QString warehouseSn, departmentSn, handlerSn, note;
};
// Writes the change in one transaction whose checks run inside it: still
// pending, the warehouse check of a kind that takes goods out; a proposed
// number any other document holds is replaced by the next free one of the
// date. Returns the number in force; empty, nothing written, when refused.
QString ChangeIssueHeader(const TIssueHeaderKind& kind, const TIssueHeaderChange& change);

// The windows of the prefixes refresh after a change: their pending list
// (on the number in force) and their entry tab's number.
void RegisterHeaderChangeRefresh(const QString& prefix, std::function<void(const QString& number)> refresh);
void RefreshAfterHeaderChange(const QString& number);
