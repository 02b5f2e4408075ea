#include "KeyMap.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyCombination>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QRadioButton>
#include <map>

namespace {

// One application-wide filter hands key presses to the key map of the window
// that holds the receiving widget.
class TKeyDispatcher : public QObject {
public:
    std::map<QWidget*, TKeyMap*> maps;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !receiver->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(receiver);
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (auto it = maps.find(w); it != maps.end())
                return it->second->Handle(*static_cast<QKeyEvent*>(event), widget);
            if (w->isWindow())
                break;
        }
        return false;
    }
};

TKeyDispatcher& Dispatcher()
{
    static TKeyDispatcher* dispatcher = [] {
        auto* d = new TKeyDispatcher;
        d->setParent(qApp);
        qApp->installEventFilter(d);
        return d;
    }();
    return *dispatcher;
}

// The focus is in the in-place editor an item view opened (a class name
// being typed in a tree, a cell being edited in a grid).
bool InItemEditor(const QWidget* focus)
{
    for (const QWidget* w = focus; w && !w->isWindow(); w = w->parentWidget())
        if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            const QWidget* editor = view->indexWidget(view->currentIndex());
            return editor && (editor == focus || editor->isAncestorOf(focus));
        }
    return false;
}

bool MovesOnEnter(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QCheckBox*>(w)
        || qobject_cast<const QRadioButton*>(w);
}

} // namespace

TKeyMap::TKeyMap(QWidget* w) : window(w) { Dispatcher().maps[w] = this; }

TKeyMap::~TKeyMap() { Dispatcher().maps.erase(window); }

void TKeyMap::Add(QKeyCombination key, TAction action, TCondition condition)
{
    entries.push_back({key, std::move(action), std::move(condition)});
}

void TKeyMap::AddButton(QKeyCombination key, QAbstractButton* button)
{
    QPointer<QAbstractButton> b(button);
    Add(key, [b] { b->click(); }, [b] { return b && b->isVisibleTo(b->window()) && b->isEnabled(); });
}

void TKeyMap::SetEnterAction(QWidget* field, TAction action) { enterFields.push_back({field, std::move(action)}); }

bool TKeyMap::Handle(const QKeyEvent& event, QWidget* focus)
{
    const QKeyCombination pressed = event.keyCombination();
    const Qt::KeyboardModifiers mods = pressed.keyboardModifiers() & ~Qt::KeypadModifier;
    // Esc in an in-place editor abandons the edit and leaves the window as it
    // was; the next Esc is the window's.
    if (pressed.key() == Qt::Key_Escape && InItemEditor(focus))
        return false;
    for (const TEntry& e : entries)
        if (e.key.key() == pressed.key() && e.key.keyboardModifiers() == mods && (!e.condition || e.condition())) {
            e.action();
            return true;
        }
    if ((pressed.key() == Qt::Key_Return || pressed.key() == Qt::Key_Enter) && mods == Qt::NoModifier)
        return HandleEnter(focus);
    return false;
}

bool TKeyMap::HandleEnter(QWidget* focus)
{
    for (const TEnterField& f : enterFields)
        if (f.field && (f.field == focus || f.field->isAncestorOf(focus))) {
            f.action();
            return true;
        }
    if (!enterMovesFocus || !focus || !MovesOnEnter(focus->focusProxy() ? focus->focusProxy() : focus))
        return false;
    // An editable combo box's line edit has the focus; move on from the combo box.
    QWidget* from = focus;
    if (auto* combo = qobject_cast<QComboBox*>(focus->parentWidget()); combo && combo->lineEdit() == focus)
        from = combo;
    QWidget* next = from->nextInFocusChain();
    while (next && next != from && !(next->isVisibleTo(window) && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus) && window->isAncestorOf(next)))
        next = next->nextInFocusChain();
    if (next && next != from)
        next->setFocus(Qt::TabFocusReason);
    return true;
}
