#pragma once
#include <QString>

class TQuery;

// The SQL of the department windows' own lists. Typed keys and codes are
// bound; the warehouse binding restricts by the header's warehouse. An issue
// line is outstanding by ly_sl - ly_hhsl - ly_qxsl.

struct TDeptFilter {
    QString from;          // "yyyy-MM-dd"
    QString to;            // "yyyy-MM-dd 23:59:59"
    QString key;           // number, note, goods code, name or short code
    QString departmentSn;  // empty: all
};

// 综合查询: the lines of approved issues with what came back and was written off.
void OpenIssueLines(TQuery& query, const TDeptFilter& f);
// 待退回单据查询: approved issues with something outstanding, summed over their outstanding lines.
void OpenAwaitingIssues(TQuery& query, const TDeptFilter& f);
// The outstanding lines of an issue, with 剩余数量 (dtsl).
void OpenOutstandingLines(TQuery& query, const QString& issueNo);
// The return picker's list: the outstanding lines of approved issues from
// the warehouse to the department, of goods in use (of the class when given).
void OpenReturnableLines(TQuery& query, const QString& warehouseSn, const QString& departmentSn,
                         const QString& classSn, bool byClass);
