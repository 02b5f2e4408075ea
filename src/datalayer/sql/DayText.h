#pragma once
#include <QDate>
#include <QString>

// Today as the books store a day, "yyyy-MM-dd".
inline QString TodayText() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
