/*
 * Pins down small text functions with tables of input and expected output (two character filters,
 * two readings of a stored switch and a search for the n-th occurrence of a word), all called
 * directly without a database or fixture, so that each row stands alone.
 */
#include "datalayer/rules/Rights.h"
#include <gtest/gtest.h>

namespace {

TEST(TextRulesTest, SanitisersMapEveryCharacterOfTheTable)
{
    struct TCase {
        const char* typed;
        const char* sql;
        const char* name;
    };
    // SafeSqlText widens brackets, plus, minus and slash where SafeNameText keeps them. Both drop
    // ^ and ` and leave * and # alone.
    const TCase cases[] = {
        {"'", "‘", "‘"},   {"?", "？", "？"}, {"%", "％", "％"}, {"!", "！", "！"}, {"$", "￥", "￥"},
        {"&", "＆", "＆"}, {",", "，", "，"}, {"(", "（", "("},   {")", "）", ")"},   {"+", "＋", "+"},
        {"-", "－", "-"},  {"/", "／", "/"},  {"@", "＠", "＠"}, {"^", "", ""},      {"~", "～", "～"},
        {"`", "", ""},     {"\"", "“", "“"},  {"*", "*", "*"},   {"#", "#", "#"},    {"a_b;c=d", "a_b;c=d", "a_b;c=d"},
        {"商品", "商品", "商品"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(SafeSqlText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.sql)) << c.typed;
        EXPECT_EQ(SafeNameText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.name)) << c.typed;
    }
}

TEST(TextRulesTest, SanitisersWorkOnWholeTexts)
{
    EXPECT_EQ(SafeSqlText("A-(1/2)+B"), "A－（1／2）＋B");
    EXPECT_EQ(SafeNameText("A-(1/2)+B"), "A-(1/2)+B");
    EXPECT_EQ(SafeSqlText("^a`b^c`"), "abc");
    EXPECT_EQ(SafeNameText("^a`b^c`"), "abc");
    EXPECT_EQ(SafeSqlText("x' or '1'='1"), "x‘ or ‘1‘=‘1");
    EXPECT_EQ(SafeSqlText(""), "");
}

TEST(TextRulesTest, TruthRules)
{
    struct TCase {
        const char* text;
        bool isTrue;
        bool notFalse;
    };
    // The two functions differ only for an empty text, which is neither true nor false. Case
    // matters: False is false, but false counts as true.
    const TCase cases[] = {
        {"", false, true},      {"0", false, false},    {"False", false, false}, {"false", true, true},
        {"1", true, true},      {"True", true, true},   {"x", true, true},       {"-1", true, true},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(IsTrueText(c.text), c.isTrue) << '"' << c.text << '"';
        EXPECT_EQ(IsNotFalseText(c.text), c.notFalse) << '"' << c.text << '"';
    }
}

TEST(TextRulesTest, PosAfterNth)
{
    struct TCase {
        const char* what;
        const char* text;
        int n;
        int pos;
    };
    // Positions count from 1, and 0 means no match. With fewer than n matches the last one is
    // returned: in the third text the word stands at 3, 11 and 19, so n=2 gives 11 and n=4 gives
    // 19.
    const TCase cases[] = {
        {"order", "select * from t order by id", 4, 17},
        {"order", "select * from t", 4, 0},
        {"order", "a order b order c order", 2, 11},
        {"order", "a order b order c order", 4, 19},
        {"order", "a order b order", 0, 0},
        {"aa", "aaaa", 4, 3}, // each search starts one character after the last match
        {"", "abc", 4, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PosAfterNth(c.what, c.text, c.n), c.pos) << c.text << " n=" << c.n;
}

} // namespace
