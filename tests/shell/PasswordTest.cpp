#include "ShellFixture.h"
#include "datalayer/SqlFunctions.h"
#include "shell/OperatorPassword.h"
#include "shell/PasswordHash.h"

TEST(PasswordHashTest, DigestIsSaltedAndNotReadable)
{
    const QString a = PasswordHash::Make(QStringLiteral("secret-1"));
    const QString b = PasswordHash::Make(QStringLiteral("secret-1"));
    EXPECT_TRUE(a.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_NE(a, b); // salted: the same password gives different digests
    EXPECT_FALSE(a.contains(QStringLiteral("secret")));
    EXPECT_TRUE(PasswordHash::Matches(a, QStringLiteral("secret-1")));
    EXPECT_TRUE(PasswordHash::Matches(b, QStringLiteral("secret-1")));
    EXPECT_FALSE(PasswordHash::Matches(a, QStringLiteral("secret-2")));
    EXPECT_FALSE(PasswordHash::Matches(a, QString()));
    EXPECT_FALSE(PasswordHash::IsPlain(a));
}

TEST(PasswordHashTest, EmptyStaysEmptyAndOlderPlainTextStillCompares)
{
    EXPECT_EQ(PasswordHash::Make(QString()), QString());
    EXPECT_TRUE(PasswordHash::Matches(QString(), QString()));
    EXPECT_FALSE(PasswordHash::Matches(QString(), QStringLiteral("x")));
    EXPECT_TRUE(PasswordHash::IsPlain(QStringLiteral("123")));
    EXPECT_TRUE(PasswordHash::Matches(QStringLiteral("123"), QStringLiteral("123")));
    EXPECT_FALSE(PasswordHash::Matches(QStringLiteral("123"), QStringLiteral("1234")));
    EXPECT_FALSE(PasswordHash::Matches(QStringLiteral("pbkdf2-sha256$x$y$z"), QStringLiteral("x")));
}

TEST(PasswordHashTest, StoredFormIsTheSanitisedTrimmedText)
{
    EXPECT_EQ(StoredPasswordForm(QStringLiteral("  it's ")), QStringLiteral("it‘s"));
    EXPECT_EQ(StoredPasswordForm(QStringLiteral("a-b/(c)")), QStringLiteral("a-b/(c)"));
    EXPECT_EQ(StoredPasswordForm(QStringLiteral("x^y`z")), QStringLiteral("xyz"));
}

using OperatorPasswordTest = TShellTest;

TEST_F(OperatorPasswordTest, TypedPasswordsMatchTheirOperatorOnly)
{
    const struct {
        const char* typed;
        const char* tried;
        bool accepted;
    } cases[] = {
        {"it's", "it's", true},       {"it's", "it‘s", true}, // the stored form of ' is ‘
        {"a-b/c(1)", "a-b/c(1)", true}, {" pw ", "pw", true},
        {"pw", "PW", false},           {"", "", true},
        {"", "x", false},              {"x", "", false},
    };
    for (const auto& c : cases) {
        SetOperatorPassword(QStringLiteral("100001"), QString::fromUtf8(c.typed));
        EXPECT_EQ(OperatorPasswordMatches(QStringLiteral("100001"), QString::fromUtf8(c.tried)), c.accepted)
            << c.typed << " / " << c.tried;
    }
    EXPECT_FALSE(OperatorPasswordMatches(QStringLiteral("999999"), QString()));
}

TEST_F(OperatorPasswordTest, StoredPasswordsAreNotReadable)
{
    AddOperator(QStringLiteral("100002"), QStringLiteral("张三"), QStringLiteral("100001"), QStringLiteral("zs-2020"));
    const QString kept = GetSqlValue(QStringLiteral("select a_pwd from jxc_admin where a_sn='100002'"));
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_FALSE(kept.contains(QStringLiteral("zs")));
    EXPECT_FALSE(kept.contains(QStringLiteral("2020")));
    SetOperatorPassword(QStringLiteral("100002"), QString());
    EXPECT_EQ(GetSqlValue(QStringLiteral("select a_pwd from jxc_admin where a_sn='100002'")), QString());
}
