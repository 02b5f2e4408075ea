#pragma once
#include "kit/GridColumn.h"
#include <QStringList>

// The employee columns the list and the picker share; the list also shows the
// commission rate and the disabled flag.
inline QList<TGridColumn> EmployeeColumns(bool list)
{
    QList<TGridColumn> columns{{.field = QStringLiteral("u_name"), .caption = QStringLiteral("员工姓名"), .width = 100,
                                .footer = TFooterKind::Count, .footerText = QStringLiteral("合计人数：")},
                               {.field = QStringLiteral("u_duty"), .caption = QStringLiteral("所任职务"), .width = 90}};
    if (list)
        columns.append({.field = QStringLiteral("u_tc"), .caption = QStringLiteral("提成比例"), .width = 80,
                        .displayFormat = QStringLiteral("0.00%;-0.00%")});
    columns.append({.field = QStringLiteral("u_tele"), .caption = QStringLiteral("联系电话"), .width = 110});
    columns.append({.field = QStringLiteral("u_address"), .caption = QStringLiteral("联系地址"), .width = 180});
    if (list)
        columns.append({.field = QStringLiteral("u_jy"), .caption = QStringLiteral("禁用"), .width = 45});
    columns.append({.field = QStringLiteral("u_note"), .caption = QStringLiteral("备注"), .width = 150});
    return columns;
}

// The columns the quick searches of the list and the picker look in.
inline QStringList EmployeeSearchFields()
{
    return {QStringLiteral("u_name"), QStringLiteral("u_jm"), QStringLiteral("u_duty"), QStringLiteral("u_tele"),
            QStringLiteral("u_address")};
}
