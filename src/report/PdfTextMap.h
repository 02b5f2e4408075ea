#pragma once
#include <QByteArray>

// Qt writes the text layer of a PDF mapping each glyph to its lowest code point,
// and Noto CJK draws many ideographs with the glyph of a radical that comes
// first (文 as ⽂ U+2F42, 角 as ⻆ U+2EC6): copied or searched text then holds
// radicals. This rewrites those code points in the PDF's ToUnicode maps to the
// ideographs, in place (same length, so the file's offsets stay valid).
void MendPdfTextMap(QByteArray& pdf);
