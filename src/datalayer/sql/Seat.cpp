#include "Seat.h"
#include "AppPaths.h"
#include "HomeFiles.h"
#include <QLockFile>
#include <QRandomGenerator>
#include <memory>

namespace {

constexpr int kSeats = 999;

struct TSeat {
    QString folder;
    QString key;
    std::unique_ptr<QLockFile> lock;
};

// No free seat (a folder that takes no files): a key of its own, whose lines
// no later program inherits.
QString UnsharedKey() { return QStringLiteral("r") + QString::number(QRandomGenerator::system()->generate64(), 36); }

void TakeSeat(TSeat& seat)
{
    HomeFiles::MakeFolder(seat.folder);
    for (int n = 1; n <= kSeats; ++n) {
        auto lock = std::make_unique<QLockFile>(seat.folder + QStringLiteral("/%1.lock").arg(n));
        // A stale time of 0 leaves only a lock whose owning program is gone to be taken over.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            seat.lock = std::move(lock);
            seat.key = QString::number(n);
            return;
        }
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
