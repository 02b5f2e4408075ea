#include "ParagraphUpdate.h"
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <algorithm>

namespace {

// The same text in the same look; what a note keeps of a paragraph.
bool SameParagraph(const QTextBlock& a, const QTextBlock& b)
{
    if (a.length() != b.length())
        return false;
    auto i = a.begin(), j = b.begin();
    for (; !i.atEnd() && !j.atEnd(); ++i, ++j) {
        const QTextFragment x = i.fragment(), y = j.fragment();
        if (x.length() != y.length() || x.charFormat() != y.charFormat() || x.text() != y.text())
            return false;
    }
    return i.atEnd() && j.atEnd();
}

// From the start of the paragraph `first` to the end of the paragraph `last`, its separator left out.
QTextCursor Paragraphs(QTextDocument& document, int first, int last)
{
    QTextCursor c(&document);
    c.setPosition(document.findBlockByNumber(first).position());
    const QTextBlock end = document.findBlockByNumber(last);
    c.setPosition(end.position() + end.length() - 1, QTextCursor::KeepAnchor);
    return c;
}

void ReplaceChangedParagraphs(QTextDocument& shown, QTextDocument& fresh)
{
    const int n = shown.blockCount(), m = fresh.blockCount(), both = std::min(n, m);
    int leading = 0;
    for (QTextBlock a = shown.begin(), b = fresh.begin(); leading < both && SameParagraph(a, b);
         a = a.next(), b = b.next())
        ++leading;
    if (leading == n && n == m)
        return;
    // At least one paragraph of each is replaced, so that one may be replaced by several or none.
    leading = std::min(leading, both - 1);
    int trailing = 0;
    for (QTextBlock a = shown.lastBlock(), b = fresh.lastBlock();
         trailing < both - leading - 1 && SameParagraph(a, b); a = a.previous(), b = b.previous())
        ++trailing;

    QTextCursor replaced = Paragraphs(shown, leading, n - trailing - 1);
    const QTextDocumentFragment changed = Paragraphs(fresh, leading, m - trailing - 1).selection();
    replaced.beginEditBlock();
    replaced.removeSelectedText();
    replaced.insertFragment(changed);
    replaced.endEditBlock();
}

} // namespace

void UpdateChangedParagraphs(QTextDocument& shown, QTextDocument& fresh)
{
    const bool undo = shown.isUndoRedoEnabled();
    shown.setUndoRedoEnabled(false); // which clears the history
    ReplaceChangedParagraphs(shown, fresh);
    shown.setUndoRedoEnabled(undo);
}

namespace {

// Longer than any word a clerk types: wrapping such a word at its boundaries
// takes time that grows with its length squared.
constexpr int kLongestWrappedWord = 1000;

// Characters between which a line may break: spaces, and the Chinese and
// Japanese scripts, which break between any two characters.
bool BreaksLine(QChar c) { return c.isSpace() || c.unicode() >= 0x2E80; }

} // namespace

QTextOption::WrapMode NoteWrapMode(const QTextDocument& note)
{
    int word = 0;
    for (QTextBlock block = note.begin(); block.isValid(); block = block.next()) {
        word = 0;
        for (const QChar c : block.text()) {
            word = BreaksLine(c) ? 0 : word + 1;
            if (word > kLongestWrappedWord)
                return QTextOption::WrapAnywhere;
        }
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}
