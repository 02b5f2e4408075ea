/*
 * Patches the ToUnicode maps inside a finished PDF held in memory. Each stretch from begincmap to
 * endcmap is scanned for four-digit hex codes in angle brackets, and a radical's code with a known
 * ideograph is overwritten by it. The lookup table is built once, on first use, from Unicode
 * decompositions and the glyphs of the CJK font.
 */
#include "PdfTextMap.h"
#include <QByteArray>
#include <QChar>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRawFont>

namespace {

constexpr char16_t kRadicalsFirst = 0x2E80;
constexpr char16_t kRadicalsLast = 0x2FDF;

// Radical → ideograph: the Kangxi radicals by their compatibility decomposition,
// the radical supplement by the ideograph that shares the radical's glyph.
const QHash<char16_t, char16_t>& RadicalIdeographs()
{
    static const QHash<char16_t, char16_t> map = [] {
        QHash<char16_t, char16_t> m;
        const QRawFont font = QRawFont::fromFont(QFont(QStringLiteral("Noto Sans CJK SC")));
        QHash<quint32, char16_t> ideographByGlyph;
        QString ideographs;
        for (char16_t c = 0x4E00; c <= 0x9FFF; ++c)
            ideographs += QChar(c);
        const QList<quint32> glyphs = font.glyphIndexesForString(ideographs);
        // Code points run upwards, so the lowest ideograph drawn with a glyph is kept; glyph 0
        // means the font lacks the character.
        for (int i = 0; i < glyphs.size(); ++i)
            if (glyphs[i] && !ideographByGlyph.contains(glyphs[i]))
                ideographByGlyph.insert(glyphs[i], ideographs[i].unicode());
        for (char16_t r = kRadicalsFirst; r <= kRadicalsLast; ++r) {
            const QString decomposed = QChar(r).decomposition();
            if (decomposed.size() == 1 && decomposed[0].unicode() >= 0x4E00) {
                m.insert(r, decomposed[0].unicode());
                continue;
            }
            const QList<quint32> g = font.glyphIndexesForString(QString(QChar(r)));
            if (!g.isEmpty() && g[0] && ideographByGlyph.contains(g[0]))
                m.insert(r, ideographByGlyph.value(g[0]));
        }
        return m;
    }();
    return map;
}

// Padding to four digits keeps the text's length, so the end position held by MendCMap stays
// right.
QByteArray Hex4(char16_t v) { return QByteArray::number(v, 16).toUpper().rightJustified(4, '0'); }

void MendCMap(QByteArray& pdf, qsizetype from, qsizetype to)
{
    const auto& map = RadicalIdeographs();
    for (qsizetype i = pdf.indexOf('<', from); i >= 0 && i + 5 < to; i = pdf.indexOf('<', i + 1)) {
        // The closing bracket must stand five places on, so only four-character codes are read:
        // 2F42 becomes 6587.
        if (pdf[i + 5] != '>')
            continue;
        bool ok = false;
        const uint code = pdf.mid(i + 1, 4).toUInt(&ok, 16);
        if (!ok || code < kRadicalsFirst || code > kRadicalsLast)
            continue;
        const auto it = map.find(char16_t(code));
        if (it != map.end())
            pdf.replace(i + 1, 4, Hex4(*it));
    }
}

} // namespace

void MendPdfTextMap(QByteArray& pdf)
{
    for (qsizetype at = pdf.indexOf("begincmap"); at >= 0; at = pdf.indexOf("begincmap", at + 1)) {
        // Without an endcmap from here on, no later map can be closed either.
        const qsizetype end = pdf.indexOf("endcmap", at);
        if (end < 0)
            break;
        MendCMap(pdf, at, end);
    }
}
