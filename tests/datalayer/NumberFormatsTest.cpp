/*
 * Checks how amounts are shown: in Chinese capital numerals, and through display patterns with a
 * positive and a negative part. The pattern builders take a number of decimals and, for money, a
 * currency symbol; the edit and column formats get the same values from the static fields of Comm,
 * so a test sets those first. FormatFloat is then tried on patterns of this kind with concrete
 * values.
 */
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/NumberFormats.h"
#include <gtest/gtest.h>

namespace {

// The amount is text, and its spelling matters: "0.05" gives 零伍分 but ".05" gives 伍分. Digits past
// the second decimal are cut, not rounded, so 1234.567 ends in 陆分. A minus on zero is dropped, a
// run of zeros inside a number is read as a single 零, and text that isn't a plain number, such as
// one with a comma, an exponent, a blank or full-width digits, gives an empty result.
TEST(NumberFormatsTest, AmountToCapital)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "零元整"},
        {"0", "零元整"},
        {"0.00", "零元整"},
        {".00", "零元整"},
        {"-0.00", "零元整"},
        {"0.", "零元整"},
        {".5", "伍角"},
        {".05", "伍分"},
        {".29", "贰角玖分"},
        {"0.5", "伍角"},
        {"0.50", "伍角"},
        {"0.05", "零伍分"},
        {"0.123", "壹角贰分"},
        {"1", "壹元整"},
        {"10", "壹拾元整"},
        {"101", "壹佰零壹元整"},
        {"110", "壹佰壹拾元整"},
        {"1001", "壹仟零壹元整"},
        {"10.5", "壹拾元伍角"},
        {"10.05", "壹拾元零伍分"},
        {"1000.05", "壹仟元零伍分"},
        {"1234.567", "壹仟贰佰叁拾肆元伍角陆分"},
        {"1234.5", "壹仟贰佰叁拾肆元伍角"},
        {"1234.56", "壹仟贰佰叁拾肆元伍角陆分"},
        {"10000", "壹万元整"},
        {"100000", "壹拾万元整"},
        {"100100", "壹拾万零壹佰元整"},
        {"1000000", "壹佰万元整"},
        {"100000000", "壹亿元整"},
        {"100010000", "壹亿零壹万元整"},
        {"110000000", "壹亿壹仟万元整"},
        {"1000000000000", "壹万亿元整"},
        {"-1234.50", "负壹仟贰佰叁拾肆元伍角"},
        {"-.50", "负伍角"},
        {"-12.00", "负壹拾贰元整"},
        {"12.", "壹拾贰元整"},
        {"12", "壹拾贰元整"},
        {"1,234.00", ""},
        {"1E-5", ""},
        {" 12", ""},
        {"--1", ""},
        {"１２", ""},
    };
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(AmountToCapital(amount), QString::fromUtf8(words)) << '"' << amount << '"';
}

TEST(NumberFormatsTest, CapitalHelpers)
{
    EXPECT_EQ(DigitToCapital("0"), "零");
    EXPECT_EQ(DigitToCapital("9"), "玖");
    EXPECT_EQ(DigitToCapital("."), "");
    // Positions count from the right, starting with 分 at 1 and 角 at 2; 3 is the 元 place and has no
    // word here. The digit of 1000000000000 stands at position 15, hence 壹万亿元整. Positions outside
    // 1 to 30 give an empty text.
    const std::pair<int, const char*> units[] = {
        {0, ""},   {1, "分"},  {2, "角"},   {3, ""},       {4, "拾"},     {5, "佰"},       {6, "仟"},
        {7, "万"}, {8, "拾"},  {11, "亿"},  {15, "万亿"},  {19, "亿亿"},  {23, "万亿亿"}, {27, "亿亿亿"},
        {28, "拾"}, {29, "佰"}, {30, "仟"}, {31, ""},
    };
    for (const auto& [position, word] : units)
        EXPECT_EQ(PositionUnit(position), QString::fromUtf8(word)) << position;
}

// The currency symbol takes the place of the first # and appears in money patterns only, so sums
// look the same for any symbol. With no decimals the quantity pattern is "#;-#", which shows
// nothing for zero.
TEST(NumberFormatsTest, Patterns)
{
    struct TCase {
        int decimals;
        const char* symbol;
        const char* money;
        const char* sum;
        const char* qty;
    };
    const TCase cases[] = {
        {0, "", "#,0;-#,0", "#,0;-#,0", "#;-#"},
        {0, "￥", "￥,0;-￥,0", "#,0;-#,0", "#;-#"},
        {1, "￥", "￥,0.0;-￥,0.0", "#,0.0;-#,0.0", "#0.0;-#0.0"},
        {2, "￥", "￥,0.00;-￥,0.00", "#,0.00;-#,0.00", "#0.00;-#0.00"},
        {2, "", "#,0.00;-#,0.00", "#,0.00;-#,0.00", "#0.00;-#0.00"},
        {2, "$", "$,0.00;-$,0.00", "#,0.00;-#,0.00", "#0.00;-#0.00"},
        {6, "￥", "￥,0.000000;-￥,0.000000", "#,0.000000;-#,0.000000", "#0.000000;-#0.000000"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(MoneyPattern(c.decimals, QString::fromUtf8(c.symbol)), QString::fromUtf8(c.money)) << c.decimals;
        EXPECT_EQ(SumPattern(c.decimals), c.sum) << c.decimals;
        EXPECT_EQ(QtyPattern(c.decimals), c.qty) << c.decimals;
    }
}

TEST(NumberFormatsTest, FormatsFromTheParameterCache)
{
    struct TCase {
        int priceDecimals;
        int qtyDecimals;
        const char* symbol;
        TEditFormat money;
        TEditFormat qty;
        const char* moneyColumn;
        const char* moneySum;
        const char* qtyColumn;
    };
    // The maximum length is 13 plus the decimals, for example 15 for 2 and 19 for 6. Decimals
    // outside 0 to 6 give an empty pattern, though the decimals and the length still follow the
    // setting, as the rows with 7 and -1 show.
    const TCase cases[] = {
        {2, 0, "￥", {2, 15, "￥,0.00;-￥,0.00"}, {0, 13, "#;-#"}, "￥,0.00;-￥,0.00", "#,0.00;-#,0.00", "#;-#"},
        {0, 3, "", {0, 13, "#,0;-#,0"}, {3, 16, "#0.000;-#0.000"}, "#,0;-#,0", "#,0;-#,0", "#0.000;-#0.000"},
        {7, 7, "￥", {7, 20, ""}, {7, 20, ""}, "", "", ""},
        {-1, 6, "￥", {-1, 12, ""}, {6, 19, "#0.000000;-#0.000000"}, "", "", "#0.000000;-#0.000000"},
    };
    for (const TCase& c : cases) {
        // These are global settings, so all three are written before any format is asked for; a
        // value left from the previous row would otherwise take part.
        Comm::PriceDecimals = c.priceDecimals;
        Comm::QtyDecimals = c.qtyDecimals;
        Comm::Param_cs_hbfh = QString::fromUtf8(c.symbol);
        const TEditFormat money = MoneyEditFormat();
        const TEditFormat qty = QtyEditFormat();
        EXPECT_EQ(money.decimals, c.money.decimals);
        EXPECT_EQ(money.maxLength, c.money.maxLength);
        EXPECT_EQ(money.displayFormat, c.money.displayFormat);
        EXPECT_EQ(qty.decimals, c.qty.decimals);
        EXPECT_EQ(qty.maxLength, c.qty.maxLength);
        EXPECT_EQ(qty.displayFormat, c.qty.displayFormat);
        EXPECT_EQ(MoneyColumnFormat(), QString::fromUtf8(c.moneyColumn)) << c.priceDecimals;
        EXPECT_EQ(MoneySummaryFormat(), c.moneySum) << c.priceDecimals;
        EXPECT_EQ(QtyColumnFormat(), c.qtyColumn) << c.qtyDecimals;
        // The summary shares the column's expected text, because quantities carry no symbol that a
        // total would have to drop.
        EXPECT_EQ(QtySummaryFormat(), c.qtyColumn) << c.qtyDecimals;
    }
}

TEST(NumberFormatsTest, FormatFloatAppliesPatterns)
{
    struct TCase {
        const char* pattern;
        double value;
        const char* text;
    };
    // Rounding comes before the choice of the part, so -0.001 becomes zero and shows ￥0.00 without
    // a minus. Each part decides its own leading digit: under "#0.00;-#.00" 0.5 gives 0.50 but
    // -0.5 gives -.50. With a single part the minus is added in front, and # after the point drops
    // trailing zeros and, if nothing follows, the point too.
    const TCase cases[] = {
        {"￥,0.00;-￥,0.00", 1234567.891, "￥1,234,567.89"},
        {"￥,0.00;-￥,0.00", -1234.5, "-￥1,234.50"},
        {"￥,0.00;-￥,0.00", 0, "￥0.00"},
        {"￥,0.00;-￥,0.00", -0.001, "￥0.00"},
        {"￥,0.00;-￥,0.00", 2.675, "￥2.68"},
        {"￥,0.00;-￥,0.00", -2.675, "-￥2.68"},
        {"#,0;-#,0", 999.5, "1,000"},
        {"#,0.00;-#,0.00", 12, "12.00"},
        {"#;-#", 0, ""},
        {"#;-#", 5, "5"},
        {"#;-#", -5, "-5"},
        {"#0.00;-#.00", 0.5, "0.50"},
        {"#0.00;-#.00", -0.5, "-.50"},
        {"#0.00;-#.00", -12.5, "-12.50"},
        {"#0.000000;-#.000000", 1.0 / 3, "0.333333"},
        {"#.00", 0.5, ".50"},
        {"0.##", 1.5, "1.5"},
        {"0.##", 2, "2"},
        {"0.00", -3, "-3.00"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.text))
            << c.pattern << ' ' << c.value;
}

} // namespace
