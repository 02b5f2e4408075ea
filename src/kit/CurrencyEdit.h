#pragma once
#include <QFocusEvent>
#include <QLineEdit>
#include <QString>
#include <QWidget>

// The currency editor of money and quantity fields: a number with a fixed count
// of decimal places, typed plainly while the field has the focus and shown in
// its display format ("￥,0.00;-￥,0.00", "#0.00;-#0.00", ...) otherwise.
class TCurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget* parent = nullptr);

    // The value follows every change of the text as it is typed or pasted,
    // so a confirm by key (F5) never reads a value older than the text shown.
    double Value() const;
    void SetValue(double v);
    int Decimals() const { return decimals; }
    void SetDecimals(int d); // also limits what can be typed
    // The longest text that can be typed (the formatted text may be longer).
    int MaxLength() const { return maxLength; }
    void SetMaxLength(int length);
    const QString& DisplayFormat() const { return displayFormat; }
    void SetDisplayFormat(const QString& pattern);
    // The value as plain decimal text ("1234.5"), as the windows splice it.
    QString ValueText() const;

Q_SIGNALS:
    void ValueChanged(double value);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Commit();
    void ShowValue();
    void FollowText();
    double TypedValue() const;

    double value = 0;
    int decimals = 2;
    int maxLength = 32767;
    QString displayFormat;
    bool editing = false;
    bool showing = false; // the text is being set from the value
};
