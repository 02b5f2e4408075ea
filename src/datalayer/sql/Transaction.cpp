#include "Transaction.h"
#include "Connection.h"
#include "DataModule.h"

namespace {
QString SavepointName(int level) { return QStringLiteral("sp%1").arg(level); }
}

TTransaction::TTransaction(TConnection& c) : conn(c), level(c.depth)
{
    if (level > 0) {
        conn.ExecControl(QStringLiteral("savepoint ") + SavepointName(level));
        ++conn.depth;
        return;
    }
    conn.ExecControl(QStringLiteral("begin immediate"));
    // Checked under the write lock, so that no write of this transaction
    // goes to a file that is no longer the set.
    try {
        conn.CheckFileIdentity();
        ++conn.depth;
        conn.RaiseWriteCounter();
    } catch (...) {
        conn.depth = level;
        conn.ExecControl(QStringLiteral("rollback"));
        throw;
    }
}

TTransaction::TTransaction() : TTransaction(F_DataModule->ADOConn) {}

TTransaction::~TTransaction()
{
    if (done || !conn.Connected())
        return;
    try {
        if (level == 0) {
            conn.ExecControl(QStringLiteral("rollback"));
        } else {
            conn.ExecControl(QStringLiteral("rollback to ") + SavepointName(level));
            conn.ExecControl(QStringLiteral("release ") + SavepointName(level));
        }
    } catch (...) {
        // A failed rollback leaves SQLite to roll back when the connection closes.
    }
    conn.depth = level;
}

void TTransaction::Commit()
{
    if (done)
        return;
    if (level == 0)
        conn.ExecControl(QStringLiteral("commit"));
    else
        conn.ExecControl(QStringLiteral("release ") + SavepointName(level));
    done = true;
    conn.depth = level;
}
