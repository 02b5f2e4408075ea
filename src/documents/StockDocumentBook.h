#pragma once
#include "DocumentKind.h"
#include <QString>
#include <functional>
#include <QVariant>
#include <utility>
#include <vector>

// The book-keeping the stock document windows (transfers, counts, losses,
// issues) share, without widgets. Numbering, line moves and deletes are those
// of DocumentBook; these add what differs for documents without a party.

// Header or line columns with their values.
using TColumnValues = std::vector<std::pair<QString, QVariant>>;
// One row of the table with these columns and values.
void InsertRow(const QString& table, const TColumnValues& values);
// "a=?,b=?" of the columns, their values appended to params.
QString Assignments(const TColumnValues& columns, QVariantList& params);

// A scanned goods: one more on the operator's newest line of it (the amount
// recomputed from `amountPrice`, the line's price column or another of its
// columns), or a new line of quantity 1 carrying `price`, the amount and the
// `extra` columns. A new line keeps the number the operator's own
// (KeepNumberOwn, moving the operator's lines). Returns the number in force.
// One transaction.
QString AddScannedStockGoods(const TDocumentKind& kind, const QString& number, const QString& date,
                             const QString& goodsSn, double price, const QString& amountPriceColumn,
                             double amountPrice, const TColumnValues& extra);

// Writes the pending header of a stock document: a number another header or
// another operator's lines already hold is replaced (the operator's lines
// move with it), then the header with status 0, the operator, the date,
// handler and note, and the kind's own columns. One transaction; returns the
// number saved under.
struct TStockDraft {
    QString number;
    QString date;
    QString handlerSn;
    QString note;
    TColumnValues columns; // {"ck_out", ...}
    // A refusal of the number in force, asked inside the transaction before
    // anything is written; none when empty.
    std::function<QString(const QString& number)> check;
};
QString SaveStockDraft(const TDocumentKind& kind, const TStockDraft& draft);
// The same, telling the check's refusal (nothing written, number empty).
struct TStockSaved {
    QString number;
    QString refusal;
};
TStockSaved SaveCheckedStockDraft(const TDocumentKind& kind, const TStockDraft& draft);

// The operator's staged rows (jxc_tempspxf) become lines of the number in
// staging order ({line column, staging column or expression}); the staging is
// emptied. The number is kept the operator's own first. One transaction;
// returns the number in force.
using TStagedColumns = std::vector<std::pair<QString, QString>>;
QString MoveStagedStockLines(const TDocumentKind& kind, const QString& number, const QString& date,
                             const TStagedColumns& columns);
// The same into a pending document (the lines of any operator): only while
// it is still pending; false, with nothing written and the staging kept,
// when it no longer is.
bool MoveStagedIntoPending(const TDocumentKind& kind, const QString& number, const TStagedColumns& columns);

// One staged row of the operator (jxc_tempspxf) with the given columns.
void StageRow(const TColumnValues& columns);
// Changes one of the operator's staged rows.
void UpdateStagedRow(qint64 id, const TColumnValues& columns);

// Changes one line of a pending document, which the operator then owns
// (a_name), only while the document is still pending. One transaction;
// false, nothing written, when it no longer is.
bool UpdatePendingLine(const TDocumentKind& kind, const QString& number, qint64 lineId, const TColumnValues& columns);
// The pending header's total column after its lines changed: the sum of
// every line's amount times the kind's amountSign. Nothing without a column.
void UpdatePendingTotal(const TDocumentKind& kind, const QString& totalColumn, const QString& number);

// Changes one of the operator's own lines of the document being entered.
void UpdateOwnLine(const TDocumentKind& kind, qint64 lineId, const TColumnValues& columns);

// The stock documents whose pending date the date change dialog moves, by
// the prefix of their number.
struct TRedateKind {
    QString prefix; // "DB"
    QString lines;  // "jxc_dbsp"
    QString header; // "jxc_kcdbd"
    QString date;   // "db_dbrq"
    QString status; // "db_status"
};
// The kind of a number's prefix; null when the number is of no such kind.
const TRedateKind* RedateKindOf(const QString& number);
// The number proposed for a new date: the next free one of the line table or
// the header table, whichever is higher.
QString ProposeRedatedNumber(const TRedateKind& kind, const QString& date);
// Moves a pending document to the date: a document keeping its date keeps its
// number, one moved to another date takes the number NumberForNewDate gives
// for the proposal; the header and every operator's lines follow. One
// transaction; returns the number in force, empty (nothing written) when the
// document is no longer pending.
QString RedatePendingDocument(const TRedateKind& kind, const QString& number, const QString& proposed,
                              const QString& date);
