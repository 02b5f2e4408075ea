/*
 * Records how SQLite would carry out the statements a callback runs on the data module's
 * connection. StatementPlans installs Explain as the trace callback, and Explain adds to a TPlans
 * on StatementPlans' stack. The trace must therefore come off before that function is left, on a
 * throw too.
 */
#include "StatementPlans.h"
#include "datalayer/sql/DataModule.h"
#include <sqlite3.h>
#include <algorithm>

namespace {

struct TPlans {
    QStringList tables;
    QStringList plans;
};

int Explain(unsigned, void* context, void* statement, void*)
{
    auto* plans = static_cast<TPlans*>(context);
    // The expanded text has the bound values written in, so it can be prepared again by itself;
    // the string is the caller's to free.
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    const QString text = QString::fromUtf8(sql);
    sqlite3_free(sql);
    const bool named = std::any_of(plans->tables.begin(), plans->tables.end(),
                                   [&](const QString& table) { return text.contains(table); });
    if (!named || text.startsWith(QLatin1String("explain")) || text.startsWith(QLatin1String("drop"))
        || text.startsWith(QLatin1String("create")))
        return 0;
    sqlite3_stmt* plan = nullptr;
    QStringList steps;
    sqlite3_prepare_v2(F_DataModule->ADOConn.Handle(), ("explain query plan " + text).toUtf8().constData(), -1, &plan,
                       nullptr);
    // Column 3 of an explain query plan row is its readable detail.
    while (sqlite3_step(plan) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    plans->plans << text + QStringLiteral(": ") + steps.join(QLatin1Char('|'));
    return 0;
}

} // namespace

QStringList StatementPlans(const QStringList& tables, const std::function<void()>& run)
{
    TPlans plans{tables, {}};
    sqlite3* db = F_DataModule->ADOConn.Handle();
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, Explain, &plans);
    try {
        run();
    } catch (...) {
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        throw;
    }
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    return plans.plans;
}
