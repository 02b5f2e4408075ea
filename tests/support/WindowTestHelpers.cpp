/*
 * Drives a window's widgets from a test and reads back what they show. Input is built as Qt key
 * and mouse events and passed to sendEvent, which delivers them directly instead of queueing them,
 * so a widget's handler has run by the time the call returns. The grid helpers share one path:
 * find a point in the row, then send events to the viewport. The reading helpers change nothing
 * and return plain strings or a bool.
 */
#include "WindowTestHelpers.h"
#include "TestHome.h"
#include "kit/DataGrid.h"
#include "kit/GridColumn.h"
#include <QAction>
#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QWidget>

QString PdfText(const QString& pdf)
{
    // The lone "-" makes pdftotext write to standard output. If the tool cannot be started, the
    // result is an empty string.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

void ChooseMenuItem(QWidget& owner, const QString& menuName, const QString& text)
{
    // The menu must exist, since the lookup is dereferenced at once. The text must match exactly,
    // including any "&" mnemonic; no match triggers nothing.
    for (QAction* a : owner.findChild<QMenu*>(menuName)->actions())
        if (a->text() == text)
            a->trigger();
}

QStringList WindowTexts(const QWidget& window)
{
    // The search is recursive and ignores visibility, so texts of hidden widgets and unselected
    // tabs are collected too, and a text can occur more than once. Only grid columns are filtered
    // by being visible.
    QStringList texts;
    for (const QLabel* l : window.findChildren<QLabel*>())
        texts << l->text();
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
        texts << b->text();
    for (const QGroupBox* g : window.findChildren<QGroupBox*>())
        texts << g->title();
    for (const QTabWidget* t : window.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            texts << t->tabText(i);
    for (const QAction* a : window.findChildren<QAction*>())
        texts << a->text();
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (!w->toolTip().isEmpty())
            texts << w->toolTip();
    for (const TDataGrid* g : window.findChildren<TDataGrid*>())
        for (const TGridColumn& c : g->Columns())
            if (g->ColumnVisible(c.field))
                texts << c.caption << c.footerText;
    return texts;
}

void TypeText(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        // The character travels only in the event's text; the key code is unknown, so handlers
        // that compare key codes will not recognise it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

void StepDayDownAndPressF5(QDateTimeEdit* date)
{
    // The arrow key steps whichever section is current, so the day has to be selected first.
    date->setCurrentSection(QDateTimeEdit::DaySection);
    PressKey(date, Qt::Key_Down);
    PressKey(date, Qt::Key_F5);
}

bool Overlap(const QWidget& a, const QWidget& b)
{
    // Both rectangles are mapped to window coordinates, as the widgets may have different parents.
    // Touching edges do not count: a widget at x 0 with width 10 covers 0 to 9 and misses a
    // neighbour at 10.
    const auto inWindow = [](const QWidget& w) { return QRect(w.mapTo(w.window(), QPoint(0, 0)), w.size()); };
    const auto shown = [](const QWidget& w) { return w.isVisibleTo(w.window()); };
    return shown(a) && shown(b) && inWindow(a).intersects(inWindow(b));
}

QString ShownText(const QLabel& label)
{
    const bool page = label.textFormat() == Qt::RichText
        || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    return page ? QTextDocumentFragment::fromHtml(label.text()).toPlainText() : label.text();
}

bool HoldsMarkup(const QString& text)
{
    // A letter must follow the bracket and a ">" must close it: "1 < 2" and "a < b" do not match,
    // but "a < b > c" does.
    static const QRegularExpression tag(QStringLiteral("<\\s*/?\\s*[A-Za-z][^<>]*>"));
    return text.contains(tag);
}

void ClickShownText(QLabel& label, const QString& before, const QString& target)
{
    const QFontMetrics metrics(label.font());
    const QRect text = label.contentsRect().marginsRemoved(QMargins(label.margin(), label.margin(), label.margin(), label.margin()));
    // With the text starting at 2, `before` 40 wide and `target` 30 wide, x is 2 + 40 + 15 = 57.
    // This holds for left-aligned text drawn in the label's own font.
    const QPoint at(text.left() + metrics.horizontalAdvance(before) + metrics.horizontalAdvance(target) / 2,
                    text.center().y());
    QMouseEvent press(QEvent::MouseButtonPress, at, label.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&label, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, label.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&label, &release);
}

namespace {

// The middle of the row's first shown cell, in the grid's viewport.
QPoint RowMiddle(TDataGrid& grid, int row)
{
    QTableView& view = grid.View();
    int column = 0;
    // At least one column must be shown, or the search has no end.
    while (view.isColumnHidden(column))
        ++column;
    return view.visualRect(view.model()->index(row, column)).center();
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::KeyboardModifiers keys)
{
    // A release reports no buttons held, because the left one has just gone up.
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, keys);
    QApplication::sendEvent(target, &event);
}

} // namespace

void ClickRow(TDataGrid& grid, int row, Qt::KeyboardModifiers keys)
{
    QWidget* viewport = grid.View().viewport();
    const QPoint at = RowMiddle(grid, row);
    SendMouse(viewport, QEvent::MouseButtonPress, at, keys);
    SendMouse(viewport, QEvent::MouseButtonRelease, at, keys);
}

void DoubleClickRow(TDataGrid& grid, int row)
{
    ClickRow(grid, row);
    QWidget* viewport = grid.View().viewport();
    // Measured again, since the first click may have moved the row.
    const QPoint at = RowMiddle(grid, row);
    SendMouse(viewport, QEvent::MouseButtonDblClick, at, Qt::NoModifier);
    SendMouse(viewport, QEvent::MouseButtonRelease, at, Qt::NoModifier);
}
