/*
 * Plants a fixed list of hidden files in a folder and later reports which have changed. Making and
 * checking share the names, the contents derived from each name, and the age of three days, so no
 * record is kept between the calls.
 */
#include "ClerksHiddenFiles.h"
#include "FileBytes.h"
#include <QFile>
#include <QFileInfo>
#include <ctime>
#include <sys/stat.h>
#include <utime.h>

namespace {

constexpr time_t kDaysBack = 3 * 24 * 3600;

QByteArray Contents(const QString& name) { return "a clerk's copy " + name.toUtf8(); }

} // namespace

QStringList ClerksHiddenFiles()
{
    return {".jxc.db.bak", ".jxc.db.1", ".jxc.db.2024", ".jxc_100002.db.old", ".codeinfo.db.save",
            ".jxc.db.bak-journal", ".总部26_12_15_05_48_34.DAT.bak", ".总部26_12_15_05_48_34.DAT.copy1",
            ".总部26_12_15_05_40_00.DAT.1v5owrc", ".jxc.db.k3x9a2"};
}

void MakeClerksHiddenFiles(const QString& folder)
{
    const time_t then = ::time(nullptr) - kDaysBack;
    const struct utimbuf times {then, then};
    for (const QString& name : ClerksHiddenFiles()) {
        const QString path = folder + '/' + name;
        // Writing sets the modification time to now, so the back-dating has to follow it.
        WriteBytes(path, Contents(name));
        ::utime(QFile::encodeName(path).constData(), &times);
    }
}

QStringList ClerksHiddenFilesGone(const QString& folder)
{
    QStringList gone;
    for (const QString& name : ClerksHiddenFiles()) {
        const QString path = folder + '/' + name;
        struct stat st {};
        // A file rewritten with the same bytes still counts as gone, because its new time betrays
        // it.
        if (::stat(QFile::encodeName(path).constData(), &st) != 0 || st.st_mtime > ::time(nullptr) - kDaysBack + 60
            || FileBytes(path) != Contents(name))
            gone << name;
    }
    return gone;
}
