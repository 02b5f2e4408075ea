/*
 * Drives the settings window against the jxc_xtcs row behind it, in both directions. SetUp primes
 * the row and opens the window with FormActivate; the tests then change controls, or change the
 * row by SQL and call FormActivate again so the controls show it. Saving goes through btnOKClick
 * or saveValue, and the outcome is read back from the table, from the values cached in Comm, or
 * from the controls. The helpers put a control's state and its column's value into the same text
 * form, so the two can be compared as strings.
 */
#include "ShellFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/WindowRegistry.h"
#include "shell/TF_Xtcs.h"
#include "ShotDir.h"
#include "kit/Screenshot.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLatin1String>
#include <QLineEdit>
#include <QSpinBox>

namespace {

class SettingsTest : public TShellTest {
protected:
    void SetUp() override
    {
        TShellTest::SetUp();
        // A recognisable date, set before the window opens: later tests expect it unchanged after
        // a save and after the defaults are restored.
        ExecSqlText(QStringLiteral("update jxc_xtcs set cs_employdate='2020-06-30'"));
        xtcs = &FormInstance(F_Xtcs);
        xtcs->FormActivate();
    }
    QString Column(const QString& column) const
    {
        // The name is pasted into the SQL as it stands and there is no where clause, so the
        // settings are taken to be a single row.
        return GetSqlValue(QStringLiteral("select ") + column + QStringLiteral(" from jxc_xtcs"));
    }
    // A value differing from the control's current one, as the control shows it.
    static QString Flip(QWidget* w)
    {
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setChecked(!b->isChecked());
            return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        }
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // Wraps round, so with three entries index 2 goes to 0; a list needs at least two
            // entries for its value to change.
            c->setCurrentIndex((c->currentIndex() + 1) % c->count());
            return QString::number(c->currentIndex());
        }
        if (auto* s = qobject_cast<QSpinBox*>(w)) {
            // 3 becomes 4 and anything else becomes 3. The result is read back from the box, so a
            // value limited by its range is expected as limited.
            s->setValue(s->value() == 3 ? 4 : 3);
            return QString::number(s->value());
        }
        if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
            // The text is returned as a literal, so the box has to accept 0.85 with both decimals.
            d->setValue(0.85);
            return QStringLiteral("0.85");
        }
        auto* e = qobject_cast<QLineEdit*>(w);
        // The blanks are deliberate: the text expected is "$", so the save has to trim.
        e->setText(QStringLiteral(" $ "));
        return QStringLiteral("$");
    }
    // Gives a control's state in the same text form as Flip, without changing it. Anything but the
    // five kinds of control handled here would end in a null cast on the last line.
    static QString Shown(QWidget* w)
    {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        if (auto* c = qobject_cast<QComboBox*>(w))
            return QString::number(c->currentIndex());
        if (auto* s = qobject_cast<QSpinBox*>(w))
            return QString::number(s->value());
        if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
            return QString::number(d->value());
        return qobject_cast<QLineEdit*>(w)->text();
    }
    // A stored switch reads "True"/"False"; the rest as stored.
    QString Stored(const QString& column) const
    {
        const QString v = Column(column);
        return v == QLatin1String("True") ? QStringLiteral("1") : v == QLatin1String("False") ? QStringLiteral("0") : v;
    }

    // Borrowed from FormInstance in SetUp; the fixture does not delete it.
    TF_Xtcs* xtcs = nullptr;
};

TEST_F(SettingsTest, EveryControlRoundTripsThroughItsColumn)
{
    // Keyed by column, not by control, so one map serves both the check of the table and the check
    // of the reopened window.
    std::map<QString, QString> expected;
    for (const auto& [control, column] : TF_Xtcs::ControlColumns()) {
        QWidget* w = xtcs->findChild<QWidget*>(control);
        ASSERT_NE(w, nullptr) << control.toStdString();
        if (control != QLatin1String("chkPyjm")) // the radio partner of chkSpbh follows it
            expected[column] = Flip(w);
    }
    // The numbers behind a switch are kept only while it is on.
    for (const char* on : {"chkZjews", "chkXsdhs", "chkJhzk"})
        xtcs->switches.at(QLatin1String(on))->setChecked(true);
    // Flipping may have turned these three off and recorded "0", so their expectations are
    // overwritten after the loop above switches them on.
    expected[QStringLiteral("cs_zjews")] = expected[QStringLiteral("cs_cs015")] = expected[QStringLiteral("cs_jhzk")] =
        QStringLiteral("1");
    // Read only after all the flips, because changing chkSpbh can change this one too.
    expected[QStringLiteral("cs_pyjm")] = Shown(xtcs->switches.at(QStringLiteral("chkPyjm")));
    xtcs->btnOKClick();
    for (const auto& [column, value] : expected)
        EXPECT_EQ(Stored(column), value) << column.toStdString();
    EXPECT_EQ(Column(QStringLiteral("cs_employdate")), QStringLiteral("2020-06-30"));
    EXPECT_EQ(Column(QStringLiteral("cs_posfkws")), QStringLiteral("2"));
    EXPECT_EQ(Column(QStringLiteral("cs_ts")), QString()) << "a column without a control is left empty";
    EXPECT_EQ(Comm::Param_cs_xsdj, Stored(QStringLiteral("cs_xsdj"))) << "the cache was reloaded";

    // A line edit was left holding " $ " by Flip, so it matches the expected "$" only once the
    // trimmed text is back in the control.
    xtcs->FormActivate();
    for (const auto& [control, column] : TF_Xtcs::ControlColumns())
        EXPECT_EQ(Shown(xtcs->findChild<QWidget*>(control)), expected[column]) << control.toStdString();
}

// Both numbering options off stay off through opening and saving, also when the
// kept window opens again on books changed behind it (a restore, another set).
TEST_F(SettingsTest, NumberingOptionsShowTheirOwnColumns)
{
    QAbstractButton* serial = xtcs->switches.at(QStringLiteral("chkSpbh"));
    QAbstractButton* pinyin = xtcs->switches.at(QStringLiteral("chkPyjm"));
    // Each text is the set clause of an update. The last case repeats the first on purpose: both
    // options must also go off when the window showed one of them on just before.
    const struct {
        const char* stored;
        bool serialOn, pinyinOn;
    } cases[] = {{"cs_spbh=0,cs_pyjm=0", false, false}, {"cs_spbh=1,cs_pyjm=0", true, false},
                 {"cs_spbh=0,cs_pyjm=1", false, true}, {"cs_spbh=0,cs_pyjm=0", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ExecSqlText(QStringLiteral("update jxc_xtcs set ") + QLatin1String(c.stored));
        xtcs->FormActivate();
        EXPECT_EQ(serial->isChecked(), c.serialOn);
        EXPECT_EQ(pinyin->isChecked(), c.pinyinOn);
        // Saving without touching anything must write back what was loaded; an option turned on by
        // the loading itself would show up here.
        xtcs->btnOKClick();
        EXPECT_EQ(Stored(QStringLiteral("cs_spbh")), QLatin1String(c.serialOn ? "1" : "0"));
        EXPECT_EQ(Stored(QStringLiteral("cs_pyjm")), QLatin1String(c.pinyinOn ? "1" : "0"));
    }
    // Starts with both off, as the last case left them. The second click moves the choice to
    // pinyin and the third clears it, which a plain exclusive button group would not allow.
    serial->click();
    pinyin->click();
    EXPECT_FALSE(serial->isChecked()) << "at most one of the two";
    pinyin->click();
    EXPECT_FALSE(pinyin->isChecked()) << "and the one on can be turned off";
}

// The payment parameters, the gateway's address among them, are the administrator's tab.
TEST_F(SettingsTest, PaymentTabOnlyForTheAdministratorRole)
{
    for (const char* role : {"100001", "100002"}) {
        Comm::OperatorRoleSn = QLatin1String(role);
        // The role is set before each activation, since the tab's visibility is checked right
        // after it.
        xtcs->FormActivate();
        EXPECT_EQ(xtcs->cxPage->isTabVisible(xtcs->cxPage->indexOf(xtcs->RzGroupBox_Wx)),
                  QLatin1String(role) == QLatin1String("100001"))
            << role;
    }
    // The loop ends on the other role, for which the tab is hidden, so the administrator's is put
    // back before the picture is taken.
    Comm::OperatorRoleSn = QStringLiteral("100001");
    xtcs->FormActivate();
    xtcs->cxPage->setCurrentWidget(xtcs->RzGroupBox_Wx);
    ASSERT_TRUE(UseCjkFont());
    EXPECT_TRUE(SaveScreenshot(*xtcs, ShotDir(QStringLiteral("shell")) + QStringLiteral("settings-payment.png")));
    EXPECT_LE(xtcs->height(), 768);
}

TEST_F(SettingsTest, NumbersBehindASwitchThatIsOffAreStoredAsZero)
{
    const struct {
        const char* switchName;
        bool on;
        double value;
        const char* column;
        const char* stored;
    } cases[] = {
        {"chkZjews", false, 3, "cs_jews", "0"},   {"chkZjews", true, 3, "cs_jews", "3"},
        {"chkXsdhs", false, 12, "cs_cs005", "0"}, {"chkXsdhs", true, 12, "cs_cs005", "12"},
        {"chkJhzk", false, 0.8, "cs_zdzk", "0"},  {"chkJhzk", true, 0.8, "cs_zdzk", "0.8"},
        {"chkJhzk", true, -0.5, "cs_zdzk", "0"},
    };
    // The row carries over from case to case, so each case sets its own switch explicitly. All
    // three numbers get the value, but only the case's column is checked: 0.8 becomes 0 in the two
    // whole-number boxes without mattering. The last case shows that a negative discount is stored
    // as 0 even with its switch on.
    for (const auto& c : cases) {
        xtcs->FormActivate();
        xtcs->switches.at(QLatin1String(c.switchName))->setChecked(c.on);
        xtcs->tzjews->setValue(int(c.value));
        xtcs->txsdhs->setValue(int(c.value));
        xtcs->tzdzk->setValue(c.value);
        ASSERT_TRUE(xtcs->saveValue());
        EXPECT_EQ(Column(QLatin1String(c.column)), QLatin1String(c.stored)) << c.switchName << " " << c.on << " " << c.value;
    }
}

TEST_F(SettingsTest, CompanyTextIsCheckedAndCut)
{
    // Blanks alone count as no name, so the save is refused with a prompt.
    xtcs->tname->setText(QStringLiteral("  "));
    EXPECT_FALSE(xtcs->saveValue());
    EXPECT_EQ(prompt->LastText(), QStringLiteral("公司信息必须填写！"));
    xtcs->tname->setText(QStringLiteral("泽川贸易有限公司"));
    // Twenty characters, of which the first sixteen are expected in the table.
    xtcs->tjc->setText(QStringLiteral("一二三四五六七八九十一二三四五六七八九十"));
    xtcs->tlxr->setText(QStringLiteral(" 李四 "));
    ASSERT_TRUE(xtcs->saveValue());
    EXPECT_EQ(GetSqlValue(QStringLiteral("select c_name||'|'||c_jc||'|'||c_lxr from jxc_company")),
              QStringLiteral("泽川贸易有限公司|一二三四五六七八九十一二三四五六|李四"));
}

TEST_F(SettingsTest, DefaultsRestoreTheSeedRowAndKeepTheVersionMark)
{
    // Moves four columns off their defaults, so that a restore is visible in each of them.
    ExecSqlText(QStringLiteral("update jxc_xtcs set cs_xsdj=0,cs_hbfh='$',cs_mchid='m1',cs_wxzf=1"));
    xtcs->FormActivate();
    // Declining must leave the row alone, so the changed cs_mchid is still there.
    prompt->Answer(TAnswer::No);
    xtcs->btnDefaultClick();
    EXPECT_EQ(Column(QStringLiteral("cs_mchid")), QStringLiteral("m1"));
    prompt->Answer(TAnswer::Yes);
    xtcs->btnDefaultClick();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("默认系统设置已恢复！"));
    EXPECT_EQ(GetSqlValue(QStringLiteral("select cs_xsdj||'|'||cs_hbfh||'|'||cs_mchid||'|'||cs_employdate from jxc_xtcs")),
              QStringLiteral("1|￥||2020-06-30"));
    // No FormActivate comes in between: restoring the defaults has to refresh the controls and the
    // cached parameter by itself.
    EXPECT_FALSE(xtcs->switches.at(QStringLiteral("chkWxzf"))->isChecked());
    EXPECT_EQ(xtcs->lists.at(QStringLiteral("comXsdj"))->currentIndex(), 1);
    EXPECT_EQ(Comm::Param_cs_xsdj, QStringLiteral("1"));
    ExpectNoPromptProblems();
}

} // namespace
