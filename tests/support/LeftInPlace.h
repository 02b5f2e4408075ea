#pragma once
#include <QString>
#include <functional>
#include <vector>

// What another clerk may leave in a shared home in place of a file the
// program reads or locks, so that a reader would wait or read for ever: a
// pipe (an open for reading waits for a writer) or a link to /dev/zero
// (a read never ends). What stood there goes first, and its folder is made.
struct TLeftInPlace {
    const char* name;
    void (*make)(const QString& where);
    // What the program says of it at `where` (HomeFiles' words).
    std::function<QString(const QString& where)> refusal;
};
const std::vector<TLeftInPlace>& ThingsLeftInPlace();
// A sparse file of 16 GB (which costs its maker no disk), read to its end for
// minutes and held in memory by a reader that trusted its size. boundText is
// the bound of the kind of file read there as the program says it: "便签文件的上限 8 MB".
// The clerk's own (one typed past the bound, say), or another user's, which
// the refusal names (only root can give a file to another user: nobody).
enum class TWhose { Own, Another };
TLeftInPlace LargeFileLeftInPlace(const QString& boundText, TWhose whose = TWhose::Own);
// What may stand in place of a file the program reads whole: those above, and
// a large file, the clerk's own and, run by root, another user's.
std::vector<TLeftInPlace> ThingsLeftInPlaceOfARead(const QString& boundText);

// Limits this process's address space to what it holds now and `headroom`
// more: a reader that asks for far more than a file's kind needs fails, where
// it would have taken the machine's memory.
void LimitAddressSpace(qint64 headroom);

// Runs `body` in a child process of the test (a fork), given 256 MiB of
// memory beyond the test program's own, and answers its exit status: 0 when
// it held, 1 when it did not or threw (ran out of memory). A child still
// running after the watchdog's limit (a hang, never a measure of speed) is
// killed, and the answer is -1; a child that crashed answers -2.
int RunWatched(const std::function<bool()>& body);
