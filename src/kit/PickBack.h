#pragma once
#include <QComboBox>
#include <QString>
#include <QWidget>
#include <functional>

class QComboBox;
class QWidget;

// Pick-back: a picker or list opened "for" another window writes its choice
// straight into a control of that window. The opener names itself by the
// hand-over slot CallerKey; each caller registers, per list it opens, where
// the choice goes and how the control is refilled first (the same fill, with
// the same filter, the caller itself runs at its activation). A key nobody
// registered writes nothing, so callers not built yet need no entry.
struct TPickTarget {
    // The caller's control; nullptr while the caller's window does not exist.
    std::function<QComboBox*()> control;
    std::function<void(QComboBox&)> refill;
};

// Registers (or replaces) the target of a list ("user", "dept", "dw", ...) for a caller key.
void RegisterPickBack(const QString& list, const QString& callerKey, TPickTarget target);
void UnregisterPickBack(const QString& list, const QString& callerKey);

// For the caller named by CallerKey: refills its control and selects the item
// whose text is `choice` (none when the refilled list lacks it). False when
// the key names no registered caller or its window does not exist.
bool PickBack(const QString& list, const QString& choice);

// Sets CallerKey, shows the picker modally (activated first) and clears the
// key again; returns the picker's result.
int ShowPickerFor(QWidget& picker, const QString& callerKey);
