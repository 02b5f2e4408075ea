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

TRaw& TRaw::Texts(std::initializer_list<const std::string*> texts)
{
    int i = 0;
    for (const std::string* t : texts)
        sqlite3_bind_text(stmt, ++i, t->c_str(), int(t->size()), SQLITE_STATIC);
    return *this;
}

const char* const kRawWalkColumns = "id,gl_flag,gl_sl,gl_zje,gl_dj,gl_sqsl,gl_sqje,gl_kc,gl_pjjj,gl_kczje,"
                                    "gl_flag='qc' and gl_note='数据结算结转',gl_bz='修改均价'";

TWalkRow RawWalkRow(sqlite3_stmt* h, int c)
{
    TWalkRow row;
    row.id = sqlite3_column_int64(h, c);
    row.kind = LedgerKindOf(reinterpret_cast<const char*>(sqlite3_column_text(h, c + 1)), sqlite3_column_bytes(h, c + 1));
    row.sl = sqlite3_column_double(h, c + 2);
    row.zje = sqlite3_column_double(h, c + 3);
    row.dj = sqlite3_column_double(h, c + 4);
    for (int f = 0; f < FigureCount; ++f)
        row.stored[f] = sqlite3_column_double(h, c + 5 + f);
    row.carryForward = sqlite3_column_int(h, c + 5 + FigureCount) != 0;
    row.revalued = sqlite3_column_int(h, c + 6 + FigureCount) != 0;
    row.carriesAverage = sqlite3_column_type(h, c + 5 + Pjjj) != SQLITE_NULL;
    return row;
}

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
    sqlite3_reset(opening);
    return state;
}
