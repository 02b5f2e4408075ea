#include "RtfText.h"
#include <QChar>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QLatin1Char>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

namespace RtfText {
namespace {

void AppendNumber(QByteArray& out, int n)
{
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
}

// RTF is 7-bit text: the syntax characters escaped, every character past
// ASCII a \u code unit followed by the '?' a reader without Unicode shows.
// Written straight into the bytes: a note of a million characters at each key.
void AppendEscaped(QByteArray& out, QStringView text)
{
    constexpr qsizetype kLongest = 9; // "\u-32768?"
    const qsizetype start = out.size();
    out.resize(start + text.size() * kLongest);
    char* p = out.data() + start;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            *p++ = '\\';
            *p++ = char(u);
        } else if (u >= 0x20 && u < 0x80) {
            *p++ = char(u);
        } else if (u == '\t') {
            p = std::copy_n("\\tab ", 5, p);
        } else if (u == '\n' || u == QChar::LineSeparator) {
            p = std::copy_n("\\line ", 6, p);
        } else if (u >= 0x80) {
            p = std::copy_n("\\u", 2, p);
            p = std::to_chars(p, p + 6, int(qint16(u))).ptr;
            *p++ = '?';
        }
    }
    out.resize(p - out.constData());
}

// The fonts or colours a note names, each numbered in the order first met.
class TTable {
public:
    int NumberOf(const QString& value)
    {
        const int next = int(values.size());
        const int number = numbers.value(value, next);
        if (number == next) {
            numbers.insert(value, next);
            values << value;
        }
        return number;
    }
    const QStringList& Values() const { return values; }

private:
    QStringList values;
    QHash<QString, int> numbers;
};

// Any clerk may write the shared note: no number read from it is trusted as
// an index or a size. A number outside these bounds is not taken.
constexpr int kDeepestGroup = 256; // deeper groups read as part of the one at this depth
constexpr int kLongestFallback = 8; // \uc: ANSI characters that stand in for one \u
// Looks one paragraph may change to: laying a paragraph out takes time that
// grows with the square of its changes of look, so thousands of them would
// keep the notepad from coming up. Past this, the paragraph's text goes on in
// the look it has; its characters are all kept.
constexpr int kMostRunsInParagraph = 256;
constexpr int kSmallestHalfPoints = 2, kLargestHalfPoints = 3276; // \fs: 1 to 1638 points, else the default

// What a note as large as the notepad reads may hold and still come up in a
// few seconds and take a key in a tenth of a second, far beyond what clerks
// type (half a million characters of daily lines are some 17,000 paragraphs
// in a look or two): the editor inserts and lays out each paragraph, change
// of look and face as the note comes up, saves each again at every key, and
// lays a paragraph out whole at each key typed into it.
// Changes of look in the whole note; past these, its text goes on in the look it has.
constexpr int kMostChangesOfLook = 65536;
// Characters of a paragraph; a longer one goes on in a new paragraph.
constexpr int kLongestParagraph = 65536;
// (Paragraphs: kMostParagraphs; a note of more reads up to its last one.)
// Fonts the font table names, each looked for among the system's fonts, and
// the length of their names; a run in a font past these reads in the default one.
constexpr int kMostFonts = 256, kLongestFontName = 256;
// Colours the colour table gives; a run in a colour past these reads in the default one.
constexpr int kMostColors = 4096;
// Faces (a font at a size, bold or not, italic or not) the note is shown in:
// the system keeps each face it draws in a cache whose upkeep takes time
// that grows with the square of their number. A change of look to a face
// past these is not taken: the text goes on in the look it has.
constexpr int kMostFaces = 256;

// How the characters of a group look.
struct TLook {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font = 0;
    int halfPoints = 24;
    int color = 0;
    bool operator==(const TLook&) const = default;
};

// The face of a look: its font's name (empty for the default), size, bold, italic.
using TFace = std::tuple<QString, int, bool, bool>;

// One group's state while reading.
struct TState {
    TLook look;
    int ucSkip = 1;
    enum { Text, Skip, FontTable, ColorTable } dest = Text;
};

// Reads into a document nobody shows, in one insertion a run of characters
// that look alike: a note of thousands of lines reads in milliseconds.
class TReader {
public:
    TReader(const QByteArray& rtf, QTextDocument& doc) : in(rtf), cursor(&doc) {}
    void Run();

private:
    void OpenGroup();
    void CloseGroup();
    void KeepFontName();
    void AddToFontName(QStringView text);
    void ControlWord();
    void ControlSymbol();
    void AnsiByte();
    void Plain(char c);
    void Text(QStringView text);
    void Char(QChar c);
    void AddToRun(QStringView text); // characters of the group's look, in the run
    void AddLookedAlike(QStringView text);
    bool TakeFace(const TLook& look);
    void BreakParagraph();
    void FlushBytes();
    void FlushRun();
    QTextCharFormat Format(const TLook& look) const;

    const QByteArray& in;
    qsizetype pos = 0;
    QTextCursor cursor;
    std::vector<TState> stack{TState{}};
    qsizetype groupsBeyondDeepest = 0;
    QHash<int, QString> fonts; // by the number the table gives: only the fonts it names
    int fontNumber = 0;
    QString fontName;
    std::vector<QColor> colors;
    int red = 0, green = 0, blue = 0;
    QByteArray ansiBytes;
    QStringDecoder gbk{"GB18030", QStringDecoder::Flag::Stateless};
    int skipChars = 0;
    QString run; // read, not yet inserted, all of runLook
    TLook runLook;
    int runsInParagraph = 0; // inserted into the paragraph being read
    qsizetype charsInParagraph = 0;
    int changesOfLook = 0;
    std::set<TFace> faces; // of the looks taken
    int paragraphs = 1;
    bool lastParagraphRead = false; // past the most paragraphs: the rest is left out
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int ColorPart(int n) { return std::clamp(n, 0, 255); }

void TReader::Run()
{
    cursor.beginEditBlock();
    while (pos < in.size() && !lastParagraphRead) {
        const char c = in[pos++];
        if (c == '{') {
            OpenGroup();
        } else if (c == '}') {
            CloseGroup();
        } else if (c == '\\') {
            if (pos < in.size() && IsLetter(in[pos]))
                ControlWord();
            else
                ControlSymbol();
        } else if (c != '\r' && c != '\n') {
            Plain(c);
        }
    }
    FlushBytes();
    FlushRun();
    cursor.endEditBlock();
}

// A fallback never reaches past its group.
void TReader::OpenGroup()
{
    FlushBytes();
    skipChars = 0;
    if (int(stack.size()) < kDeepestGroup)
        stack.push_back(stack.back());
    else
        ++groupsBeyondDeepest;
}

void TReader::CloseGroup()
{
    FlushBytes();
    skipChars = 0;
    if (stack.back().dest == TState::FontTable && !fontName.trimmed().isEmpty())
        KeepFontName();
    if (groupsBeyondDeepest > 0)
        --groupsBeyondDeepest;
    else if (stack.size() > 1)
        stack.pop_back();
}

void TReader::KeepFontName()
{
    const QString name = fontName.trimmed();
    if (name.size() <= kLongestFontName && (fonts.size() < kMostFonts || fonts.contains(fontNumber)))
        fonts.insert(fontNumber, name);
    fontName.clear();
}

// A name past the longest is read no further: it is not kept.
void TReader::AddToFontName(QStringView text)
{
    if (fontName.size() <= kLongestFontName)
        fontName += text.first(std::min(text.size(), kLongestFontName + 1 - fontName.size()));
}

void TReader::ControlWord()
{
    const qsizetype start = pos;
    while (pos < in.size() && IsLetter(in[pos]))
        ++pos;
    const std::string_view word(in.constData() + start, size_t(pos - start));
    const bool negative = pos < in.size() && in[pos] == '-';
    if (negative)
        ++pos;
    const qsizetype digits = pos;
    qint64 number = 0;
    for (; pos < in.size() && IsDigit(in[pos]); ++pos)
        number = std::min<qint64>(number * 10 + (in[pos] - '0'), 1'000'000'000);
    const bool hasNumber = pos > digits;
    const int n = hasNumber ? int(negative ? -number : number) : 1;
    if (pos < in.size() && in[pos] == ' ')
        ++pos;

    TState& s = stack.back();
    if (word == "u") { // a UTF-16 code unit, signed or not
        FlushBytes();
        if (n >= -0x8000 && n <= 0xffff)
            Char(QChar(char16_t(n)));
        skipChars = s.ucSkip;
        return;
    }
    if (skipChars > 0) { // a control word stands in for one fallback character
        --skipChars;
        return;
    }
    FlushBytes();
    if (word == "fonttbl")
        s.dest = TState::FontTable;
    else if (word == "colortbl")
        s.dest = TState::ColorTable;
    else if (word == "stylesheet" || word == "info" || word == "pict" || word == "header" || word == "footer")
        s.dest = TState::Skip;
    else if (word == "bin" && hasNumber) // bytes of a picture, which may hold braces
        pos += std::clamp<qsizetype>(n, 0, in.size() - pos);
    else if (word == "red")
        red = ColorPart(n);
    else if (word == "green")
        green = ColorPart(n);
    else if (word == "blue")
        blue = ColorPart(n);
    else if (word == "f" && s.dest == TState::FontTable)
        fontNumber = n;
    else if (word == "f")
        s.look.font = n;
    else if (word == "fs")
        s.look.halfPoints = n >= kSmallestHalfPoints && n <= kLargestHalfPoints ? n : TLook{}.halfPoints;
    else if (word == "cf")
        s.look.color = n;
    else if (word == "b")
        s.look.bold = n != 0;
    else if (word == "i")
        s.look.italic = n != 0;
    else if (word == "ul")
        s.look.underline = n != 0;
    else if (word == "ulnone")
        s.look.underline = false;
    else if (word == "uc" && n >= 0 && n <= kLongestFallback)
        s.ucSkip = n;
    else if (word == "plain")
        s.look = TLook{};
    else if (word == "par" || word == "line")
        Text(u"\n");
    else if (word == "tab")
        Text(u"\t");
}

void TReader::ControlSymbol()
{
    if (pos >= in.size())
        return;
    const char c = in[pos++];
    if (c == '\'') {
        AnsiByte();
    } else if (c == '*') {
        stack.back().dest = TState::Skip;
    } else if (c == '\\' || c == '{' || c == '}') {
        Plain(c);
    } else if (c == '\r' || c == '\n') {
        Text(u"\n");
    } else if (c == '~') {
        Text(u"\u00a0");
    }
}

// \'hh: a byte in two hex digits. One cut short stands for nothing, and
// what follows its digits (a brace above all) is read as it is.
void TReader::AnsiByte()
{
    int byte = 0, digits = 0;
    for (int digit; digits < 2 && pos < in.size() && (digit = HexDigit(in[pos])) >= 0; ++pos, ++digits)
        byte = byte * 16 + digit;
    if (digits < 2)
        return;
    if (skipChars > 0) {
        --skipChars;
        return;
    }
    ansiBytes += char(byte);
}

void TReader::Plain(char c)
{
    if (skipChars > 0) {
        --skipChars;
        return;
    }
    if (stack.back().dest != TState::Text)
        FlushBytes();
    switch (stack.back().dest) {
    case TState::FontTable:
        if (c == ';') {
            KeepFontName();
        } else {
            const QChar letter = QLatin1Char(c);
            AddToFontName(QStringView(&letter, 1));
        }
        break;
    case TState::ColorTable:
        if (c == ';') {
            if (int(colors.size()) < kMostColors)
                colors.emplace_back(red, green, blue);
            red = green = blue = 0;
        }
        break;
    case TState::Skip:
        break;
    case TState::Text:
        ansiBytes += c;
        break;
    }
}

void TReader::FlushBytes()
{
    if (ansiBytes.isEmpty())
        return;
    const QString text = gbk.isValid() ? gbk.decode(ansiBytes) : QString::fromLatin1(ansiBytes);
    ansiBytes.clear();
    Text(text);
}

void TReader::Text(QStringView text)
{
    const TState& s = stack.back();
    if (s.dest == TState::FontTable) {
        AddToFontName(text);
        return;
    }
    if (s.dest != TState::Text)
        return;
    for (qsizetype start = 0;;) {
        const qsizetype end = text.indexOf(u'\n', start);
        const QStringView line = text.sliced(start, (end < 0 ? text.size() : end) - start);
        if (!line.isEmpty())
            AddToRun(line);
        if (end < 0)
            return;
        BreakParagraph();
        start = end + 1;
    }
}

void TReader::BreakParagraph()
{
    FlushRun();
    if (paragraphs == kMostParagraphs) {
        lastParagraphRead = true;
        return;
    }
    cursor.insertBlock();
    ++paragraphs;
    runsInParagraph = 0;
    charsInParagraph = 0;
}

// One character, most often: a \u of Chinese text.
void TReader::Char(QChar c)
{
    const TState& s = stack.back();
    if (s.dest != TState::Text || c == u'\n')
        Text(QStringView(&c, 1));
    else
        AddToRun(QStringView(&c, 1));
}

// A paragraph grown to its longest goes on in a new one, never between the
// two halves of a character.
void TReader::AddToRun(QStringView text)
{
    while (!text.isEmpty() && !lastParagraphRead) {
        if (charsInParagraph >= kLongestParagraph && !text.front().isLowSurrogate()) {
            BreakParagraph();
            continue;
        }
        const qsizetype taken = std::min(text.size(), std::max<qsizetype>(kLongestParagraph - charsInParagraph, 1));
        AddLookedAlike(text.first(taken));
        text = text.sliced(taken);
    }
}

void TReader::AddLookedAlike(QStringView text)
{
    const TLook& look = stack.back().look;
    if (!(look == runLook) && runsInParagraph < kMostRunsInParagraph && changesOfLook < kMostChangesOfLook
        && TakeFace(look)) {
        FlushRun();
        runLook = look;
        ++changesOfLook;
    }
    run += text;
    charsInParagraph += text.size();
}

bool TReader::TakeFace(const TLook& look)
{
    TFace face{fonts.value(look.font), look.halfPoints, look.bold, look.italic};
    if (int(faces.size()) >= kMostFaces && !faces.contains(face))
        return false;
    faces.insert(std::move(face));
    return true;
}

void TReader::FlushRun()
{
    if (run.isEmpty())
        return;
    cursor.insertText(run, Format(runLook));
    run.clear();
    ++runsInParagraph;
}

QTextCharFormat TReader::Format(const TLook& look) const
{
    QTextCharFormat f;
    if (const QString font = fonts.value(look.font); !font.isEmpty())
        f.setFontFamilies({font});
    f.setFontPointSize(look.halfPoints / 2.0);
    f.setFontWeight(look.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(look.italic);
    f.setFontUnderline(look.underline);
    if (look.color > 0 && look.color < int(colors.size()))
        f.setForeground(colors[look.color]);
    return f;
}

// The control words that give a run its look, from the plain look on.
QByteArray LookWords(const QTextCharFormat& f, const QFont& defaultFont, TTable& fonts, TTable& colors)
{
    const QStringList families = f.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? defaultFont.family() : families.first();
    const double points = f.fontPointSize() > 0 ? f.fontPointSize() : defaultFont.pointSizeF();
    const QColor color = f.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : f.foreground().color();
    QByteArray words = "\\plain\\f";
    AppendNumber(words, fonts.NumberOf(family));
    words += "\\fs";
    AppendNumber(words, qRound(points * 2));
    words += "\\cf";
    AppendNumber(words, colors.NumberOf(color.name()) + 1);
    if (f.fontWeight() >= QFont::Bold)
        words += "\\b";
    if (f.fontItalic())
        words += "\\i";
    if (f.fontUnderline())
        words += "\\ul";
    return words + ' ';
}

} // namespace

QByteArray Write(const QTextDocument& document)
{
    TTable fonts;
    TTable colors; // "#rrggbb", colour 0 is the default
    const QFont defaultFont = document.defaultFont();
    QHash<int, QByteArray> looks; // by the document's number of a look, which its fragments share
    QByteArray body;
    const QTextBlock first = document.begin();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (block != first)
            body += "\\par\n";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            auto look = looks.constFind(fragment.charFormatIndex());
            if (look == looks.cend())
                look = looks.insert(fragment.charFormatIndex(), LookWords(fragment.charFormat(), defaultFont, fonts, colors));
            body += *look;
            AppendEscaped(body, fragment.text());
        }
    }
    QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < fonts.Values().size(); ++i) {
        out += "{\\f";
        AppendNumber(out, i);
        out += ' ';
        AppendEscaped(out, fonts.Values()[i]);
        out += ";}";
    }
    out += "}\n{\\colortbl;";
    for (const QString& name : colors.Values()) {
        const QColor c(name);
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
            + QByteArray::number(c.blue()) + ';';
    }
    out += "}\n";
    out.reserve(out.size() + body.size() + 3);
    out += body;
    out += "\n}\n";
    return out;
}

void Read(const QByteArray& rtf, QTextDocument& document)
{
    // A note read is no step to undo: thousands of its insertions kept would cost seconds.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    TReader(rtf, document).Run();
    document.setUndoRedoEnabled(undo);
}

} // namespace RtfText
