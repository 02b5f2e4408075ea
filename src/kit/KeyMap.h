#pragma once
#include <QAbstractButton>
#include <QKeyCombination>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QKeyEvent;

// A window's table of keys (F2, F3, F4, F5, F6, F8, F9, Esc, ...) to actions,
// each with an optional condition; a key may have several entries, and the
// first whose condition holds runs (Esc: hide the open panel, else close). The keys work wherever the focus is inside the window, before the
// focused control sees them, except Esc in an item view's in-place editor,
// which abandons the edit. Dialogs also move to the next control on Enter,
// except in fields that run their own action on Enter (search, barcode).
class TKeyMap {
public:
    using TAction = std::function<void()>;
    using TCondition = std::function<bool()>;

    explicit TKeyMap(QWidget* window);
    ~TKeyMap();
    TKeyMap(const TKeyMap&) = delete;
    TKeyMap& operator=(const TKeyMap&) = delete;

    // key: a Qt::Key, optionally or-ed with modifiers (Qt::CTRL | Qt::Key_P).
    void Add(QKeyCombination key, TAction action, TCondition condition = {});
    // The key clicks the button when it is visible and enabled.
    void AddButton(QKeyCombination key, class QAbstractButton* button);
    void SetEnterMovesFocus(bool on) { enterMovesFocus = on; }
    // Enter in this field runs the action instead of moving on.
    void SetEnterAction(QWidget* field, TAction action);

    // Runs the entry of the key; true when it consumed the key.
    bool Handle(const QKeyEvent& event, QWidget* focus);

private:
    struct TEntry {
        QKeyCombination key;
        TAction action;
        TCondition condition;
    };
    struct TEnterField {
        QPointer<QWidget> field;
        TAction action;
    };
    bool HandleEnter(QWidget* focus);

    QWidget* window;
    std::vector<TEntry> entries;
    std::vector<TEnterField> enterFields;
    bool enterMovesFocus = false;
};
