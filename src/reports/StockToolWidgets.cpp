/*
 * Builds the parts from which the stock tool dialogs are put together, and holds their default
 * date and confirmation step. The box and the date row are returned without a parent, so the
 * caller must add them to a layout of its own; the reference parameters hand back the controls the
 * tool goes on using.
 */
#include "StockToolWidgets.h"
#include "datalayer/sql/Prompt.h"
#include "kit/Buttons.h"
#include "kit/DateEdit.h"
#include "kit/DateRangeBar.h"
#include "kit/Form.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
    // Across a year's start the year changes too: any day in January 2024 gives 1 December 2023.
    const QDate month = TDateRangeBar::Today().addMonths(-1);
    return QDate(month.year(), month.month(), 1);
}

// The date gets no value and the warehouse list no entries here; that is left to the tool.
QHBoxLayout* StartDateRow(const QString& dateCaption, TDateEdit*& date, QComboBox*& warehouse)
{
    auto* row = new QHBoxLayout;
    date = new TDateEdit;
    date->setObjectName(QStringLiteral("tdate1"));
    warehouse = new QComboBox;
    warehouse->setObjectName(QStringLiteral("comCk"));
    row->addWidget(new QLabel(dateCaption));
    row->addWidget(date);
    row->addSpacing(20);
    row->addWidget(new QLabel(QStringLiteral("当前仓库：")));
    row->addWidget(warehouse, 1);
    return row;
}

void AddRunExitRow(TForm& tool, QBoxLayout* column, QPushButton*& run, QPushButton*& exit,
                   const std::function<void()>& onRun)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    run = AddButton(buttons, "btnSave", QStringLiteral("确定(F5)"));
    exit = AddButton(buttons, "btnExit", QStringLiteral("退出(Esc)"));
    column->addLayout(buttons);
    // The click and F5 both call onRun later, so whatever it captures by reference must live as
    // long as the tool.
    QObject::connect(run, &QPushButton::clicked, &tool, onRun);
    QObject::connect(exit, &QPushButton::clicked, &tool, &QDialog::reject);
    tool.Keys().Add(Qt::Key_F5, onRun);
    tool.Keys().Add(Qt::Key_Escape, [&tool] { tool.reject(); });
}

// On false the dialog has already been rejected, so the caller has to return without changing
// data.
bool ConfirmRun(QDialog& tool, const QString& question)
{
    if (AskYesNo(question))
        return true;
    tool.reject();
    return false;
}
