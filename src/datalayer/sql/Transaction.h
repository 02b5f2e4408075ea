#pragma once
#include <QString>

class TConnection;

// All-or-nothing scope on a connection: the outermost guard runs BEGIN IMMEDIATE,
// nested guards become savepoints. Leaving the scope without Commit() (an
// exception, an early return) rolls back everything the scope wrote.
class TTransaction {
public:
    explicit TTransaction(TConnection& conn);
    TTransaction(); // on the current account set (ADOConn)
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    void Commit();

private:
    TConnection& conn;
    int level;
    bool done = false;
};
