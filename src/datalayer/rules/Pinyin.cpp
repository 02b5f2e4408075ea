/*
 * Turns names into search codes by looking each character up in a fixed-width letter table.
 * GetPyCode asks GetPyLetters for a first letter, which turns the code point into a 1-based index
 * for PyTableLetters; an empty answer means the character is handled as plain text. GetPyCodeAnsi
 * first replaces what GBK cannot hold, then goes the same way.
 */
#include "Pinyin.h"
#include "PinyinTable.h"
#include <cerrno>
#include <iconv.h>
#include <QChar>
#include <QList>

namespace {

bool InTable(char32_t code) { return code >= kPyFirstCode && code <= kPyLastCode; }

// An iconv handle from UTF-32 to GBK, opened once for the process.
class TGbkEncoder {
public:
    TGbkEncoder() : handle(iconv_open("GBK", "UTF-32LE")) {}
    ~TGbkEncoder()
    {
        if (handle != iconv_t(-1))
            iconv_close(handle);
    }
    TGbkEncoder(const TGbkEncoder&) = delete;
    TGbkEncoder& operator=(const TGbkEncoder&) = delete;

    bool CanHold(char32_t code)
    {
        if (code < 0x80)
            return true;
        if (handle == iconv_t(-1))
            return false;
        char in[4] = {char(code & 0xFF), char((code >> 8) & 0xFF), char((code >> 16) & 0xFF), char(code >> 24)};
        char out[8];
        char* inPtr = in;
        char* outPtr = out;
        size_t inLeft = sizeof in;
        size_t outLeft = sizeof out;
        // Puts the shared handle back to its initial state, so nothing left by an earlier
        // character, failed or not, affects this answer.
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        return iconv(handle, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1);
    }

private:
    iconv_t handle;
};

} // namespace

QString PyTableLetters(int index, bool firstOnly)
{
    if (index < 1 || index > kPyEntryCount)
        return QString();
    // Index 2 (丁, U+4E01) starts at offset (2 - 1) * 3 = 3.
    const char* entry = kPyLetterTable + (index - 1) * kPyEntryWidth;
    int n = 0;
    while (n < (firstOnly ? 1 : kPyEntryWidth) && entry[n] != ' ')
        ++n;
    return QString::fromLatin1(entry, n);
}

QString GetPyLetters(QChar c, bool firstOnly)
{
    if (!InTable(c.unicode()))
        return QString();
    return PyTableLetters(int(c.unicode() - kPyFirstCode) + 1, firstOnly);
}

QString GetPyCode(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const QString letter = GetPyLetters(c, true);
        if (!letter.isEmpty())
            out += letter.at(0).toUpper();
        else if (c.unicode() >= u'a' && c.unicode() <= u'z')
            out += QChar(c.unicode() - u'a' + u'A');
        else
            out += c;
    }
    return out;
}

QString GetPyCodeAnsi(const QString& text)
{
    static TGbkEncoder gbk;
    QString held;
    held.reserve(text.size());
    // Going by code points rather than QChars makes a surrogate pair that GBK cannot hold one "?",
    // not two.
    for (const char32_t code : text.toUcs4())
        held += gbk.CanHold(code) ? QString::fromUcs4(&code, 1) : QStringLiteral("?");
    return GetPyCode(held);
}
