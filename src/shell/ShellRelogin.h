#pragma once

// After the books under the logged-in operator were replaced (a restore, a
// clearing), that operator may no longer exist: the login shows again as at
// program start, and cancelling it ends the program.
void ForceRelogin();
