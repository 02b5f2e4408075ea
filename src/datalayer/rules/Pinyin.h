#pragma once
#include <QChar>
#include <QString>

// Search codes: the upper-cased first pinyin letters of a name (商品库 -> "SPK").
// Characters outside U+4E00..U+9FA5 pass unchanged; only ASCII letters are upper-cased.
QString GetPyCode(const QString& text);
// The search code of a name as the ANSI (GBK) code page holds it: a character
// GBK cannot hold becomes "?" first.
QString GetPyCodeAnsi(const QString& text);
// The letters of one character's table entry: the first only, or with
// firstOnly off all letters up to the first blank (丁 -> "dz"). Empty outside the table.
QString GetPyLetters(QChar c, bool firstOnly);
// The same by 1-based entry index (code point - 0x4E00 + 1).
QString PyTableLetters(int index, bool firstOnly);
