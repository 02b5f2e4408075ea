#pragma once
#include <QString>

// The refusals of an approval that every kind of document gives alike.

// Approved and posted already, by this operator or another meanwhile.
inline QString AlreadyPosted(const QString& number)
{
    return QStringLiteral("单据") + number + QStringLiteral("已经审核记账，不能重复审核！");
}

// Gone since it was listed: deleted by another operator, or its lines moved
// to another number.
inline QString DocumentGone(const QString& number)
{
    return QStringLiteral("单据") + number + QStringLiteral("不存在，不能审核！");
}
