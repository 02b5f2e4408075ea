/*
 * Checks how operator passwords are hashed and compared, first on the hash functions alone, then
 * through the operator table. A password goes through PasswordHash::Make into a salted argon2id
 * digest, and Matches tests typed text against it. An empty password stays empty and matches only
 * empty input. Values in older forms still compare, but NeedsUpgrade reports them.
 */
#include "ShellFixture.h"
#include "datalayer/sql/SqlFunctions.h"
#include "shell/OperatorPassword.h"
#include "shell/PasswordHash.h"

TEST(PasswordHashTest, DigestIsArgon2idSaltedAndNotReadable)
{
    const QString a = PasswordHash::Make(QStringLiteral("secret-1"));
    const QString b = PasswordHash::Make(QStringLiteral("secret-1"));
    EXPECT_TRUE(a.startsWith(QStringLiteral("$argon2id$"))) << a.toStdString();
    EXPECT_NE(a, b); // salted: the same password gives different digests
    EXPECT_FALSE(a.contains(QStringLiteral("secret")));
    // Two digests of one password differ, so comparing strings cannot work; the encoded digest
    // carries its own salt and cost settings, from which Matches repeats the computation.
    EXPECT_TRUE(PasswordHash::Matches(a, QStringLiteral("secret-1")));
    EXPECT_TRUE(PasswordHash::Matches(b, QStringLiteral("secret-1")));
    EXPECT_FALSE(PasswordHash::Matches(a, QStringLiteral("secret-2")));
    EXPECT_FALSE(PasswordHash::Matches(a, QString()));
    EXPECT_FALSE(PasswordHash::NeedsUpgrade(a));
}

TEST(PasswordHashTest, ExactlyWhatWasTypedIsHashed)
{
    // Each pair differs only by something a clean-up of input might remove or replace: outer
    // spaces, a caret, a quote form, a full-width percent sign, an inner space. If either side
    // were normalized before hashing, the second text would be accepted.
    const struct {
        const char* password;
        const char* tried;
    } refused[] = {{"pass", " pass "}, {"pass", "pa^ss"}, {"it's", "it‘s"}, {"100%", "100％"}, {"a b", "ab"}};
    for (const auto& c : refused) {
        const QString digest = PasswordHash::Make(QString::fromUtf8(c.password));
        EXPECT_TRUE(PasswordHash::Matches(digest, QString::fromUtf8(c.password))) << c.password;
        EXPECT_FALSE(PasswordHash::Matches(digest, QString::fromUtf8(c.tried))) << c.password << " / " << c.tried;
    }
}

TEST(PasswordHashTest, EmptyStaysEmptyAndOlderFormsStillCompare)
{
    EXPECT_EQ(PasswordHash::Make(QString()), QString());
    EXPECT_TRUE(PasswordHash::Matches(QString(), QString()));
    EXPECT_FALSE(PasswordHash::Matches(QString(), QStringLiteral("x")));
    EXPECT_FALSE(PasswordHash::NeedsUpgrade(QString()));
    // Both older forms, the plain text and the older digest, hold the quote as ‘, yet the typed
    // "it's" must match them. Typing "its" fails, so the quote is replaced for the comparison, not
    // dropped.
    for (const QString& older : {QStringLiteral("it‘s"), OlderPasswordDigest(QStringLiteral("it‘s"))}) {
        EXPECT_TRUE(PasswordHash::NeedsUpgrade(older));
        EXPECT_TRUE(PasswordHash::Matches(older, QStringLiteral("it's")));
        EXPECT_FALSE(PasswordHash::Matches(older, QStringLiteral("its")));
    }
    // A value with a digest's shape but meaningless fields matches nothing.
    EXPECT_FALSE(PasswordHash::Matches(QStringLiteral("pbkdf2-sha256$x$y$z"), QStringLiteral("x")));
}

using OperatorPasswordTest = TShellTest;

TEST_F(OperatorPasswordTest, TypedPasswordsMatchTheirOperatorOnly)
{
    const struct {
        const char* typed;
        const char* tried;
        bool accepted;
    } cases[] = {
        {"it's", "it's", true},       {"it's", "it‘s", false},
        {"a-b/c(1)", "a-b/c(1)", true}, {" pw ", "pw", false}, {" pw ", " pw ", true},
        {"pw", "PW", false},           {"", "", true},
        {"", "x", false},              {"x", "", false},
    };
    for (const auto& c : cases) {
        // Each case overwrites the password of the same operator, so no case depends on the one
        // before.
        SetOperatorPassword(QStringLiteral("100001"), QString::fromUtf8(c.typed));
        EXPECT_EQ(OperatorPasswordMatches(QStringLiteral("100001"), QString::fromUtf8(c.tried)), c.accepted)
            << c.typed << " / " << c.tried;
    }
    // An empty password is accepted for an operator who has none, but not for a number no operator
    // has.
    EXPECT_FALSE(OperatorPasswordMatches(QStringLiteral("999999"), QString()));
}

TEST_F(OperatorPasswordTest, StoredPasswordsAreNotReadable)
{
    AddOperator(QStringLiteral("100002"), QStringLiteral("张三"), QStringLiteral("100001"), QStringLiteral("zs-2020"));
    const QString kept = GetSqlValue(QStringLiteral("select a_pwd from jxc_admin where a_sn='100002'"));
    EXPECT_FALSE(kept.isEmpty());
    // Pieces as short as "zs" turn up by chance in the random salt; the whole password never may.
    EXPECT_FALSE(kept.contains(QStringLiteral("zs-2020")));
    EXPECT_TRUE(kept.startsWith(QStringLiteral("$argon2id$")));
    // Clearing the password stores an empty string, not a digest of one.
    SetOperatorPassword(QStringLiteral("100002"), QString());
    EXPECT_EQ(GetSqlValue(QStringLiteral("select a_pwd from jxc_admin where a_sn='100002'")), QString());
}
