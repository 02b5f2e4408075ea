#pragma once
#include "ColumnStore.h"
#include <vector>

// The rows of a read result in the order "order by" over some of its columns
// gives (each ascending or descending), worked out after reading: for large results whose sort
// inside SQLite costs more than the rest of the statement. Cells compare as
// SQLite compares them in a "collate nocase" column, as every text column of
// the schema is declared: NULL first, then numbers by value, then text byte by
// byte ignoring ASCII case, then blobs byte by byte. Rows equal in every key
// keep their order.
struct TOrderKey {
    const TColumnStore* cells;
    bool descending;
};
TLargeVector<int> OrderRows(const std::vector<TOrderKey>& keys, int rows);
