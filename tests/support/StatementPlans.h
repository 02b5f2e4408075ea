#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The query plans of the statements run() steps on the books' connection
// that name one of `tables`, one "<statement>: <step>|<step>…" each. Statements
// that make or drop a table or index have no plan to speak of and are left out.
QStringList StatementPlans(const QStringList& tables, const std::function<void()>& run);
