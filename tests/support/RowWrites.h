#pragma once
#include <QHash>
#include <QString>
#include <functional>

// The rows run() inserts, updates or deletes on the books' connection, by
// table: how many times each row was written.
class TRowWrites {
public:
    explicit TRowWrites(const std::function<void()>& run);
    // The most writes any one row of the table took; 0 when none was written.
    int MostOfOneRow(const QString& table) const;

private:
    static void Note(void* self, int, const char*, const char* table, long long rowid);
    QHash<QString, QHash<long long, int>> writes;
};
