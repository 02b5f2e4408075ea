#include "shell/ParagraphUpdate.h"
#include "shell/RtfText.h"
#include <QFont>
#include <QLatin1Char>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// A note of these paragraphs, the one numbered `bold` in bold.
void Fill(QTextDocument& note, const QStringList& paragraphs, int bold = -1)
{
    QTextCursor cursor(&note);
    for (int i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        QTextCharFormat look;
        look.setFontWeight(i == bold ? QFont::Bold : QFont::Normal);
        cursor.insertText(paragraphs[i], look);
    }
}

} // namespace

// The note on screen takes a note read afresh by the paragraphs that changed:
// it then holds just what the fresh note holds, with nothing to undo, and a
// cursor before the change keeps its place.
TEST(ParagraphUpdateTest, TheShownNoteBecomesTheFreshOneChangingOnlyWhatDiffers)
{
    const QStringList three{"甲", "乙", "丙"};
    const struct {
        const char* name;
        QStringList shown, fresh;
        int freshBold;
    } cases[] = {
        {"a key at the end", three, {"甲", "乙", "丙丁"}, -1},
        {"a paragraph inserted", three, {"甲", "乙", "新", "丙"}, -1},
        {"a paragraph removed", three, {"甲", "丙"}, -1},
        {"a paragraph emptied", three, {"甲", "", "丙"}, -1},
        {"a paragraph made bold", three, three, 1},
        {"repeated paragraphs, one fewer", {"甲", "甲", "甲"}, {"甲", "甲"}, -1},
        {"everything removed", three, {""}, -1},
        {"from nothing", {""}, three, -1},
        {"the same", three, three, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument shown, fresh;
        Fill(shown, c.shown);
        Fill(fresh, c.fresh, c.freshBold);
        QTextCursor before(&shown);
        const bool firstKept = c.shown.first() == c.fresh.first() && c.freshBold != 0 && !c.shown.first().isEmpty();
        if (firstKept)
            before.setPosition(1);
        UpdateChangedParagraphs(shown, fresh);
        EXPECT_EQ(shown.toPlainText(), c.fresh.join(QLatin1Char('\n')));
        EXPECT_EQ(RtfText::Write(shown), RtfText::Write(fresh));
        EXPECT_FALSE(shown.isUndoAvailable());
        if (firstKept)
            EXPECT_EQ(before.position(), 1);
    }
}

// Lines wrap at word boundaries unless a word is so long that finding its
// boundaries would take the editor minutes (a note another clerk damaged):
// then anywhere. Chinese text breaks between any two characters, and so
// counts as no long word however long its line.
TEST(ParagraphUpdateTest, ANoteWrapsAnywhereOnlyWhenAWordIsThousandsOfLettersLong)
{
    const struct {
        const char* name;
        QString text;
        QTextOption::WrapMode wrap;
    } cases[] = {
        {"words", QStringLiteral("call 13800000000 about order CJ26121510001\n").repeated(500),
         QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"a long Chinese line", QString(20000, QChar(u'甲')), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"a word of 1000 letters", QStringLiteral("ab 甲") + QString(1000, QLatin1Char('x')),
         QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"a word of 1001 letters", QStringLiteral("ab\n甲") + QString(1001, QLatin1Char('x')) + QStringLiteral(" cd"),
         QTextOption::WrapAnywhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument note;
        note.setPlainText(c.text);
        EXPECT_EQ(NoteWrapMode(note), c.wrap);
    }
}
