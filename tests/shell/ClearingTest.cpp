/*
 * Runs the clearing window and the set-up wizard through their own click handlers and judges each
 * clearing level by the row count of each table in the schema. The fixture counts the untouched
 * account set first. Each level then gets new tables, a small trade and a second count, clears,
 * and must leave kept tables at the second count and the others at the first. Further tests open
 * the wizard from the help window and check that clearing shrinks the account set file.
 */
#include "BooksFixture.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/upgrade/DataReset.h"
#include "datalayer/sql/Schema.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/WindowRegistry.h"
#include "shell/ShellExit.h"
#include "shell/ShellForms.h"
#include "shell/TF_Guide.h"
#include "shell/TF_Rjbz.h"
#include <QPushButton>
#include "shell/TF_Sjql.h"
#include <QRadioButton>
#include <functional>
#include <set>

namespace {

// The tables a level keeps as they were; every other table goes back to its seed rows.
const std::set<QString> kKeptWithParties = {
    "jxc_goods", "jxc_goodsclass", "jxc_dw",     "jxc_color", "jxc_ggxh",   "jxc_ghsxx",  "jxc_ghstype",
    "jxc_zone",  "jxc_khxx",       "jxc_khtype", "jxc_admin", "jxc_role",   "jxc_company", "jxc_xtcs",
    "jxc_backup", "jxc_skin",      "jxc_mryt",   "jxc_import", "jxc_nj",
};
std::set<QString> WithoutParties()
{
    // Works on a copy, so the shared list stays whole: 19 names less these five leaves 14.
    std::set<QString> kept = kKeptWithParties;
    for (const char* t : {"jxc_ghsxx", "jxc_ghstype", "jxc_zone", "jxc_khxx", "jxc_khtype"})
        kept.erase(QString::fromLatin1(t));
    return kept;
}

class ClearingTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        RegisterShellForms();
        // Ending the application becomes a call that does nothing, so a form that asks for it
        // cannot stop the test run.
        SetEndApplication([] {});
        // Must come before any Trade(), since these counts are what a cleared table is compared
        // with.
        fresh = RowCounts();
    }
    void TearDown() override
    {
        SetEndApplication({});
        TBooksFixture::TearDown();
    }

    static std::map<QString, QString> RowCounts()
    {
        std::map<QString, QString> counts;
        // Walks the schema's own list, so a table added there is checked without a change here.
        for (const Schema::TTableDef& t : Schema::AllTables())
            counts[t.name] = GetSqlValue(QStringLiteral("select count(*) from ") + t.name);
        return counts;
    }
    // A year of trade: goods, a supplier and a customer with documents on both ledgers.
    void Trade()
    {
        AddGoods(QStringLiteral("10000001"), QStringLiteral("螺丝"));
        AddSupplier(QStringLiteral("100002"), QStringLiteral("五金厂"));
        AddCustomer(QStringLiteral("100002"), QStringLiteral("建材店"));
        // The receipt comes to 10 × 2 = 20 with 5 paid and the sale to 4 × 3 = 12 with 2 paid.
        // Both parties are left with an open balance, which the zero-balance checks after clearing
        // need to mean anything.
        Receipt({.date = QStringLiteral("2026-03-01"), .partySn = QStringLiteral("100002"),
                 .lines = {{QStringLiteral("10000001"), 10, 2}}, .paid = 5});
        Sale({.date = QStringLiteral("2026-03-02"), .partySn = QStringLiteral("100002"),
              .lines = {{QStringLiteral("10000001"), 4, 3}}, .paid = 2});
    }

    std::map<QString, QString> fresh;
};

TEST_F(ClearingTest, EachLevelLeavesExactlyItsTablesAndSoundBooks)
{
    const auto sjql = [](QRadioButton* TF_Sjql::*level) {
        // Captures the member pointer by value, because the returned function runs long after this
        // factory has returned.
        return [level](TPromptScript& prompt) {
            TF_Sjql& w = FormInstance(F_Sjql);
            w.FormActivate();
            w.rSele11->setChecked(true);
            w.btnOkClick();
            (w.*level)->setChecked(true);
            // Answers are queued before the click, as the questions are asked inside it.
            prompt.Answer({TAnswer::No, TAnswer::Yes}); // no backup; yes, delete
            w.btnOK2Click();
            EXPECT_EQ(prompt.LastText(), QStringLiteral("删除完成！"));
        };
    };
    const auto guide = [](QRadioButton* TF_Guide::*level) {
        return [level](TPromptScript& prompt) {
            TF_Guide& w = FormInstance(F_Guide);
            w.FormActivate();
            w.rUse->setChecked(true);
            w.btnOK1Click();
            w.btnNext2Click();
            // A failure here leaves only this lambda; the caller still goes on to compare the
            // tables.
            ASSERT_EQ(w.Step(), 3);
            (w.*level)->setChecked(true);
            prompt.Answer(TAnswer::Yes);
            w.btnNext3Click();
            EXPECT_EQ(w.Step(), 4);
        };
    };
    // An empty kept set means that every table, operators included, must return to its fresh
    // count.
    const struct {
        const char* level;
        std::function<void(TPromptScript&)> run;
        std::set<QString> kept;
    } levels[] = {
        {"保留基本信息", sjql(&TF_Sjql::rSele21), kKeptWithParties},
        {"删除所有数据(admin密码为空)", sjql(&TF_Sjql::rSele23), {}},
        {"向导：清除所有数据", guide(&TF_Guide::rClear1), {}},
        {"向导：保留商品和操作员", guide(&TF_Guide::rClear2), WithoutParties()},
        {"向导：保留供货商、客户和操作员", guide(&TF_Guide::rClear3), kKeptWithParties},
    };
    for (const auto& l : levels) {
        // Goods and parties kept by the level before would otherwise meet the same numbers when
        // Trade() adds them again.
        CreateAllTables();
        Trade();
        // Taken between trading and clearing: jxc_goods must still match it after the first level,
        // but must match the fresh count after the second.
        const auto used = RowCounts();
        l.run(*prompt);
        for (const auto& [table, count] : RowCounts())
            EXPECT_EQ(count, l.kept.count(table) ? used.at(table) : fresh.at(table)) << l.level << " " << table.toStdString();
        ExpectSoundBooks();
        // Kept customers and suppliers pass the row count even with old debts, so their balances
        // are checked separately.
        EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_khxx where kh_lwje<>0")), QStringLiteral("0")) << l.level;
        EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_ghsxx where ghs_lwje<>0")), QStringLiteral("0")) << l.level;
    }
    ExpectNoPromptProblems();
}

// The wizard opens from the help centre too, and Enter walks its company fields.
TEST_F(ClearingTest, WizardOpensFromTheHelpCentreAndEnterWalksTheCompanyFields)
{
    QStringList walked;
    // Registered before the click, because the wizard runs modally inside it and this handler does
    // its work there.
    modal->Once(QStringLiteral("TF_Guide"), [&walked](QDialog& d) {
        auto& w = static_cast<TF_Guide&>(d);
        w.rUse->setChecked(true);
        w.btnOK1Click();
        w.tname->setFocus();
        for (int i = 0; i < 3; ++i) {
            PressKey(w.focusWidget(), Qt::Key_Return);
            // Noted after each key press, so the starting field tname is not in the list.
            walked << w.focusWidget()->objectName();
        }
        return int(QDialog::Rejected);
    });
    TF_Rjbz& help = FormInstance(F_Rjbz);
    // isVisibleTo asks about the button relative to its window, so the answer doesn't depend on
    // the window being on screen.
    EXPECT_TRUE(help.btn_Guide->isVisibleTo(&help));
    help.btn_Guide->click();
    EXPECT_EQ(walked, (QStringList{QStringLiteral("tjc"), QStringLiteral("ttele"), QStringLiteral("taddress")}));
}

TEST_F(ClearingTest, TheClearingWindowGivesTheFreedSpaceBack)
{
    const qint64 empty = AccountSetFileSize();
    GrowAccountSetFile();
    // Without real growth first, the size check at the end would prove nothing.
    ASSERT_GT(AccountSetFileSize(), empty + 5'000'000);
    TF_Sjql& w = FormInstance(F_Sjql);
    w.FormActivate();
    w.rSele11->setChecked(true);
    w.btnOkClick();
    w.rSele21->setChecked(true);
    prompt->Answer({TAnswer::No, TAnswer::Yes});
    w.btnOK2Click();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("删除完成！"));
    // Deleted rows by default leave free pages inside a SQLite file, so the size comes down only
    // if the file is compacted as well.
    EXPECT_LT(AccountSetFileSize(), empty + 100'000);
    ExpectNoPromptProblems();
}

} // namespace
