/*
 * Edits a rounded number that is plain text under focus and formatted text otherwise. The flag
 * editing chooses the form, and showing keeps text set by the code from being read back as input.
 */
#include "CurrencyEdit.h"
#include "datalayer/sql/BookNumbers.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/NumberFormats.h"
#include <QFocusEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QWidget>

TCurrencyEdit::TCurrencyEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetDecimals(decimals);
    connect(this, &QLineEdit::editingFinished, this, &TCurrencyEdit::Commit);
    connect(this, &QLineEdit::textChanged, this, &TCurrencyEdit::FollowText);
}

double TCurrencyEdit::Value() const { return value; }

void TCurrencyEdit::SetMaxLength(int length)
{
    // Only remembered while the field is out of focus; ShowValue applies it when editing starts.
    maxLength = length;
    if (editing)
        setMaxLength(length);
}

void TCurrencyEdit::SetValue(double v)
{
    const double rounded = RoundTo(v, std::max(decimals, 0));
    const bool changed = rounded != value;
    value = rounded;
    // What is being typed stays as typed ("25." or "-") while it means the value.
    if (!editing || TypedValue() != value)
        ShowValue();
    if (changed)
        Q_EMIT ValueChanged(value);
}

void TCurrencyEdit::SetDecimals(int d)
{
    decimals = d;
    const QString fraction = d > 0 ? QStringLiteral("(\\.\\d{0,%1})?").arg(d) : QString();
    // No more digits before the point than a single entry of the books may have.
    const QString whole = QStringLiteral("-?\\d{0,%1}").arg(kEntryDigits);
    setValidator(new QRegularExpressionValidator(QRegularExpression(whole + fraction), this));
    // Rounds the present value to the new number of places.
    SetValue(value);
}

void TCurrencyEdit::SetDisplayFormat(const QString& pattern)
{
    displayFormat = pattern;
    ShowValue();
}

QString TCurrencyEdit::ValueText() const { return FloatToText(value); }

void TCurrencyEdit::ShowValue()
{
    // Without this flag FollowText would parse formatted text such as "￥1,234.50", which converts
    // to 0, and lose the value.
    showing = true;
    // Set before the text, since QLineEdit cuts off what exceeds its limit.
    setMaxLength(editing ? maxLength : 32767);
    if (editing)
        setText(ValueText());
    else
        setText(displayFormat.isEmpty() ? ValueText() : FormatFloat(displayFormat, value));
    showing = false;
}

double TCurrencyEdit::TypedValue() const { return RoundTo(text().toDouble(), std::max(decimals, 0)); }

void TCurrencyEdit::FollowText()
{
    if (showing)
        return;
    const double typed = TypedValue();
    if (typed == value)
        return;
    value = typed;
    Q_EMIT ValueChanged(value);
}

void TCurrencyEdit::Commit()
{
    // Outside editing the text may be formatted and must not be parsed.
    if (!editing || isReadOnly())
        return;
    SetValue(text().toDouble());
}

void TCurrencyEdit::focusInEvent(QFocusEvent* event)
{
    editing = !isReadOnly();
    ShowValue();
    QLineEdit::focusInEvent(event);
    // Comes after the base handler so that the selection stands.
    if (editing)
        selectAll();
}

void TCurrencyEdit::focusOutEvent(QFocusEvent* event)
{
    // Must run while editing is still true; the editingFinished sent by the base handler then
    // finds it false and changes nothing.
    Commit();
    editing = false;
    ShowValue();
    QLineEdit::focusOutEvent(event);
}
