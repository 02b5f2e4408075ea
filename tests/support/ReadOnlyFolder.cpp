/*
 * Chooses between chmod and mount by the effective user id; `mounted` tells the destructor which
 * to undo.
 */
#include "ReadOnlyFolder.h"
#include <QFile>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

TReadOnlyFolder::TReadOnlyFolder(const QString& folder) : path(QFile::encodeName(folder))
{
    if (::geteuid() != 0) {
        made = ::chmod(path.constData(), 0555) == 0;
        return;
    }
    mounted = ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0;
    // The bind call ignores MS_RDONLY, so read-only takes this second call, a remount.
    made = mounted && ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

TReadOnlyFolder::~TReadOnlyFolder()
{
    if (mounted)
        ::umount2(path.constData(), MNT_DETACH);
    else
        ::chmod(path.constData(), 0755);
}
