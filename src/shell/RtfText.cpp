#include "RtfText.h"
#include <QChar>
#include <QColor>
#include <QFont>
#include <QLatin1Char>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <vector>

namespace RtfText {
namespace {

QByteArray Escaped(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == '\n' || u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0x80) {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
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

// One group's character state while reading.
struct TState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font = 0;
    int halfPoints = 24;
    int color = 0;
    int ucSkip = 1;
    enum { Text, Skip, FontTable, ColorTable } dest = Text;
};

class TReader {
public:
    TReader(const QByteArray& rtf, QTextDocument& doc) : in(rtf), cursor(&doc) {}
    void Run();

private:
    void ControlWord();
    void ControlSymbol();
    void Plain(char c);
    void Emit(const QString& text);
    void FlushBytes();
    QTextCharFormat Format() const;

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
    int skipChars = 0;
};

void TReader::Run()
{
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
            if (pos < in.size() && QChar::isLetter(uchar(in[pos])))
                ControlWord();
            else
                ControlSymbol();
        } else if (c != '\r' && c != '\n') {
            Plain(c);
        }
    }
    FlushBytes();
}

void TReader::ControlWord()
{
    const qsizetype start = pos;
    while (pos < in.size() && QChar::isLetter(uchar(in[pos])))
        ++pos;
    const QByteArray word = in.mid(start, pos - start);
    const qsizetype numStart = pos;
    if (pos < in.size() && (in[pos] == '-' || QChar::isDigit(uchar(in[pos]))))
        ++pos;
    while (pos < in.size() && QChar::isDigit(uchar(in[pos])))
        ++pos;
    const bool hasNumber = pos > numStart;
    const int n = hasNumber ? in.mid(numStart, pos - numStart).toInt() : 1;
    if (pos < in.size() && in[pos] == ' ')
        ++pos;

    TState& s = stack.back();
    if (word == "u") {
        FlushBytes();
        Emit(QString(QChar(ushort(qint16(n)))));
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
        s.font = n;
    else if (word == "fs")
        s.halfPoints = n;
    else if (word == "cf")
        s.color = n;
    else if (word == "b")
        s.bold = n != 0;
    else if (word == "i")
        s.italic = n != 0;
    else if (word == "ul")
        s.underline = n != 0;
    else if (word == "ulnone")
        s.underline = false;
    else if (word == "uc")
        s.ucSkip = n;
    else if (word == "plain")
        s = TState{.ucSkip = s.ucSkip, .dest = s.dest};
    else if (word == "par" || word == "line")
        Emit(QStringLiteral("\n"));
    else if (word == "tab")
        Emit(QStringLiteral("\t"));
}

void TReader::ControlSymbol()
{
    if (pos >= in.size())
        return;
    const char c = in[pos++];
    if (c == '\'') {
        const int byte = in.mid(pos, 2).toInt(nullptr, 16);
        pos += 2;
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
        Emit(QStringLiteral("\n"));
    } else if (c == '~') {
        Emit(QStringLiteral("\u00a0"));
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
    QStringDecoder gbk("GB18030");
    const QString text = gbk.isValid() ? gbk.decode(ansiBytes) : QString::fromLatin1(ansiBytes);
    ansiBytes.clear();
    Emit(text);
}

void TReader::Emit(const QString& text)
{
    const auto dest = stack.back().dest;
    if (dest == TState::FontTable) {
        fontName += text;
        return;
    }
    if (dest != TState::Text)
        return;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        if (!lines[i].isEmpty())
            cursor.insertText(lines[i], Format());
    }
}

QTextCharFormat TReader::Format() const
{
    const TState& s = stack.back();
    QTextCharFormat f;
    if (s.font >= 0 && s.font < fonts.size() && !fonts[s.font].isEmpty())
        f.setFontFamilies({fonts[s.font]});
    f.setFontPointSize(s.halfPoints / 2.0);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    if (s.color > 0 && s.color < int(colors.size()))
        f.setForeground(colors[s.color]);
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
            body += "\\plain\\f" + QByteArray::number(IndexOf(fonts, family)) + "\\fs"
                + QByteArray::number(qRound(points * 2)) + "\\cf" + QByteArray::number(IndexOf(colors, color.name()) + 1);
            if (f.fontWeight() >= QFont::Bold)
                body += "\\b";
            if (f.fontItalic())
                body += "\\i";
            if (f.fontUnderline())
                body += "\\ul";
            body += ' ' + Escaped(fragment.text());
        }
    }
    QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + ' ' + Escaped(fonts[i]) + ";}";
    out += "}\n{\\colortbl;";
    for (const QString& name : colors) {
        const QColor c(name);
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
            + QByteArray::number(c.blue()) + ';';
    }
    out += "}\n" + body + "\n}\n";
    return out;
}

void Read(const QByteArray& rtf, QTextDocument& document)
{
    document.clear();
    TReader(rtf, document).Run();
}

} // namespace RtfText
