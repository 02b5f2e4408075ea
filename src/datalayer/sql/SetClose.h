#pragma once
#include <QString>
#include <functional>

// The end of this program's last connection on a set (or the catalogue),
// after SQLite closed it: whichever program ends last on a set leaves the
// whole set in its file, with no log or shared memory beside it.
//
// SQLite's close of the last connection folds the log into the file only when
// no other connection holds the set at that instant, and does not wait. Two
// programs closing at the same moment (a shutdown, a logout of several
// sessions) each still see the other's lock, and neither folds it. So the
// close is tried again, by a connection of SQLite's own that reads the set
// and closes, a few milliseconds apart (apart by chance, so that programs
// trying together do not meet again), for as long as the set is held only now
// and then: programs ending together hold it for a moment at a time. A set
// found held at every try of a row is held by a program still at work, or
// by one whose close is still to come: that program is not the last, and its
// own close folds the log once this one holds nothing.
//
// Runs only while no other connection of this program has the set open, and
// only while the file at the path is still the one opened (device, inode).
void LeaveTheSetWhole(const QString& setPath, quint64 device, quint64 inode);

// Called with the set's path once SQLite closed this program's last
// connection on it, before anything further is tried: tests hold programs
// there, so that their closes meet as at a shutdown. None by default.
void SetAfterSqliteCloseHook(std::function<void(const QString& setPath)> hook);
void AfterSqliteClose(const QString& setPath);
