#pragma once
#include <QString>
#include <QStringList>

// This running program's seat among the programs sharing the data folder.
// One login often works on several seats at once; the lines a seat stages
// (document lines not yet saved, the work tables jxc_tempspxf and
// jxc_scjgdpltmp) carry its key in a_seat beside the login name, so that a
// save takes only the lines of the seat that entered them.
//
// A seat is the lowest number no running program holds, kept by a lock file in
// data/seats/ for the whole run (THomeLock). A program that died frees its
// seat, and the next program to take it finds the dead one's staged lines as
// its own, to clear or keep as before. SQL reads the key as seat(); the data
// module takes the seat when it opens the set, so that no statement waits on
// a lock file.
const QString& SeatKey();
// What another user left in the place of seat lock files, passed over when
// the seat was taken, each naming its file; empty when nothing was.
const QStringList& SeatRefusals();
// Gives the seat up (the data module's end); the next SeatKey takes one again.
void LeaveSeat();

// The condition "the row was staged by this login on this seat", for a table
// under `alias` (none by default); its one value is the login name. A row
// without a seat (staged before seats were kept) is its login's on every seat,
// as it was.
QString OwnRow(const QString& alias = QString());
