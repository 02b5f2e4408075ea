#pragma once
#include <QString>

// The program's own temporary files: a copy written beside its target before
// it takes its place, and the file a replacement (HomeFiles::Replace) writes
// beside the file it replaces. Each is named in one shape, which the sweep
// of what programs that ended left behind goes by:
//     "." + the target's name + "." + a random 64-bit number in base 36 + ".jxctmp"
// (".jxc.db.3k9x2a0q1b7c.jxctmp"), made exclusively, and locked for as long as
// a program holds it. A file of any other name, a clerk's hidden copy above
// all, is never taken for one, however old and whatever it ends in.
namespace HomeFiles {

// An empty plain file of this program's own beside a path, for a copy to be
// written into before it takes its place: of a name no other program has or
// takes, and locked for as long as the object holds it, so that no other
// program takes it for one left by a program that ended
// (RemoveAbandonedTemporaries). Unless it was moved into place, it goes when
// the object goes, with every file SQLite made beside it. The lock is a lock
// of the open file description, on a byte SQLite never locks: SQLite's own
// locks on the file and its closes leave it alone.
class TTemporary {
public:
    TTemporary() = default;
    ~TTemporary();
    TTemporary(const TTemporary&) = delete;
    TTemporary& operator=(const TTemporary&) = delete;

    // Makes one beside path; empty when made, else the reason.
    QString MakeBeside(const QString& path);
    const QString& Path() const { return path; }
    // Moves it to `to` only while nothing stands there (MoveInPlaceIfFree);
    // moved, it is the file at `to`, no longer this object's.
    QString MoveIntoPlaceIfFree(const QString& to, bool& taken);
    // Moves it over `to` (MoveInPlace); moved, it is no longer this object's.
    QString MoveInPlace(const QString& to);
    // Removes it now, with what SQLite made beside it.
    void Remove();

private:
    void Placed();
    void Forget();
    QString path;
    int fd = -1; // open and locked while the file is this object's
};

// Removes, in the folder, the temporaries that a program which no longer
// runs left there (no program holds their lock), with what SQLite made beside
// them, and what SQLite made beside a temporary that is gone. One a program
// still writes is never touched, nor any file not named as this program's
// temporaries are. An earlier build's leftovers, named otherwise, stay.
void RemoveAbandonedTemporaries(const QString& folder);

} // namespace HomeFiles
