#include "shell/RtfText.h"
#include <QColor>
#include <QFont>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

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
