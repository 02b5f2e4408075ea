#pragma once
#include <QString>
#include <vector>

// The hand-over slots of Comm are set by an opener just before a modal call
// and must read empty again after it, however the call ends: a slot left set
// would steer the next window that reads it. The guard sets the slots and
// clears every one of them when the scope ends, also on an exception.
//
//     TSlotGuard slot(Comm::EditMode, QStringLiteral("modi"));
//     ShowFormModal(FormInstance(F_Role_Add));
class TSlotGuard {
public:
    TSlotGuard() = default;
    TSlotGuard(QString& slot, const QString& value) { Set(slot, value); }
    ~TSlotGuard()
    {
        for (QString* slot : held)
            slot->clear();
    }
    TSlotGuard(const TSlotGuard&) = delete;
    TSlotGuard& operator=(const TSlotGuard&) = delete;

    TSlotGuard& Set(QString& slot, const QString& value)
    {
        slot = value;
        held.push_back(&slot);
        return *this;
    }

private:
    std::vector<QString*> held;
};
