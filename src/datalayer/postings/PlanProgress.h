#pragma once
#include <QString>
#include <QStringList>

// A production plan's progress is what the approved assemblies carrying its
// order number made: per planned product jg_scsl = min(jg_sl, Σ made) and per
// plan material pl_jgzsl = min(pl_zsl, Σ pl_sl × made), each assembly line's
// share held to the quantity decimals as its material line was. Recomputed,
// never added to, so approving, withdrawing and approving again cannot drift.

// Recomputes every plan whose order number is one of these (empty ones are
// skipped). Runs inside the caller's transaction.
void RecalcPlanProgress(const QStringList& orderNos);
// The order numbers the product lines of an assembly carry.
QStringList AssemblyOrderNos(const QString& docNo);
