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
    QString (*refusal)(const QString& where);
};
const std::vector<TLeftInPlace>& ThingsLeftInPlace();

// Runs `body` in a child process of the test (a fork) and answers its exit
// status: 0 when it held. A child still running after the watchdog's limit (a
// hang, never a measure of speed) is killed, and the answer is -1; a child
// that crashed answers -2.
int RunWatched(const std::function<bool()>& body);
