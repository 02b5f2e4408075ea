/*
 * Keeps a map from list and caller key to the control to fill; ShowPickerFor sets the key around
 * the modal run, and PickBack finds its target by that key.
 */
#include "PickBack.h"
#include "SlotGuard.h"
#include "WindowRegistry.h"
#include "datalayer/sql/Comm.h"
#include <QComboBox>
#include <map>

namespace {

std::map<std::pair<QString, QString>, TPickTarget>& Targets()
{
    static std::map<std::pair<QString, QString>, TPickTarget> targets;
    return targets;
}

} // namespace

void RegisterPickBack(const QString& list, const QString& callerKey, TPickTarget target)
{
    Targets()[{list, callerKey}] = std::move(target);
}

void UnregisterPickBack(const QString& list, const QString& callerKey) { Targets().erase({list, callerKey}); }

bool PickBack(const QString& list, const QString& choice)
{
    const auto it = Targets().find({list, Comm::CallerKey});
    if (it == Targets().end())
        return false;
    QComboBox* combo = it->second.control();
    if (!combo)
        return false;
    it->second.refill(*combo);
    // Looked up only after the refill, as an earlier index may no longer fit; -1 deselects.
    combo->setCurrentIndex(combo->findText(choice));
    return true;
}

int ShowPickerFor(QWidget& picker, const QString& callerKey)
{
    // Must live until the modal call returns, since PickBack reads the key.
    const TSlotGuard slot(Comm::CallerKey, callerKey);
    return ShowFormModal(picker);
}
