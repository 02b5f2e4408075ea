/*
 * Wraps the sqlite3 C API for hand-stepped loops on the data module's own connection, so these
 * statements take part in whatever transaction is open there. A failed prepare or exec stops the
 * program. The helpers at the end read a pair's opening figures and write back the rows a walk
 * changed.
 */
#include "RawLoops.h"
#include "datalayer/sql/DataModule.h"
#include <QtGlobal>

sqlite3* RawDb() { return F_DataModule->ADOConn.Handle(); }

void RawExec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(RawDb(), sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("%s", error);
}

TRaw::TRaw(const char* sql)
{
    if (sqlite3_prepare_v2(RawDb(), sql, -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(RawDb()));
}

TRaw::~TRaw() { sqlite3_finalize(stmt); }

// Binds by pointer without copying: each string must stay alive and unchanged until the statement
// has been stepped.
TRaw& TRaw::Texts(std::initializer_list<const std::string*> texts)
{
    int i = 0;
    for (const std::string* t : texts)
        sqlite3_bind_text(stmt, ++i, t->c_str(), int(t->size()), SQLITE_STATIC);
    return *this;
}

void TRaw::BindOne(int i, const std::string& text)
{
    sqlite3_bind_text(stmt, i, text.c_str(), int(text.size()), SQLITE_STATIC);
}

// The five figures stand in the order of the indexes into TWalkRow::fresh, since RawWriteChanged
// binds them by index; the id comes last.
const char* const kRawFigureUpdate = "update jxc_goodslist set gl_sqsl=?,gl_sqje=?,gl_kc=?,gl_pjjj=?,gl_kczje=? where id=?";

void RawWriteChanged(sqlite3_stmt* update, const std::vector<TWalkRow>& rows)
{
    for (const TWalkRow& row : rows) {
        if (!row.Changed())
            continue;
        for (int f = 0; f < FigureCount; ++f)
            sqlite3_bind_double(update, f + 1, row.fresh[f]);
        sqlite3_bind_int64(update, FigureCount + 1, row.id);
        sqlite3_step(update);
        sqlite3_reset(update);
    }
}

double RawGoodsAverage(sqlite3_stmt* goods, const std::string& goodsSn)
{
    // SQLite takes its own copy here, so the binding stays valid after goodsSn is gone.
    sqlite3_bind_text(goods, 1, goodsSn.c_str(), int(goodsSn.size()), SQLITE_TRANSIENT);
    const double avg = sqlite3_step(goods) == SQLITE_ROW ? sqlite3_column_double(goods, 0) : 0;
    sqlite3_reset(goods);
    return avg;
}

TWalkState RawOpeningState(sqlite3_stmt* opening, const std::vector<TWalkRow>& rows, sqlite3_stmt* goods,
                           const std::string& goodsSn, bool& opensPair)
{
    TWalkState state;
    opensPair = sqlite3_step(opening) != SQLITE_ROW;
    if (!opensPair) {
        state.qty = sqlite3_column_double(opening, 0);
        state.avg = sqlite3_column_double(opening, 1);
        state.value = sqlite3_column_double(opening, 2);
    } else {
        state.avg = !rows.empty() && rows.front().carriesAverage ? rows.front().stored[Pjjj]
                                                                 : RawGoodsAverage(goods, goodsSn);
    }
    // The figures must be read before this reset, which ends access to the row.
    sqlite3_reset(opening);
    return state;
}
