#pragma once
#include <QString>
#include <functional>

class TConnection;

// Runs change, statements that delete or rewrite much of a table, with the
// table's indexes set aside, and makes them again afterwards. Deleting most
// of a large table through its indexes visits each index once for every row
// that goes, at a random place; without them the rows go in table order, and
// each index is then made in one sorted pass over what stays. The change must
// not need the indexes to find its rows. Runs inside the caller's
// transaction, and no other statement of the connection may be reading while
// it does.
void WithIndexesMadeAfter(TConnection& conn, const QString& table, const std::function<void()>& change);
