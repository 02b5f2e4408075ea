#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The query plans of the statements run() steps on the books' connection
// that name `table`, one "<statement>: <step>|<step>…" each.
QStringList StatementPlans(const QString& table, const std::function<void()>& run);
