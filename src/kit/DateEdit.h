#pragma once
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QString>
#include <QWidget>

// The date picker of the windows: "yyyy-MM-dd" with a drop-down calendar. Next
// to Qt's dateChanged it reports the calendar closing up and the focus leaving
// the picker, the three moments the document windows' future-date question
// hangs on.
class TDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);
    explicit TDateEdit(const QDate& date, QWidget* parent = nullptr);

    QString Text() const { return date().toString(QStringLiteral("yyyy-MM-dd")); }
    // Sets the date without emitting DateChanged: for the window's own resets.
    void SetDateQuietly(const QDate& date);

Q_SIGNALS:
    void DateChanged(const QDate& date); // the user changed the date
    void CloseUp();                      // the calendar closed
    void Exited();                       // the focus left the picker

protected:
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool quiet = false;
};

// The question put before a date field or a tool takes a day after today
// ("信息提醒", Yes/No), both days "yyyy-MM-dd"; true for Yes.
bool AskDayAfterToday(const QString& day, const QString& today);
