#pragma once
#include "datalayer/postings/LedgerRows.h"
#include "datalayer/postings/StockWalk.h"
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

// What the raw-loop twins of the benches share: statements prepared once on
// the books' handle and stepped by hand through the sqlite3 C API, with the
// walk's own arithmetic, so that a ratio shows what the data layer adds.

sqlite3* RawDb();
void RawExec(const char* sql);

class TRaw {
public:
    explicit TRaw(const char* sql);
    explicit TRaw(const std::string& sql) : TRaw(sql.c_str()) {}
    ~TRaw();
    TRaw(const TRaw&) = delete;
    TRaw& operator=(const TRaw&) = delete;
    // Binds the texts from parameter 1 on.
    TRaw& Texts(std::initializer_list<const std::string*> texts);
    // Binds texts (kept by the caller until the step), numbers (null when empty) and ids from parameter 1 on.
    template <typename... T>
    TRaw& Bind(const T&... values)
    {
        int i = 0;
        (BindOne(++i, values), ...);
        return *this;
    }
    bool Step() { return sqlite3_step(stmt) == SQLITE_ROW; }
    void Reset() { sqlite3_reset(stmt); }
    sqlite3_stmt* stmt = nullptr;

private:
    void BindOne(int i, const std::string& text);
    void BindOne(int i, double number) { sqlite3_bind_double(stmt, i, number); }
    void BindOne(int i, sqlite3_int64 id) { sqlite3_bind_int64(stmt, i, id); }
    void BindOne(int i, std::optional<double> number)
    {
        number ? sqlite3_bind_double(stmt, i, *number) : sqlite3_bind_null(stmt, i);
    }
};

// The walk's columns and their reading are the data layer's (kWalkColumns,
// ReadWalkRow on the statement's handle): the twins differ only in how they step.
extern const char* const kRawFigureUpdate;
void RawWriteChanged(sqlite3_stmt* update, const std::vector<TWalkRow>& rows);
// g_pjjj of a goods through "select g_pjjj from jxc_goods where g_sn=?".
double RawGoodsAverage(sqlite3_stmt* goods, const std::string& goodsSn);
// The walk's state before a pair's rows (read from the bound `opening`, which is
// reset here): the opening row's figures, or for a pair that opens with these
// rows the first row's carried average, else the goods' average.
TWalkState RawOpeningState(sqlite3_stmt* opening, const std::vector<TWalkRow>& rows, sqlite3_stmt* goods,
                           const std::string& goodsSn, bool& opensPair);
