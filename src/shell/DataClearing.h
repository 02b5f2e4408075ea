#pragma once
#include <QString>

// The clearing levels of the data-clearing window and the wizard, on the set in use.
enum class TClearLevel {
    Business,    // documents, ledgers and stock; goods, parties, operators and settings stay
    Initial,     // Business, and the suppliers and customers with their lists back to their seeds
    Everything,  // a new account set: operator admin with an empty password
};

// Runs one level, all or nothing, then gives the freed space back under a progress dialog.
void ClearSetInUse(TClearLevel level);
// After a clearing: when the logged-in operator no longer exists as logged in,
// the login shows again (cancelling it ends the program).
void ReloginIfOperatorGone();
// The clearing window's own backup: the set in use into the program's home
// folder under the backup name. Shows where it went, or why it failed; false on failure.
bool BackupBeforeClearing();
