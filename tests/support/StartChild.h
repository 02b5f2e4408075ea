#pragma once
#include <QString>
#include <QStringList>

// The program's start (the data module opening the default account set and the
// catalogue of a home) run in a child process of the test program, as a user
// would start it, so that a lock held by the test is another program's lock.
struct TStartResult {
    QStringList shown; // the texts of the message boxes, in order
    int exitCode = -1;
};
// asOtherUser: the child gives up root first, so that file permissions apply.
TStartResult StartInChild(const QString& home, bool asOtherUser = false);

// Whether this run of the test program is such a child; then RunStartChild is its whole work.
bool IsStartChild();
int RunStartChild();
