#pragma once
#include <QString>

// Lines of Chinese text as clerks keep them in the notepad, each of
// `lineLength` characters and each different from the others.
QString ChineseLines(int lines, int lineLength = 240);
// A clerk's daily lines as the notepad keeps them, `characters` long: a date
// and time (as the clock button puts them), then lines of what happened, in
// Chinese with figures and order numbers, some 35 characters each.
QString DailyLines(int characters);
