/*
 * Holds one program-wide reporter that scopes swap in and put back, so nested scopes must end in
 * reverse order.
 */
#include "WorkProgress.h"
#include <algorithm>
#include <utility>

namespace {

TWorkReporter& Reporter()
{
    static TWorkReporter reporter;
    return reporter;
}

} // namespace

TWorkProgressScope::TWorkProgressScope(TWorkReporter reporter) : previous(std::exchange(Reporter(), std::move(reporter))) {}

TWorkProgressScope::~TWorkProgressScope() { Reporter() = std::move(previous); }

void ReportWorkProgress(qint64 done, qint64 total, int from, int to)
{
    if (!Reporter() || total <= 0)
        return;
    // With 50 of 200 done, from 100 to 500: 100 + 400 * 50 / 200 = 200.
    if (!Reporter()(from + int((to - from) * std::min(done, total) / total)))
        throw EWorkCancelled();
}
