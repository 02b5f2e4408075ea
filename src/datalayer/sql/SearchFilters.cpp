/*
 * Resolves each term's field to a column index once, so that testing a row needs no lookup by
 * name.
 */
#include "SearchFilters.h"

TQuery::TFilter TermsFilter(const TQuery& query, const std::vector<TSearchTerm>& terms, TTermMatch match)
{
    std::vector<std::pair<int, QString>> columns;
    for (const TSearchTerm& t : terms)
        if (!t.text.isEmpty())
            if (const int c = query.FieldIndex(t.field); c >= 0)
                columns.emplace_back(c, t.text);
    if (columns.empty())
        return {};
    const bool all = match == TTermMatch::All;
    return [columns, all](const TQuery& q, int row) {
        for (const auto& [c, text] : columns)
            if (q.RawText(row, c).contains(text, Qt::CaseInsensitive) != all)
                return !all;
        return all;
    };
}
