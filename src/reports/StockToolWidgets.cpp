#include "StockToolWidgets.h"
#include "kit/DateRangeBar.h"
#include <QLabel>
#include <QVBoxLayout>

QGroupBox* ExplanationBox(const QString& caption, const QStringList& points)
{
    auto* box = new QGroupBox(caption);
    auto* column = new QVBoxLayout(box);
    column->addWidget(new QLabel(QStringLiteral("说明：")));
    for (int i = 0; i < points.size(); ++i) {
        auto* point = new QLabel(QString::number(i + 1) + QStringLiteral("、") + points[i]);
        point->setWordWrap(true);
        column->addWidget(point);
    }
    return box;
}

QDate StartOfPreviousMonth()
{
    const QDate month = TDateRangeBar::Today().addMonths(-1);
    return QDate(month.year(), month.month(), 1);
}
