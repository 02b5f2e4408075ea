#pragma once

// First pinyin letters of U+4E00..U+9FA5: three characters an entry in code
// point order, the usual reading's letter first, padded with blanks.
inline constexpr char32_t kPyFirstCode = 0x4E00;
inline constexpr char32_t kPyLastCode = 0x9FA5;
inline constexpr int kPyEntryWidth = 3;
inline constexpr int kPyEntryCount = int(kPyLastCode - kPyFirstCode + 1);

extern const char kPyLetterTable[];
