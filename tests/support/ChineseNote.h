#pragma once
#include <QString>

// Lines of Chinese text as clerks keep them in the notepad, each of
// `lineLength` characters and each different from the others.
QString ChineseLines(int lines, int lineLength = 240);
