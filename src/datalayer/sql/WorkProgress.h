#pragma once
#include "DbError.h"
#include <QtGlobal>
#include <functional>

// How far long work below the windows has come (reading a workbook for an
// import): the window running it installs a reporter for the time of the
// work, the work reports in thousandths. The reporter answers false once the
// operator cancelled; the work then throws EWorkCancelled. Without a reporter
// reports go nowhere.
using TWorkReporter = std::function<bool(int permille)>;

class EWorkCancelled : public EDbError {
public:
    EWorkCancelled() : EDbError(QStringLiteral("操作已取消。")) {}
};

class TWorkProgressScope {
public:
    explicit TWorkProgressScope(TWorkReporter reporter);
    ~TWorkProgressScope();
    TWorkProgressScope(const TWorkProgressScope&) = delete;
    TWorkProgressScope& operator=(const TWorkProgressScope&) = delete;

private:
    TWorkReporter previous;
};

// Reports done of total within the thousandths [from, to) of the whole work;
// throws EWorkCancelled when the operator cancelled.
void ReportWorkProgress(qint64 done, qint64 total, int from = 0, int to = 1000);
