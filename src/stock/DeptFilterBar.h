#pragma once
#include "DeptQueries.h"
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <functional>

class TDateRangeBar;

// The filters of the department windows' own tabs: the period, the
// department ("所有部门": all) and the key, tKey4.
class TDeptFilterBar : public QWidget {
public:
    TDeptFilterBar(const QString& dateCaption, std::function<void()> search);

    // This month, all departments, no key.
    void Reset();
    TDeptFilter Filter() const;

    TDateRangeBar* dates;
    QComboBox* comDept4;
    QLineEdit* tKey4;
};
