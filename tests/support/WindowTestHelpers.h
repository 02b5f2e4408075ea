#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

class QDateTimeEdit;
class QLabel;
class TDataGrid;
class QWidget;

// The text of a PDF as pdftotext lays it out.
QString PdfText(const QString& pdf);
// Triggers the item of the owner's menu (by object name) with the text.
void ChooseMenuItem(QWidget& owner, const QString& menuName, const QString& text);
// Every caption a window shows: labels, buttons, group titles, tab texts, the
// items of its menus, hints, and its grids' visible column and footer captions.
QStringList WindowTexts(const QWidget& window);
// Types the text into the widget one key press per character, as the keyboard would.
void TypeText(QWidget* target, const QString& text);
// Steps the day of a date field down one with the arrow key, then presses F5
// there, as a clerk confirms a dialog with the caret still in that field. The
// arrow steps the day within its month: a day 1 stays.
void StepDayDownAndPressF5(QDateTimeEdit* date);
// Whether two widgets of one window, both shown in it, cover a part of each other.
bool Overlap(const QWidget& a, const QWidget& b);
// What a label shows: its text as drawn where it is a page, else the text itself.
QString ShownText(const QLabel& label);
// Whether a text holds what looks like a tag ("<a href=...>", "</b>", "<img src=x>").
bool HoldsMarkup(const QString& text);
// Presses and releases the left button over the middle of `target`, the text
// shown on the label's first line right after `before`, as the mouse would.
void ClickShownText(QLabel& label, const QString& before, const QString& target);
// Clicks a row of a grid as the mouse would, the keys held (Ctrl adds the row
// to a selection where the grid takes several rows).
void ClickRow(TDataGrid& grid, int row, Qt::KeyboardModifiers keys = Qt::NoModifier);
// Double-clicks a row of a grid as the mouse would.
void DoubleClickRow(TDataGrid& grid, int row);
