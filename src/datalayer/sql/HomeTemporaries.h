#pragma once
#include <QString>

// The program's own temporary files: a copy written beside its target before
// it takes its place, and the file a replacement (HomeFiles::Replace) writes
// beside the file it replaces; and the sweep of those a program that ended
// left behind.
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

// Removes, in the folder, the temporary files (TTemporary, and a replacement's
// file written beside its target) that a program which no longer runs left
// there, with what SQLite made beside them: a temporary is left when no
// program holds its lock. One a program still writes is never touched, nor
// any file not named as a temporary of this program. Temporaries of an
// earlier build, which held no lock, go only once old enough that no copy
// still writes them.
void RemoveAbandonedTemporaries(const QString& folder);

} // namespace HomeFiles
