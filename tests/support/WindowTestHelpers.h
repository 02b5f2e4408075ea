#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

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
// Whether two widgets of one window, both shown in it, cover a part of each other.
bool Overlap(const QWidget& a, const QWidget& b);
