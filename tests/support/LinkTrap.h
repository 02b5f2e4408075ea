#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

// What another clerk may leave in a shared home in place of a file or folder
// the program writes: a link to a victim outside the home, a file of the
// clerk's own (mode 0600) or a folder of theirs. Whatever stood there goes
// first, and the folder it is in is made. Untouched() holds while the victim
// keeps its bytes and mode, and a victim folder stays empty.
class TLinkTrap {
public:
    enum class TVictim { File, Folder, Nothing };
    explicit TLinkTrap(const QString& where, TVictim victim = TVictim::File);
    TLinkTrap(const TLinkTrap&) = delete;
    TLinkTrap& operator=(const TLinkTrap&) = delete;

    bool Untouched() const;
    // The link still stands where it was left, pointing at the victim.
    bool LinkStands() const;
    const QString& Where() const { return where; }
    // What the victim holds now, for a failure's message.
    std::string Now() const;

private:
    QTemporaryDir outside;
    QString where;
    QString victim;
    TVictim kind;
    QByteArray bytes;
    unsigned mode = 0;
};

// Where a link may stand for a file the program writes in a folder of the
// home: in the file's place (to a file), and in the folder's (to a folder);
// with what the program says of it.
struct TLinkPlace {
    const char* name;
    QString at;
    TLinkTrap::TVictim victim;
    QString refusal;
};
std::vector<TLinkPlace> LinkPlaces(const QString& file);
