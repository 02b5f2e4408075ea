/*
 * A date field that turns QDateEdit's behaviour into three signals: DateChanged for changes not
 * made quietly, CloseUp when the calendar popup hides, and Exited when focus really leaves. A
 * separate function asks whether to go on with a late date.
 */
#include "DateEdit.h"
#include "datalayer/sql/Prompt.h"
#include <QCalendarWidget>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QLocale>
#include <QObject>
#include <QWidget>

TDateEdit::TDateEdit(QWidget* parent) : TDateEdit(QDate::currentDate(), parent) {}

TDateEdit::TDateEdit(const QDate& d, QWidget* parent) : QDateEdit(d, parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    // The calendar names its months and weekdays in Chinese, whatever the machine's language.
    calendarWidget()->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    // The popup is a window of its own, so its hiding is seen only through a filter on it.
    calendarWidget()->window()->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate& changed) {
        if (!quiet)
            Q_EMIT DateChanged(changed);
    });
}

void TDateEdit::SetDateQuietly(const QDate& d)
{
    // Holds back DateChanged alone; QDateEdit's own dateChanged still fires.
    quiet = true;
    setDate(d);
    quiet = false;
}

void TDateEdit::focusOutEvent(QFocusEvent* event)
{
    QDateEdit::focusOutEvent(event);
    // Opening the calendar moves the focus into the popup; that is no exit.
    if (event->reason() != Qt::PopupFocusReason && !calendarWidget()->window()->isVisible())
        Q_EMIT Exited();
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == calendarWidget()->window())
        Q_EMIT CloseUp();
    return QDateEdit::eventFilter(watched, event);
}

bool AskDayAfterToday(const QString& day, const QString& today)
{
    // Compares nothing: the caller decides that the day is later.
    return AskYesNo(QStringLiteral("您选择的日期：") + day + QStringLiteral("，\r\n\r\n大于计算机的当前日期：") + today
                    + QStringLiteral("，\r\n\r\n确认继续吗？"));
}
