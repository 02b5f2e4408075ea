#include "RtfText.h"
#include <QChar>
#include <QColor>
#include <QFont>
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
#include <string_view>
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

int IndexOf(QStringList& list, const QString& value)
{
    int i = int(list.indexOf(value));
    if (i < 0) {
        list << value;
        i = int(list.size()) - 1;
    }
    return i;
}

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
    void ControlWord();
    void ControlSymbol();
    void Plain(char c);
    void Text(QStringView text);
    void Char(QChar c);
    void AddToRun(QStringView text); // characters of the group's look, in the run
    void FlushBytes();
    void FlushRun();
    QTextCharFormat Format(const TLook& look) const;

    const QByteArray& in;
    qsizetype pos = 0;
    QTextCursor cursor;
    std::vector<TState> stack{TState{}};
    QStringList fonts;
    int fontNumber = 0;
    QString fontName;
    std::vector<QColor> colors;
    int red = 0, green = 0, blue = 0;
    QByteArray ansiBytes;
    QStringDecoder gbk{"GB18030", QStringDecoder::Flag::Stateless};
    int skipChars = 0;
    QString run; // read, not yet inserted, all of runLook
    TLook runLook;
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
    return 0;
}

void TReader::Run()
{
    cursor.beginEditBlock();
    while (pos < in.size()) {
        const char c = in[pos++];
        if (c == '{') {
            FlushBytes();
            stack.push_back(stack.back());
        } else if (c == '}') {
            FlushBytes();
            if (stack.back().dest == TState::FontTable && !fontName.trimmed().isEmpty()) {
                if (fonts.size() <= fontNumber)
                    fonts.resize(fontNumber + 1);
                fonts[fontNumber] = fontName.trimmed();
                fontName.clear();
            }
            if (stack.size() > 1)
                stack.pop_back();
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
    const int n = pos > digits ? int(negative ? -number : number) : 1;
    if (pos < in.size() && in[pos] == ' ')
        ++pos;

    TState& s = stack.back();
    if (word == "u") {
        FlushBytes();
        Char(QChar(char16_t(qint16(n))));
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
    else if (word == "red")
        red = n;
    else if (word == "green")
        green = n;
    else if (word == "blue")
        blue = n;
    else if (word == "f" && s.dest == TState::FontTable)
        fontNumber = n;
    else if (word == "f")
        s.look.font = n;
    else if (word == "fs")
        s.look.halfPoints = n;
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
    else if (word == "uc")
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
        int byte = 0;
        for (const qsizetype end = std::min(pos + 2, in.size()); pos < end; ++pos)
            byte = byte * 16 + HexDigit(in[pos]);
        if (skipChars > 0) {
            --skipChars;
            return;
        }
        ansiBytes += char(byte);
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
            if (fonts.size() <= fontNumber)
                fonts.resize(fontNumber + 1);
            fonts[fontNumber] = fontName.trimmed();
            fontName.clear();
        } else {
            fontName += QLatin1Char(c);
        }
        break;
    case TState::ColorTable:
        if (c == ';') {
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
        fontName += text;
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
        FlushRun();
        cursor.insertBlock();
        start = end + 1;
    }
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

void TReader::AddToRun(QStringView text)
{
    const TLook& look = stack.back().look;
    if (!(look == runLook))
        FlushRun();
    runLook = look;
    run += text;
}

void TReader::FlushRun()
{
    if (run.isEmpty())
        return;
    cursor.insertText(run, Format(runLook));
    run.clear();
}

QTextCharFormat TReader::Format(const TLook& look) const
{
    QTextCharFormat f;
    if (look.font >= 0 && look.font < fonts.size() && !fonts[look.font].isEmpty())
        f.setFontFamilies({fonts[look.font]});
    f.setFontPointSize(look.halfPoints / 2.0);
    f.setFontWeight(look.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(look.italic);
    f.setFontUnderline(look.underline);
    if (look.color > 0 && look.color < int(colors.size()))
        f.setForeground(colors[look.color]);
    return f;
}

} // namespace

QByteArray Write(const QTextDocument& document)
{
    QStringList fonts;
    QStringList colors; // "#rrggbb", colour 0 is the default
    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            body += "\\par\n";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            const QStringList families = f.fontFamilies().toStringList();
            const QString family = families.isEmpty() ? document.defaultFont().family() : families.first();
            const double points = f.fontPointSize() > 0 ? f.fontPointSize() : document.defaultFont().pointSizeF();
            const QColor color = f.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : f.foreground().color();
            body += "\\plain\\f";
            AppendNumber(body, IndexOf(fonts, family));
            body += "\\fs";
            AppendNumber(body, qRound(points * 2));
            body += "\\cf";
            AppendNumber(body, IndexOf(colors, color.name()) + 1);
            if (f.fontWeight() >= QFont::Bold)
                body += "\\b";
            if (f.fontItalic())
                body += "\\i";
            if (f.fontUnderline())
                body += "\\ul";
            body += ' ';
            AppendEscaped(body, fragment.text());
        }
    }
    QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i) {
        out += "{\\f";
        AppendNumber(out, i);
        out += ' ';
        AppendEscaped(out, fonts[i]);
        out += ";}";
    }
    out += "}\n{\\colortbl;";
    for (const QString& name : colors) {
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
