/*
 * Pins down how numbers are rounded and written as text, first in the program's ordinary locale
 * and then under a German one with a decimal comma. Two roundings are told apart: RoundTo adds
 * 0.000000001 before rounding, as the books do, while RoundHalfAway adds nothing. The locale tests
 * build their locale once per suite, switch to it before each test and restore the old one
 * afterwards. They compare the C++ results with the database's round() on an in-memory connection.
 */
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/NumText.h"
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>

// The text never uses an exponent, drops trailing zeros and has no minus on zero. Mostly 15
// significant digits are kept, which turns 0.1 + 0.2 into 0.3, but 1000000000.000001 keeps 16 so
// that its sixth decimal survives.
TEST(NumText, FloatToTextIsPlainDecimal)
{
    const std::pair<double, const char*> cases[] = {
        {0.1 + 0.2, "0.3"}, {5, "5"}, {-12.25, "-12.25"}, {1e20, "100000000000000000000"},
        {1e-7, "0.0000001"}, {0, "0"}, {-0.0, "0"}, {123456789.123456, "123456789.123456"},
        {5.166666666666667, "5.16666666666667"}, {41.36, "41.36"}, {1000000000.000001, "1000000000.000001"},
        {-1234567890.123456, "-1234567890.123456"}, {1234567890.1 + 0.2, "1234567890.3"}, {999999999.9999999, "1000000000"},
        {123456789012345678.0, "123456789012346000"},
    };
    for (auto [v, text] : cases)
        EXPECT_EQ(FloatToText(v).toStdString(), text) << v;
}

// The small amount is added whatever the sign: 2.675, held as a double just below that value, is
// lifted to 2.68, while -2.5 becomes -2.499999999 and so rounds to -2.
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

namespace {

// A German locale (decimal comma) built for the tests in a folder of their own,
// so they need no locale the machine happens to have.
class TDecimalCommaLocale {
public:
    TDecimalCommaLocale()
    {
        if (!dir.isValid())
            return;
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                                      QStringLiteral("UTF-8"), dir.filePath(QStringLiteral("de_DE.UTF-8"))});
        // Waits without a time limit. Success is judged by the compiled locale being there, not by
        // the exit code; if localedef can't be started, the wait returns false and the tests are
        // skipped.
        built = localedef.waitForFinished(-1) && QFileInfo::exists(dir.filePath(QStringLiteral("de_DE.UTF-8")));
    }
    bool Built() const { return built; }
    // The folder that contains de_DE.UTF-8, not that entry itself, because LOCPATH names the place
    // to search.
    QByteArray Path() const { return dir.path().toLocal8Bit(); }

private:
    // Deletes the folder when destroyed, so this object has to live as long as any test uses the
    // locale.
    QTemporaryDir dir;
    bool built = false;
};

} // namespace

// Rounding and the text of numbers on a desktop whose numbers use a decimal comma.
class NumTextUnderDecimalComma : public ::testing::Test {
protected:
    static void SetUpTestSuite() { locale = std::make_unique<TDecimalCommaLocale>(); }
    static void TearDownTestSuite() { locale.reset(); }

    void SetUp() override
    {
        if (!locale->Built())
            GTEST_SKIP() << "localedef could not build de_DE.UTF-8 (its sources come with the Debian package locales)";
        // Copied into a string because a later setlocale call may overwrite the buffer it returns.
        previous = std::setlocale(LC_ALL, nullptr);
        // Must be set before the next setlocale call, which looks in LOCPATH for the locale.
        qputenv("LOCPATH", locale->Path());
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        conn.OpenMemory();
    }
    void TearDown() override
    {
        // Empty means that SetUp skipped before changing anything, so there is nothing to restore.
        if (previous.empty())
            return;
        std::setlocale(LC_ALL, previous.c_str());
        qunsetenv("LOCPATH");
    }

    // Returns the first column of the first row; the statement has to yield one.
    double Sql(const QString& sql, const QVariantList& params)
    {
        TStatement st(conn, sql);
        st.Bind(params);
        EXPECT_TRUE(st.Step()) << sql.toStdString();
        return st.Value(0).toDouble();
    }

    static inline std::unique_ptr<TDecimalCommaLocale> locale;
    std::string previous;
    TConnection conn{QStringLiteral("decimal comma")};
};

TEST_F(NumTextUnderDecimalComma, CppAndDatabaseRoundHalvesAwayAndKeepWhatTheDoubleHolds)
{
    // x, places, x rounded half away from zero (the same double in C++, in the
    // database and, at six places, as a stored figure; -x gives its negative),
    // and x rounded as the books round, adding 0.000000001 first.
    const std::tuple<double, int, double, double> cases[] = {
        {0.125, 2, 0.13, 0.13},
        {2.675, 2, 2.68, 2.68},
        {1.0000005, 6, 1.000001, 1.000001},
        {1.0000004995, 6, 1, 1.000001},
        {1000000000.000001, 6, 1000000000.000001, 1000000000.000001},
        {1234567890.123456, 6, 1234567890.123456, 1234567890.123456},
        {1000000000.0000005, 6, 1000000000.000001, 1000000000.000001},
        {98765432109.87654, 6, 98765432109.87654, 98765432109.87654},
        {0.0249999999, 2, 0.02, 0.03},
        {1.15 * 3, 1, 3.5, 3.5},
    };
    for (auto [x, n, halfAway, books] : cases) {
        SCOPED_TRACE(FloatToText(x).toStdString() + " to " + std::to_string(n));
        // Checked for positive x only, since the added amount is not symmetric: 0.125 gives 0.13,
        // but -0.125 becomes -0.124999999 and gives -0.12. Negative values are compared with the
        // database's own expression below.
        EXPECT_EQ(RoundTo(x, n), books);
        for (const double sign : {1.0, -1.0}) {
            const double v = sign * x;
            const double want = sign * halfAway;
            // Exact equality is meant here. 1.15 * 3 is held as 3.4499999999999997 and must still
            // give 3.5, the same double in C++ and in SQL.
            EXPECT_EQ(RoundHalfAway(v, n), want) << v;
            EXPECT_EQ(Sql(QStringLiteral("select round(?,?)"), {v, n}), want) << v;
            if (n == 6)
                EXPECT_EQ(AsStored(v), want) << v;
            EXPECT_EQ(RoundTo(v, n), Sql(QStringLiteral("select round(?+0.000000001,?)"), {v, n})) << v;
            // What the books print of a figure reads back as the same figure.
            EXPECT_EQ(FloatToText(want).toDouble(), want) << v;
        }
    }
}
