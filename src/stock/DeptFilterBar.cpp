/*
 * Collects period, department and key for the department tabs and hands them over as one
 * TDeptFilter. The department list is filled in Reset, so that has to run before a department can
 * be chosen. The caller's search runs from the date bar and from Enter in the key field.
 */
#include "DeptFilterBar.h"
#include "datalayer/rules/Rights.h"
#include "kit/DateRangeBar.h"
#include "kit/KeyedCombo.h"
#include "kit/TextGuard.h"
#include <QHBoxLayout>
#include <QLabel>

TDeptFilterBar::TDeptFilterBar(const QString& dateCaption, std::function<void()> search)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    dates = new TDateRangeBar(dateCaption);
    dates->SetSearch(search);
    comDept4 = new QComboBox;
    comDept4->setObjectName(QStringLiteral("comDept4"));
    tKey4 = new QLineEdit;
    tKey4->setObjectName(QStringLiteral("tKey4"));
    GuardText(tKey4);
    row->addWidget(dates);
    row->addWidget(new QLabel(QStringLiteral("部门：")));
    row->addWidget(comDept4);
    row->addWidget(new QLabel(QStringLiteral("单据编号信息：")));
    row->addWidget(tKey4, 1);
    connect(tKey4, &QLineEdit::returnPressed, this, [search] { search(); });
}

void TDeptFilterBar::Reset()
{
    dates->SetRange(ThisMonthRange(TDateRangeBar::Today()));
    // Read again at each reset, so the list follows the department table. Entry 0 is the one for
    // all departments.
    FillKeyedCombo(comDept4, QStringLiteral("jxc_dept"), QStringLiteral("de_name"), QStringLiteral("所有部门"),
                   QStringLiteral("id"), QStringLiteral("de_sn"));
    comDept4->setCurrentIndex(0);
    tKey4->clear();
}

TDeptFilter TDeptFilterBar::Filter() const
{
    const TDateRange r = dates->Range();
    // The end carries the last second of its day, so entries with a time on that day still fall in
    // the period. Index 0, and -1 for an unfilled list, give an empty department key, meaning all.
    return {r.from.toString(QStringLiteral("yyyy-MM-dd")), r.to.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"),
            SafeSqlText(tKey4->text().trimmed()),
            comDept4->currentIndex() > 0 ? GetCxComboKey(comDept4, comDept4->currentIndex()) : QString()};
}
