#include "LeftInPlace.h"
#include "shell/RtfText.h"
#include <QColor>
#include <QFont>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <tuple>
#include <utility>

namespace {

QTextCharFormat Format(bool bold, bool italic, bool underline, double points, const QColor& color)
{
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    f.setFontUnderline(underline);
    f.setFontPointSize(points);
    f.setForeground(color);
    f.setFontFamilies({QStringLiteral("宋体")});
    return f;
}

// Sizes and colours as a notepad can show them.
bool LooksSane(const QTextDocument& doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.fontPointSize() < 1 || f.fontPointSize() > 1638)
                return false;
            if (f.foreground().style() != Qt::NoBrush && !f.foreground().color().isValid())
                return false;
        }
    return true;
}

// The child's part: reads the note given little memory beyond the test
// program's own, and ends with 0 when it read the text expected.
[[noreturn]] void ReadWithLittleMemory(const QByteArray& rtf, const QString& expected)
{
    LimitAddressSpace(qint64(256) << 20);
    QTextDocument doc;
    RtfText::Read(rtf, doc);
    const bool same = doc.toPlainText() == expected;
    if (!same)
        std::fprintf(stderr, "read: %s\n", qUtf8Printable(doc.toPlainText()));
    std::_Exit(same && LooksSane(doc) ? 0 : 1);
}

// Read in a child: a crash, or memory asked for far beyond the note's size,
// ends it by a signal and fails the test, not the test program.
void ReadInChild(const QByteArray& rtf, const QString& expected)
{
    EXPECT_EXIT(ReadWithLittleMemory(rtf, expected), ::testing::ExitedWithCode(0), "");
}

} // namespace

TEST(RtfTextTest, PlainParagraphsSurviveARoundTrip)
{
    const QString text = QStringLiteral("2026-12-12 09:30 进货单已核对\n{括号} \\反斜杠 \t制表\n\nlast 𠀀 line");
    QTextDocument doc;
    doc.setPlainText(text);
    const QByteArray rtf = RtfText::Write(doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    for (char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "RTF is 7-bit text";
    QTextDocument back;
    RtfText::Read(rtf, back);
    EXPECT_EQ(back.toPlainText(), text);
}

TEST(RtfTextTest, RunFormattingSurvivesARoundTrip)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("普通"), Format(false, false, false, 12, Qt::black));
    cursor.insertText(QStringLiteral("粗体"), Format(true, false, false, 16, Qt::red));
    cursor.insertText(QStringLiteral("斜下划"), Format(false, true, true, 9, QColor(0, 0, 200)));
    QTextDocument back;
    RtfText::Read(RtfText::Write(doc), back);
    ASSERT_EQ(back.toPlainText(), QStringLiteral("普通粗体斜下划"));
    const auto formatAt = [&back](int pos) {
        QTextCursor c(&back);
        c.setPosition(pos + 1);
        return c.charFormat();
    };
    EXPECT_FALSE(formatAt(0).fontWeight() >= QFont::Bold);
    EXPECT_EQ(formatAt(0).fontPointSize(), 12);
    EXPECT_TRUE(formatAt(2).fontWeight() >= QFont::Bold);
    EXPECT_EQ(formatAt(2).fontPointSize(), 16);
    EXPECT_EQ(formatAt(2).foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(formatAt(4).fontItalic());
    EXPECT_TRUE(formatAt(4).fontUnderline());
    EXPECT_EQ(formatAt(4).foreground().color(), QColor(0, 0, 200));
    EXPECT_EQ(formatAt(4).fontFamilies().toStringList().value(0), QStringLiteral("宋体"));
}

TEST(RtfTextTest, ReadsOtherWritersTextAndSkipsWhatItDoesNotKnow)
{
    // Font table with an ANSI Chinese name, a skipped destination, \' bytes in
    // the GB code page, a \u with its fallback character, and \par.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                           "{\\*\\generator Msftedit 5.41;}{\\info{\\title x}}\\viewkind4\\uc1\\pard\\f0\\fs24 "
                           "\\'c4\\'e3\\'ba\\'c3 \\u20320?\\par second\\par\n}";
    QTextDocument doc;
    RtfText::Read(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("你好 你\nsecond\n"));
}

// Any clerk may write the shared note: whatever stands in it, the reader
// neither crashes nor asks for memory beyond the note's size, and reads the text.
TEST(RtfTextTest, HostileNotesReadAsFarAsTheyRead)
{
    const QString hello = QStringLiteral("hello\n");
    const struct {
        QByteArray rtf;
        QString text;
    } cases[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f-3 SimSun;}}\n\\f0 hello\\par\n}\n", hello},
        {"{\\rtf1\\ansi{\\fonttbl{\\f-200000 SimSun;}}\n\\f0 hello\\par\n}\n", hello},
        {"{\\rtf1\\ansi{\\fonttbl{\\f999999999 SimSun;}}\n\\f0 hello\\par\n}\n", hello},
        {"{\\rtf1{\\fonttbl{\\f0 A;}{\\f0 B}{\\f99999999999999999999 C;}{\\f-1 D}}\\f-1 hello\\par}", hello},
        {"{\\rtf1\\f7 hello\\par}", hello},
        {"{\\rtf1{\\colortbl;\\red99999\\green-5\\blue300;}\\cf1 hello\\cf999999999 \\par}", hello},
        {"{\\rtf1\\fs-24 hel\\fs0 l\\fs999999999 o\\par}", hello},
        {"{\\rtf1\\uc999999999\\u20320?hello\\par}", QStringLiteral("你hello\n")},
        {"{\\rtf1\\uc-5\\u20320?hello\\par}", QStringLiteral("你hello\n")},
        {"{\\rtf1{\\uc2\\u20320}hello\\par}", QStringLiteral("你hello\n")},
        {"{\\rtf1\\u-99999?\\u99999?hello\\par}", hello},
        {"{\\rtf1 " + QByteArray(100000, '{') + "hello\\par" + QByteArray(100000, '}') + "}", hello},
        {"{\\rtf1 " + QByteArray(100000, '{') + "hello\\par", hello},
        {"}}}{\\rtf1{\\b hello\\par", hello},
        {"{\\rtf1{\\'}hello\\par}", hello},
        {"{\\rtf1 hello\\par\\'", hello},
        {"{\\rtf1 hello\\par\\'4", hello},
        {"{\\rtf1 hello\\par\\", hello},
        {"{\\rtf1{\\*\\pict\\bin3 }}}}hello\\par}", hello},
        {"{\\rtf1 hello\\par\\bin999999999 {}", hello},
        {"{\\rtf1\\fs" + QByteArray(100000, '9') + " hello\\par}", hello},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf.left(120).toStdString());
        ReadInChild(c.rtf, c.text);
    }
}

// A paragraph that changes its look thousands of times would take the editor
// minutes to lay out: the reader keeps its first 256 changes, every
// character, and the rest of the paragraph in the look it then has. The next
// paragraph changes its looks again.
TEST(RtfTextTest, AParagraphKeepsAllItsTextAndAtMost256ChangesOfLook)
{
    QByteArray rtf = "{\\rtf1 ";
    QString text;
    for (int i = 0; i < 5000; ++i) {
        rtf += "\\b a\\b0 b";
        text += QStringLiteral("ab");
    }
    rtf += "\\par \\b c\\b0 d}";
    QTextDocument doc;
    RtfText::Read(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), text + QStringLiteral("\ncd"));
    const auto looks = [](const QTextBlock& block) {
        int runs = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            ++runs;
        return runs;
    };
    EXPECT_EQ(looks(doc.firstBlock()), 257);
    EXPECT_EQ(looks(doc.lastBlock()), 2);
}

namespace {

// What the reader made of a note, in one number: see each case.
using TMeasure = std::function<int(const QTextDocument&)>;

QByteArray Repeated(const QByteArray& unit, int times)
{
    QByteArray out;
    out.reserve(unit.size() * times);
    for (int i = 0; i < times; ++i)
        out += unit;
    return out;
}

// The first look of each paragraph: how often it changes from the one before, from the plain look on.
int ChangesOfBold(const QTextDocument& doc)
{
    int changes = 0;
    bool bold = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const bool now = block.begin().fragment().charFormat().fontWeight() >= QFont::Bold;
        changes += now != bold;
        bold = now;
    }
    return changes;
}

int Faces(const QTextDocument& doc)
{
    std::set<std::tuple<QString, double, int, bool>> faces;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            faces.emplace(f.fontFamilies().toStringList().value(0), f.fontPointSize(), f.fontWeight(), f.fontItalic());
        }
    return int(faces.size());
}

// Whether the paragraph numbered `block` is read in the default font and colour.
bool DefaultLook(const QTextDocument& doc, int block)
{
    const QTextCharFormat f = doc.findBlockByNumber(block).begin().fragment().charFormat();
    return f.fontFamilies().toStringList().isEmpty() && f.foreground().style() == Qt::NoBrush;
}

// The paragraphs "\fF\cfC a", one a font and colour.
QByteArray InFontsAndColours(std::initializer_list<std::pair<int, int>> looks)
{
    QByteArray out;
    for (const auto& [font, colour] : looks)
        out += "\\f" + QByteArray::number(font) + "\\cf" + QByteArray::number(colour) + " a\\par ";
    return out;
}

} // namespace

// A note as large as the notepad reads comes up in a few seconds and takes
// each key at once only as far as the editor can show it so: the reader keeps
// at most 131,072 paragraphs (the rest left out), paragraphs of at most 65,536
// characters (a longer one goes on in a new paragraph, never between the two
// halves of a character), 65,536 changes of look and 256 faces in the whole
// note, and 256 fonts (of names up to 256 letters) and 4,096 colours from its
// tables.
TEST(RtfTextTest, ANoteKeepsNoMoreThanTheEditorShowsInAMoment)
{
    const QString x(65535, QLatin1Char('x'));
    QByteArray fonts = "{\\fonttbl{\\f1 " + QByteArray(257, 'N') + ";}"; // a name too long: f2 to f257 are kept
    for (int f = 2; f < 300; ++f)
        fonts += "{\\f" + QByteArray::number(f) + " F" + QByteArray::number(f) + ";}";
    const struct {
        const char* name;
        QByteArray rtf;
        TMeasure measure;
        int expected;
    } cases[] = {
        {"paragraphs", "{\\rtf1 " + Repeated("a\\par ", 140000) + "}",
         [](const QTextDocument& doc) {
             return doc.toPlainText() == QStringLiteral("a\n").repeated(131071) + QStringLiteral("a") ? doc.blockCount() : -1;
         },
         131072},
        {"a long paragraph", "{\\rtf1 " + QByteArray(150000, 'y') + "}",
         [](const QTextDocument& doc) {
             const QStringList lines = doc.toPlainText().split(QLatin1Char('\n'));
             return lines.join(QString()) == QString(150000, QLatin1Char('y')) ? int(lines.first().size()) : -1;
         },
         65536},
        {"a character at a paragraph's end", "{\\rtf1 " + x.toLatin1() + "\\u-10179?\\u-8704?y}",
         [&x](const QTextDocument& doc) {
             return doc.toPlainText() == x + QStringLiteral("\U0001F600\ny") ? doc.blockCount() : -1;
         },
         2},
        {"changes of look", "{\\rtf1 " + Repeated("{\\b a}\\par a\\par ", 40000) + "}", ChangesOfBold, 65536},
        {"faces", []() -> QByteArray {
             QByteArray rtf = "{\\rtf1 ";
             for (int size = 10; size < 310; ++size)
                 rtf += "\\fs" + QByteArray::number(size) + " a\\par ";
             return rtf + "}";
         }(),
         Faces, 256},
        {"fonts and colours past their tables' most",
         "{\\rtf1" + fonts + "}{\\colortbl;" + Repeated("\\red9;", 4096) + "}"
             + InFontsAndColours({{2, 0}, {1, 0}, {257, 0}, {258, 0}, {0, 4095}, {0, 4096}}) + "}",
         [](const QTextDocument& doc) {
             int defaults = 0;
             for (int block = 0; block < 6; ++block)
                 defaults = defaults * 2 + DefaultLook(doc, block);
             return defaults;
         },
         0b010101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        RtfText::Read(c.rtf, doc);
        EXPECT_EQ(c.measure(doc), c.expected);
    }
}
