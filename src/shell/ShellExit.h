#pragma once
#include <functional>

// Ends the program (a cancelled first login, a confirmed exit). Tests replace
// it to see that the program would end.
void EndApplication();
void SetEndApplication(std::function<void()> end); // empty restores the default
