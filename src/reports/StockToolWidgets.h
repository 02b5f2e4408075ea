#pragma once
#include <QBoxLayout>
#include <QDate>
#include <QGroupBox>
#include <QString>
#include <QStringList>

#include <functional>

class QBoxLayout;
class QComboBox;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class TDateEdit;
class TForm;

// Pieces the stock tool dialogs share.

// The explanation box: a caption, "说明：" and numbered points.
QGroupBox* ExplanationBox(const QString& caption, const QStringList& points);
// The first day of the month before today's: where the tools start by default.
QDate StartOfPreviousMonth();
// The row of the tools that work from a date on: the start date under its
// caption, then the warehouse.
QHBoxLayout* StartDateRow(const QString& dateCaption, TDateEdit*& date, QComboBox*& warehouse);
// The "确定(F5)" and "退出(Esc)" row closing the tool's column: F5 and the first
// run the tool, Esc and the second close it.
void AddRunExitRow(TForm& tool, QBoxLayout* column, QPushButton*& run, QPushButton*& exit,
                   const std::function<void()>& onRun);
// Asks before a tool changes data; a no closes the tool.
bool ConfirmRun(QDialog& tool, const QString& question);
