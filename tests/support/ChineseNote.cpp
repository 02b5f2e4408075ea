#include "ChineseNote.h"
#include <QChar>
#include <QLatin1Char>

QString ChineseLines(int lines, int lineLength)
{
    QString text;
    text.reserve(lines * (lineLength + 1));
    for (int line = 0; line < lines; ++line) {
        if (line > 0)
            text += QLatin1Char('\n');
        for (int i = 0; i < lineLength; ++i)
            text += QChar(char16_t(0x4e00 + (line * 7919 + i * 31) % 20000));
    }
    return text;
}
