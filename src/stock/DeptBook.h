#pragma once
#include <QString>

// The book-keeping of department issues and returns beyond the stock
// document framework's, each one transaction. An issue line is outstanding
// by ly_sl - ly_hhsl - ly_qxsl.

// 整单退回: the operator's own lines of the return `number` are replaced by
// one line per outstanding line of the approved issue, for what is
// outstanding, at the issue price, pointing at the issue line. The number is
// kept the operator's own first. `found` false (nothing written) when the
// issue is not approved or has nothing outstanding.
struct TWholeReturn {
    bool found = false;
    QString number; // in force
    QString warehouseSn, departmentSn, handlerSn;
};
TWholeReturn ReturnWholeIssue(const QString& issueNo, const QString& number, const QString& date);

// 取消退回: what is outstanding on the approved issue's lines is written off
// as consumed (ly_qxsl); nothing else changes.
void WriteOffIssue(const QString& issueNo);

// 材料套料领用: the first component (by the bill's order) of `qty` kits
// that the warehouse lacks: short in its stock row, or, when none is short,
// without a stock row there. Empty when none.
QString ShortKitComponent(const QString& kitSn, double qty, const QString& warehouseSn);
// The components of `qty` kits become the operator's lines of the issue at
// the warehouse's cost, and those without a stock row there at the goods'
// average cost. Returns the number in force (kept the operator's own).
QString AddKitComponents(const QString& number, const QString& date, const QString& kitSn, double qty,
                         const QString& warehouseSn);
