#pragma once
#include <QTextOption>

class QTextDocument;

// Makes the document on screen hold what `fresh` (read apart) holds, replacing
// only the paragraphs from the first to the last that differ: the editor lays
// out again only what changed, and cursors and the scroll position outside it
// stay where they were. Nothing of it is a step to undo; the undo history of
// `shown` is cleared.
void UpdateChangedParagraphs(QTextDocument& shown, QTextDocument& fresh);

// How an editor wraps the lines of the note: at word boundaries, unless a word
// of the note is so long (thousands of letters without a space, as a note
// another clerk damaged may hold) that finding its boundaries would take the
// editor minutes; such a note wraps anywhere.
QTextOption::WrapMode NoteWrapMode(const QTextDocument& note);
