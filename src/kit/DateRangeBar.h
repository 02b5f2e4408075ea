#pragma once
#include <QDate>
#include <QMenu>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>

class QMenu;
class QPushButton;
class TDateEdit;

// The eight date presets of the query windows and query tabs.
enum class TDatePreset { Today, Yesterday, DayBefore, LastSevenDays, LastMonth, ThisMonth, PreviousMonth, AllTime };

struct TDateRange {
    QDate from;
    QDate to;
    bool operator==(const TDateRange&) const = default;
};

// The range of a preset on a given day. "最近七天" spans eight days (today - 7
// .. today); "最近一月" starts on the first day of the previous month;
// "所有时间" is 2000-01-01 .. 9999-12-31.
TDateRange PresetRange(TDatePreset preset, const QDate& today);
// The range the query windows open with: the first of this month .. today.
TDateRange ThisMonthRange(const QDate& today);
// The whole of this month: its first .. its last day.
TDateRange WholeMonthRange(const QDate& today);

// The date range of a filter bar: "查询时间：" (or the window's label) tdate1
// "至" tdate2 and the preset button btnMenu, whose menu PopupMenu_Date (items
// btnT1 .. btnZ1, btnAllTime) sets both dates and then calls the window's search.
class TDateRangeBar : public QWidget {
public:
    explicit TDateRangeBar(const QString& label, QWidget* parent = nullptr);

    void SetRange(const TDateRange& range); // quietly: no search
    TDateRange Range() const;
    void ApplyPreset(TDatePreset preset);  // sets the range and searches
    void SetSearch(std::function<void()> run) { search = std::move(run); }
    // "本月" ends on the month's last day instead of today.
    void SetWholeMonth(bool on) { wholeMonth = on; }

    TDateEdit* tdate1;
    TDateEdit* tdate2;
    QPushButton* btnMenu;
    QMenu* PopupMenu_Date;

    // The day the presets count from; tests fix it.
    static void SetTodaySource(std::function<QDate()> source);
    static QDate Today();

private:
    std::function<void()> search;
    bool wholeMonth = false;
};
