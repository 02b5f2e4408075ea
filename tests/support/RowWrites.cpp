/*
 * Hooks SQLite's update callback for the length of run() and counts its calls by table and rowid.
 */
#include "RowWrites.h"
#include "datalayer/sql/DataModule.h"
#include <sqlite3.h>
#include <algorithm>

TRowWrites::TRowWrites(const std::function<void()>& run)
{
    sqlite3* db = F_DataModule->ADOConn.Handle();
    sqlite3_update_hook(db, Note, this);
    try {
        run();
    } catch (...) {
        // The hook holds `this`, which is gone once the constructor throws, so it is removed
        // before the exception goes on.
        sqlite3_update_hook(db, nullptr, nullptr);
        throw;
    }
    sqlite3_update_hook(db, nullptr, nullptr);
}

void TRowWrites::Note(void* self, int, const char*, const char* table, long long rowid)
{
    ++static_cast<TRowWrites*>(self)->writes[QString::fromUtf8(table)][rowid];
}

int TRowWrites::MostOfOneRow(const QString& table) const
{
    const QHash<long long, int> rows = writes.value(table);
    return rows.isEmpty() ? 0 : *std::max_element(rows.cbegin(), rows.cend());
}
