#pragma once
#include "datalayer/postings/ClosedPeriod.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// The period close: the history of an account set up to a closing day is
// counted into jxc_nj, its documents deleted (pending ones too), the stock
// ledger of each goods and warehouse and the receivable or payable ledger of
// each party folded into one carry-forward row dated the closing day, and the
// receivable and payable documents and the log up to that day deleted. Stock,
// costs and balances stay as they were. Dates up to the closing day are those
// whose text is at most the day followed by " 23:59:59".

// "<date>日期已经结算过了，不能重复结算！" when a close on or after the date exists, else empty.
QString PeriodCloseRefusal(const QString& closingDate);

// The pending documents dated up to the closing day, which the close deletes.
struct TPendingDocs {
    int count = 0;
    QStringList firstNumbers; // at most ten
};
TPendingDocs PendingDocsUpTo(const QString& closingDate);

// The backup a close begins with: the open account set backed up into the
// home as <set name>(数据结算)<yy_MM_dd_hh_mm_ss>.DAT (BackupFileName,
// BackUpInto), as the automatic backup makes its copies. Answers what went
// wrong, or empty; path receives the copy's full path.
QString BackupBeforeClose(const QDateTime& when, QString* path);

// The close itself, in one transaction: all of it or, on any error (which is
// thrown), none of it. runDate is the day written into nj_jsrq. progress, when
// given, hears after each of its steps how many of the total are done. The
// refusal is tested again inside the transaction, so a second operator's close
// of the same day is refused (answered, nothing written); empty when closed.
using TCloseProgress = std::function<void(int done, int total)>;
QString ClosePeriod(const QString& closingDate, const QString& runDate, const TCloseProgress& progress = {});
