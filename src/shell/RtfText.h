#pragma once
#include <QByteArray>
#include <QTextDocument>

class QTextDocument;

// The small rich-text subset the notepad keeps in note.rtf: paragraphs of runs
// with font, size, colour, bold, italic and underline. The reader understands
// what the writer writes and skips what it does not know in other RTF files.
namespace RtfText {

// The most paragraphs a note is read with: a note of more reads up to its
// last one, so the notepad never saves one (RtfText.cpp says why).
inline constexpr int kMostParagraphs = 131072;

QByteArray Write(const QTextDocument& document);
// Replaces what the document holds, as no step to undo. Best into a document
// nobody shows: one on screen lays out its text again at each run inserted.
void Read(const QByteArray& rtf, QTextDocument& document);

} // namespace RtfText
