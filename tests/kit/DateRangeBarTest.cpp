/*
 * Checks the preset date ranges and the bar whose menu applies them. PresetRange takes the current
 * day as an argument, while the bar asks a replaceable source for it, which the test fixes before
 * it builds the bar. A menu item sets both dates and then calls the search callback once; SetRange
 * sets the dates alone.
 */
#include "kit/DateEdit.h"
#include "kit/DateRangeBar.h"
#include <QAction>
#include <QLatin1String>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QDate D(const char* text) { return QDate::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd")); }

TEST(DateRangeBarTest, PresetsOnAFixedDay)
{
    const QDate today = D("2021-03-10");
    // Both ends belong to the range, and LastSevenDays goes back seven days from today, so it
    // spans eight dates. LastMonth runs from the first of the previous month up to today, while
    // PreviousMonth stops at that month's last day.
    const struct {
        TDatePreset preset;
        const char* from;
        const char* to;
    } cases[] = {
        {TDatePreset::Today, "2021-03-10", "2021-03-10"},
        {TDatePreset::Yesterday, "2021-03-09", "2021-03-09"},
        {TDatePreset::DayBefore, "2021-03-08", "2021-03-08"},
        {TDatePreset::LastSevenDays, "2021-03-03", "2021-03-10"},
        {TDatePreset::LastMonth, "2021-02-01", "2021-03-10"},
        {TDatePreset::ThisMonth, "2021-03-01", "2021-03-10"},
        {TDatePreset::PreviousMonth, "2021-02-01", "2021-02-28"},
        {TDatePreset::AllTime, "2000-01-01", "9999-12-31"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PresetRange(c.preset, today), (TDateRange{D(c.from), D(c.to)})) << c.from << ".." << c.to;
    // Across a year's turn.
    EXPECT_EQ(PresetRange(TDatePreset::PreviousMonth, D("2021-01-15")), (TDateRange{D("2020-12-01"), D("2020-12-31")}));
}

TEST(DateRangeBarTest, MenuItemsSetBothDatesThenSearch)
{
    TDateRangeBar::SetTodaySource([] { return D("2021-03-10"); });
    TDateRangeBar bar(QStringLiteral("查询时间："));
    int searches = 0;
    bar.SetSearch([&searches] { ++searches; });
    QStringList captions;
    for (QAction* a : bar.PopupMenu_Date->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, QStringList({"今天(&T)", "昨天(&U)", "前天(&V)", "-", "最近七天(&W)", "最近一月(&X)", "-",
                                     "本月(&Y)", "上月(&Z)", "所有时间(&A)"}));
    bar.PopupMenu_Date->findChild<QAction*>(QStringLiteral("btnZ1"))->trigger();
    EXPECT_EQ(bar.tdate1->Text(), QStringLiteral("2021-02-01"));
    EXPECT_EQ(bar.tdate2->Text(), QStringLiteral("2021-02-28"));
    EXPECT_EQ(searches, 1);
    bar.SetRange(ThisMonthRange(TDateRangeBar::Today())); // the windows' own reset does not search
    EXPECT_EQ(bar.Range(), (TDateRange{D("2021-03-01"), D("2021-03-10")}));
    EXPECT_EQ(searches, 1);
    // The source is static and shared by all bars, so the fixed day is taken out again before
    // other tests run.
    TDateRangeBar::SetTodaySource({});
}

} // namespace
