#pragma once
#include <QByteArray>
#include <QString>
#include <cerrno>
#include <utility>

// What the home's files (HomeFiles) and the temporaries made among them
// (HomeTemporaries) share, for those two alone: a folder reached without
// following a link below the home, and the calls made by descriptor in it.
namespace HomeFiles::Internal {

// A descriptor, closed when it goes.
class TFd {
public:
    explicit TFd(int d = -1) : fd(d) {}
    ~TFd();
    TFd(TFd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    TFd& operator=(TFd&& other) noexcept
    {
        std::swap(fd, other.fd);
        return *this;
    }
    int Get() const { return fd; }
    int Release() { return std::exchange(fd, -1); }

private:
    int fd;
};

// The folder a path lies in, reached from its root (the home for a path in
// it, else the path's own folder) through real folders only, made when
// missing and asked to; and the path's own name in it.
struct TFolder {
    TFd fd; // an O_PATH descriptor of the folder; -1 when refused
    QByteArray name;
    QString refusal;
    bool notPlain = false;
    bool missing = false; // a folder on the way is not there
};
TFolder Walk(const QString& path, bool makeMissing);

QString SystemReason(int error = errno);

// In a folder its group may write, the plain file fd is made the group's to
// write too; a file another user owns stays as it is.
void ShareWithGroup(int fd, int folderFd);

// What SQLite may make beside a database file, and their removal.
inline constexpr const char* kSideFiles[] = {"-journal", "-wal", "-shm"};
void RemoveSideFiles(int folderFd, const QByteArray& main);

// A new temporary of this program's beside folder.name, locked (HomeTemporaries);
// `name` receives its name in the folder. -1, with errno, when none was made.
TFd MakeTemporary(const TFolder& folder, QByteArray& name);

} // namespace HomeFiles::Internal
