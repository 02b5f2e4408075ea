#pragma once

// Brings the current account set to the present layout through the dated steps.
// The mark cs_employdate of the parameter row says how far a database has come;
// each step runs in its own transaction and moves the mark only when it succeeded,
// so a failed step is tried again at the next login. Runs after every login.
void upgradeDatabase();
