#pragma once
#include "Query.h"
#include <QString>
#include <vector>

// The detailed searches of the master-data lists, as a filter on the rows the
// list has read: each term is a column and a text looked for in it (LIKE
// '%text%', case-insensitive). The customer and supplier searches need every
// term, the employee search any one.
struct TSearchTerm {
    QString field;
    QString text;
};
enum class TTermMatch { All, Any };

// Terms with an empty text are left out. Returns an empty filter (every row)
// when no term is left.
TQuery::TFilter TermsFilter(const TQuery& query, const std::vector<TSearchTerm>& terms, TTermMatch match);
