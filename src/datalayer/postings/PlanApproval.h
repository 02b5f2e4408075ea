#pragma once
#include <QString>

// A production plan (生产计划单, PL) moves no stock: approving it only marks it
// approved and sets its progress from the approved assemblies carrying its
// order number; withdrawing only marks it pending again. Neither writes a log
// row. Each is one transaction whose checks run inside it.

// Approves the pending plan (approver, today, id2 = id on its product lines,
// progress recomputed). Empty when approved, else why not; nothing written.
QString ApprovePlan(const QString& number);
// The approval withdrawn, progress kept; false when the plan is not approved.
bool WithdrawPlan(const QString& number);
