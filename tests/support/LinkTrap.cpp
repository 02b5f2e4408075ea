/*
 * Plants a link to a victim in a temporary folder at a path the program writes, and tells
 * afterwards whether anything went through it. The constructor makes the victim and records its
 * mode before it clears the path and sets the link, so Untouched compares with the state from
 * before the program ran. LinkPlaces gives the places to plant it, each with its expected refusal.
 */
#include "LinkTrap.h"
#include "FileBytes.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The value holds the file type bits as well as the permissions; 0 means that stat failed, as for
// a victim that was not made.
unsigned ModeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode) : 0;
}

} // namespace

TLinkTrap::TLinkTrap(const QString& at, TVictim victimKind) : where(at), kind(victimKind)
{
    victim = outside.filePath(QStringLiteral("victim"));
    if (kind == TVictim::File) {
        bytes = "a contract of the clerk's own\n";
        WriteBytes(victim, bytes);
        ::chmod(QFile::encodeName(victim).constData(), 0600);
    } else if (kind == TVictim::Folder) {
        EXPECT_TRUE(QDir().mkdir(victim));
    }
    mode = ModeOf(victim);
    // isDir follows links, so without the isSymLink check a link to a folder would be taken for
    // the folder itself.
    if (const QFileInfo there(where); there.isDir() && !there.isSymLink())
        QDir(where).removeRecursively();
    else
        QFile::remove(where);
    QDir().mkpath(QFileInfo(where).path());
    EXPECT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(where).constData()), 0)
        << where.toStdString();
}

bool TLinkTrap::Untouched() const
{
    switch (kind) {
    case TVictim::File:
        return QFileInfo(victim).isFile() && FileBytes(victim) == bytes && ModeOf(victim) == mode;
    case TVictim::Folder:
        return QDir(victim).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
            && ModeOf(victim) == mode;
    case TVictim::Nothing:
        // exists follows links and is false for a dangling one, which isSymLink still finds.
        return !QFileInfo::exists(victim) && !QFileInfo(victim).isSymLink();
    }
    return false;
}

// symLinkTarget is empty once a plain file has replaced the link, so the comparison fails then.
bool TLinkTrap::LinkStands() const { return QFileInfo(where).symLinkTarget() == victim; }

std::vector<TLinkPlace> LinkPlaces(const QString& file)
{
    const QString folder = QFileInfo(file).path();
    const QString linked = QStringLiteral("，而是一个链接（可能是其他用户放置的），本系统不向它写入");
    return {{"the file", file, TLinkTrap::TVictim::File,
             QStringLiteral("文件 ") + file + QStringLiteral(" 不是普通文件") + linked},
            {"its folder", folder, TLinkTrap::TVictim::Folder,
             QStringLiteral("文件夹 ") + folder + QStringLiteral(" 不是真正的文件夹") + linked}};
}

std::string TLinkTrap::Now() const
{
    if (kind == TVictim::Folder)
        return "the folder holds: "
            + QDir(victim).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(' ').toStdString();
    if (!QFileInfo::exists(victim))
        return "no victim";
    // The mask drops the file type bits, and the number is printed in decimal: mode 0600 reads as
    // 384.
    return "the victim holds " + std::to_string(QFileInfo(victim).size()) + " bytes, mode "
        + std::to_string(ModeOf(victim) & 07777);
}
