/*
 * Turns a preset and a reference day into a from/to pair and puts it into two date pickers. A menu
 * pick runs ApplyPreset, which reads Today(), works out the range, writes both pickers quietly
 * through SetRange and then runs the window's search, so one pick gives one search. The source of
 * today is held once per process and shared by the bars, while the search and the whole-month
 * switch belong to each bar.
 */
#include "DateRangeBar.h"
#include "DateEdit.h"
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <QString>

namespace {

std::function<QDate()>& TodaySource()
{
    // Built on first use, so it can be set even during static initialisation. It starts empty,
    // which Today() takes as the system date.
    static std::function<QDate()> source;
    return source;
}

QDate FirstOfMonth(const QDate& day) { return QDate(day.year(), day.month(), 1); }

struct TPresetItem {
    const char* name;
    const char* caption;
    TDatePreset preset;
    bool separatorAfter;
};

const TPresetItem kItems[] = {
    {"btnT1", "今天(&T)", TDatePreset::Today, false},
    {"btnU1", "昨天(&U)", TDatePreset::Yesterday, false},
    {"btnV1", "前天(&V)", TDatePreset::DayBefore, true},
    {"btnW1", "最近七天(&W)", TDatePreset::LastSevenDays, false},
    {"btnX1", "最近一月(&X)", TDatePreset::LastMonth, true},
    {"btnY1", "本月(&Y)", TDatePreset::ThisMonth, false},
    {"btnZ1", "上月(&Z)", TDatePreset::PreviousMonth, false},
    {"btnAllTime", "所有时间(&A)", TDatePreset::AllTime, false},
};

} // namespace

TDateRange PresetRange(TDatePreset preset, const QDate& today)
{
    // Stepping back from the first of the month keeps addMonths from having to shorten the day:
    // 2024-03-31 gives 2024-02-01.
    const QDate previousMonth = FirstOfMonth(today).addMonths(-1);
    switch (preset) {
    case TDatePreset::Today: return {today, today};
    case TDatePreset::Yesterday: return {today.addDays(-1), today.addDays(-1)};
    case TDatePreset::DayBefore: return {today.addDays(-2), today.addDays(-2)};
    case TDatePreset::LastSevenDays: return {today.addDays(-7), today};
    case TDatePreset::LastMonth: return {previousMonth, today};
    case TDatePreset::ThisMonth: return ThisMonthRange(today);
    // The day before this month's first is the previous month's last, whatever its length:
    // 2024-03-15 gives 2024-02-01 .. 2024-02-29.
    case TDatePreset::PreviousMonth: return {previousMonth, FirstOfMonth(today).addDays(-1)};
    case TDatePreset::AllTime: return {QDate(2000, 1, 1), QDate(9999, 12, 31)};
    }
    return {today, today};
}

TDateRange ThisMonthRange(const QDate& today) { return {FirstOfMonth(today), today}; }

TDateRange WholeMonthRange(const QDate& today)
{
    // One month on from the first and one day back needs no table of month lengths: 2024-02-10
    // ends on 2024-02-29.
    return {FirstOfMonth(today), FirstOfMonth(today).addMonths(1).addDays(-1)};
}

void TDateRangeBar::SetTodaySource(std::function<QDate()> source) { TodaySource() = std::move(source); }

QDate TDateRangeBar::Today() { return TodaySource() ? TodaySource()() : QDate::currentDate(); }

TDateRangeBar::TDateRangeBar(const QString& label, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The pickers are created without a parent; adding them to the row's layout makes the bar
    // their owner.
    tdate1 = new TDateEdit;
    tdate1->setObjectName(QStringLiteral("tdate1"));
    tdate2 = new TDateEdit;
    tdate2->setObjectName(QStringLiteral("tdate2"));
    btnMenu = new QPushButton(QStringLiteral("▼"));
    btnMenu->setObjectName(QStringLiteral("btnMenu"));
    btnMenu->setFixedWidth(24);
    row->addWidget(new QLabel(label));
    row->addWidget(tdate1);
    row->addWidget(new QLabel(QStringLiteral("至")));
    row->addWidget(tdate2);
    row->addWidget(btnMenu);
    PopupMenu_Date = new QMenu(this);
    PopupMenu_Date->setObjectName(QStringLiteral("PopupMenu_Date"));
    for (const TPresetItem& item : kItems) {
        QAction* a = PopupMenu_Date->addAction(QString::fromUtf8(item.caption));
        a->setObjectName(QLatin1String(item.name));
        const TDatePreset preset = item.preset;
        connect(a, &QAction::triggered, this, [this, preset] { ApplyPreset(preset); });
        if (item.separatorAfter)
            PopupMenu_Date->addSeparator();
    }
    // popup returns at once; the pick arrives later through the action's triggered signal.
    connect(btnMenu, &QPushButton::clicked, this,
            [this] { PopupMenu_Date->popup(btnMenu->mapToGlobal(QPoint(0, 26))); });
}

void TDateRangeBar::SetRange(const TDateRange& range)
{
    tdate1->SetDateQuietly(range.from);
    tdate2->SetDateQuietly(range.to);
}

TDateRange TDateRangeBar::Range() const { return {tdate1->date(), tdate2->date()}; }

void TDateRangeBar::ApplyPreset(TDatePreset preset)
{
    // The switch changes ThisMonth alone: on 2024-02-10 that range ends on 2024-02-29 with it and
    // on 2024-02-10 without it.
    SetRange(wholeMonth && preset == TDatePreset::ThisMonth ? WholeMonthRange(Today()) : PresetRange(preset, Today()));
    // Calling an empty std::function throws, so a bar without a search just takes the dates.
    if (search)
        search();
}
