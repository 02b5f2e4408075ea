#include "datalayer/sql/NumText.h"
#include <gtest/gtest.h>

TEST(NumText, FloatToTextIsPlainDecimal)
{
    const std::pair<double, const char*> cases[] = {
        {0.1 + 0.2, "0.3"}, {5, "5"}, {-12.25, "-12.25"}, {1e20, "100000000000000000000"},
        {1e-7, "0.0000001"}, {0, "0"}, {-0.0, "0"}, {123456789.123456, "123456789.123456"},
        {5.166666666666667, "5.16666666666667"}, {41.36, "41.36"},
    };
    for (auto [v, text] : cases)
        EXPECT_EQ(FloatToText(v).toStdString(), text) << v;
}

TEST(NumText, RoundToAddsEpsilonAndRoundsHalfAwayFromZero)
{
    const std::tuple<double, int, double> cases[] = {
        {2.675, 2, 2.68}, {1.005, 2, 1.01}, {5.166666, 2, 5.17}, {-2.5, 0, -2}, {2.5, 0, 3},
        {0.125, 2, 0.13}, {8.333333, 2, 8.33}, {41.355, 2, 41.36},
    };
    for (auto [x, n, want] : cases)
        EXPECT_DOUBLE_EQ(RoundTo(x, n), want) << x << " to " << n;
}

TEST(NumText, DatabaseRoundingIsHalfAwayFromZeroWithoutEpsilon)
{
    const std::tuple<double, int, double> cases[] = {
        {-1.005, 2, -1.01}, {-58.455, 2, -58.46}, {1.005, 2, 1.01}, {-2.5, 0, -3}, {0.0249999999, 2, 0.02},
    };
    for (auto [x, n, want] : cases)
        EXPECT_DOUBLE_EQ(RoundHalfAway(x, n), want) << x << " to " << n;
}
