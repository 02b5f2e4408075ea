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
// onFullDisk: the child first puts an empty, full disk of its own (a small
// tmpfs in a mount namespace of its own) in place of the home's data folder.
// onNetworkShare: the child's file-system check finds every folder on a network share.
TStartResult StartInChild(const QString& home, bool asOtherUser = false, bool onFullDisk = false,
                          bool onNetworkShare = false);
// Whether this machine lets a child mount a disk of its own (root).
bool CanMountFullDisk();

// Whether this run of the test program is such a child; then RunStartChild is its whole work.
bool IsStartChild();
int RunStartChild();
