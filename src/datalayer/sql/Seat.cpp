#include "Seat.h"
#include "AppPaths.h"
#include "HomeLock.h"
#include <QFileInfo>
#include <QRandomGenerator>
#include <memory>

namespace {

constexpr int kSeats = 999;

struct TSeat {
    QString folder;
    QString key;
    std::unique_ptr<THomeLock> lock;
    QStringList refusals;
};

// No free seat (a folder that takes no files): a key of its own, whose lines
// no later program inherits.
QString UnsharedKey() { return QStringLiteral("r") + QString::number(QRandomGenerator::system()->generate64(), 36); }

// The lowest seat whose lock is free. What another user left in a seat's
// place is passed over and said; a seat's file this user may not open
// (another clerk's, from before the home was shared) is passed over too; a
// seat whose file cannot be made means a folder that takes none.
void TakeSeat(TSeat& seat)
{
    seat.refusals.clear();
    HomeFiles::MakeFolder(seat.folder);
    for (int n = 1; n <= kSeats; ++n) {
        const QString path = seat.folder + QStringLiteral("/%1.lock").arg(n);
        auto lock = std::make_unique<THomeLock>(path);
        const THomeLock::TState state = lock->Take();
        if (state == THomeLock::TState::Held) {
            seat.lock = std::move(lock);
            seat.key = QString::number(n);
            return;
        }
        if (state != THomeLock::TState::Refused)
            continue;
        if (lock->NotPlain() && !seat.refusals.contains(lock->Refusal()))
            seat.refusals << lock->Refusal();
        if (!QFileInfo(path).isSymLink() && !QFileInfo::exists(path))
            break;
    }
    seat.key = UnsharedKey();
}

TSeat& Seat()
{
    static TSeat seat;
    return seat;
}

} // namespace

const QString& SeatKey()
{
    TSeat& seat = Seat();
    // The seat belongs to the data folder it was taken in (tests move between homes).
    const QString folder = AppPaths::DataFile(QStringLiteral("seats"));
    if (seat.key.isEmpty() || seat.folder != folder) {
        seat.lock.reset();
        seat.folder = folder;
        TakeSeat(seat);
    }
    return seat.key;
}

const QStringList& SeatRefusals()
{
    SeatKey();
    return Seat().refusals;
}

void LeaveSeat()
{
    Seat().lock.reset();
    Seat().key.clear();
}

QString OwnRow(const QString& alias)
{
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return prefix + QStringLiteral("a_name=? and coalesce(") + prefix + QStringLiteral("a_seat,seat())=seat()");
}
