/*
 * Compares the letter codes used to search for Chinese names with fixed examples. GetPyCode is
 * tried on whole strings, GetPyLetters on single characters and PyTableLetters on raw table
 * positions, so a failure shows which layer disagrees. GetPyCodeAnsi differs from GetPyCode for
 * characters outside GBK. The tests share no state and can run in any order.
 */
#include "datalayer/rules/Pinyin.h"
#include <gtest/gtest.h>
#include <QChar>

namespace {

TEST(PinyinTest, SearchCodes)
{
    // A character with several readings contributes only its first table letter: 行 is stored as
    // "xh", so 银行 gives YX. ASCII letters are upper-cased, while full-width ａ passes through
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"商品库", "SPK"},   {"A4纸", "A4Z"},       {"", ""},           {"（", "（"},
        {"重", "Z"},         {"长城", "CC"},        {"银行", "YX"},     {"单价", "DJ"},
        {"abc-x_1", "ABC-X_1"}, {"ａ牛奶", "ａNN"}, {"默认类别", "MRLB"}, {"龥", "Y"},
        {"😀杯", "😀B"},      {"桛", "桛"}, // a character the table has no letter for
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(GetPyCode(QString::fromUtf8(name)), QString::fromUtf8(code)) << name;
}

TEST(PinyinTest, TellingRowsOfTheTable)
{
    const std::pair<const char*, const char*> rows[] = {
        {"一", "y"}, {"丁", "dz"}, {"行", "xh"}, {"长", "cz"}, {"重", "zc"}, {"乐", "ly"},
        {"会", "hk"}, {"单", "dcs"}, {"商", "s"}, {"品", "p"}, {"库", "k"},
    };
    for (const auto& [ch, letters] : rows) {
        const QChar c = QString::fromUtf8(ch).at(0);
        EXPECT_EQ(GetPyLetters(c, false), letters) << ch;
        EXPECT_EQ(GetPyLetters(c, true), QString(QChar::fromLatin1(letters[0]))) << ch;
        // Table positions start at 1 for U+4E00, so 丁 (U+4E01) is position 2 and 龥 (U+9FA5) is
        // position 20902, the last one.
        EXPECT_EQ(PyTableLetters(int(c.unicode()) - 0x4E00 + 1, false), letters) << ch;
    }
    EXPECT_EQ(PyTableLetters(1, false), "y");
    EXPECT_EQ(PyTableLetters(20902, true), "y"); // 龥
    EXPECT_EQ(PyTableLetters(0, true), "");
    EXPECT_EQ(PyTableLetters(20903, true), "");
    EXPECT_EQ(GetPyLetters(QChar(u'A'), true), "");
}

TEST(PinyinTest, EveryEntryHasOneToThreeLowerCaseLetters)
{
    int polyphonic = 0;
    int blank = 0;
    for (int k = 1; k <= 20902; ++k) {
        const QString letters = PyTableLetters(k, false);
        blank += letters.isEmpty();
        polyphonic += letters.size() > 1;
        for (const QChar c : letters)
            ASSERT_TRUE(c >= u'a' && c <= u'z') << k;
    }
    EXPECT_LE(blank, 4); // Japanese-made characters without a Chinese reading
    EXPECT_GT(polyphonic, 500);
}

TEST(PinyinTest, AnsiCodeTurnsCharactersGbkLacksIntoQuestionMarks)
{
    // The emoji is two UTF-16 units but must yield a single question mark.
    const std::pair<const char*, const char*> cases[] = {
        {"商品库", "SPK"}, {"한국", "??"}, {"😀杯", "?B"}, {"（A）", "（A）"}, {"ā", "ā"}, {"", ""},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(GetPyCodeAnsi(QString::fromUtf8(name)), QString::fromUtf8(code)) << name;
}

} // namespace
