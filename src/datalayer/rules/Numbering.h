#pragma once
#include <QString>

// Codes drawn from the data already stored. Master codes are six-digit text
// (largest + 1, first "100001"); document numbers are a two-letter prefix,
// the date as yymmdd and a serial from 10001 to 99999. Where a number space is
// used up (serial 99999, class codes 9999 or xxx999, goods codes of a class)
// the functions raise EDbError with a message for the operator instead of
// handing out a malformed or duplicate code.

// Next master code of a column of the account set ("100001" for an empty table).
QString GetNextSn(const QString& table, const QString& column);
// The same on the catalogue (account-set codes).
QString GetNextCatalogSn(const QString& table, const QString& column);

// A new document number dated today / dated by a "yyyy-MM-dd" text (a longer
// text is read by its date part). YS, YF, SK and FK also see jxc_ysyfk_dj; XS
// also sees the numbers a payment was taken under (jxc_wxfk), saved or not.
QString GetNewDocNo(const QString& table, const QString& column, const QString& prefix);
QString GetNewDocNoForDate(const QString& table, const QString& column, const QString& prefix, const QString& date);

// True when rows of another operator, or of another seat of this one, hold the
// number; this seat's own rows never make it taken.
bool IsDocNoTakenByOthers(const QString& table, const QString& column, const QString& number);
// Whether the number is one of the prefix drawn for that date ("yyyy-MM-dd").
bool IsDocNoOfDate(const QString& number, const QString& prefix, const QString& date);

// Next goods code under a class number: 8 digits beginning with the prefix.
QString GetNextGoodsSn(const QString& classPrefix);
// Class code of the jxc_goodsclass row with this gc_key, already inserted
// under its parent: 4 digits at the top, the parent's code + 3 digits below.
QString GetNextClassSn(const QString& key);

// Before approval of a CJ, CT, XS or XT document: makes number unique among
// the pending documents, renumbering other operators' drafts (header and lines).
void ResolveDraftDocNo(const QString& number, const QString& prefix);
