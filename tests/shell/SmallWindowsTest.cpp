/*
 * Drives the tip, skin, screen lock and notepad windows and the automatic backup by calling their
 * slots directly, without running a dialog loop. Each test then compares widgets with what reached
 * the database or the files of the temporary home. FormInstance supplies the window under test,
 * and a TF_Bqjl on the stack plays a second clerk's notepad. Questions and messages go to the
 * scripted prompt, so an answer has to be queued before the step that asks. What a notepad does on
 * its own clock shows only while events are processed, which is what Until is for.
 */
#include "LeftInPlace.h"
#include "ChineseNote.h"
#include "FileBytes.h"
#include "LinkTrap.h"
#include "SetAsFound.h"
#include "ShellFixture.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/HomeFiles.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/rules/SysParams.h"
#include "kit/Skins.h"
#include "kit/WindowRegistry.h"
#include "datalayer/tools/BackupFiles.h"
#include "datalayer/tools/DbCopy.h"
#include "shell/AutoBackup.h"
#include "shell/RtfText.h"
#include "shell/TF_Bqjl.h"
#include "shell/TF_Mryt.h"
#include "shell/TF_Skin.h"
#include "shell/TF_Xtsd.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTime>
#include <cerrno>
#include <functional>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

using TipTest = TShellTest;

// Walks forward to the highest id, then takes one step over the end and one step back over the
// beginning.
TEST_F(TipTest, NextAndPreviousWrapAroundAndMarkTheTip)
{
    const QString first = GetSqlValue(QStringLiteral("select min(id) from jxc_mryt"));
    const QString last = GetSqlValue(QStringLiteral("select max(id) from jxc_mryt"));
    // With a single tip, wrapping around could not be told from standing still.
    ASSERT_NE(first, last);
    TF_Mryt& tip = FormInstance(F_Mryt);
    tip.FormActivate();
    EXPECT_FALSE(tip.lMsg->text().isEmpty());
    // Queries the table anew at each call, so it gives the mark as it stands at that moment.
    const auto marked = [] { return GetSqlValue(QStringLiteral("select id from jxc_mryt where mr_state='1'")); };
    EXPECT_EQ(marked(), QString::number(tip.CurrentTipId()));
    EXPECT_EQ(GetSqlValue(QStringLiteral("select mr_rq from jxc_mryt where mr_state='1'")),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));

    // Makes no assumption about the tip shown first: it steps on from wherever the window started.
    while (QString::number(tip.CurrentTipId()) != last)
        tip.btnNextClick();
    tip.btnNextClick();
    EXPECT_EQ(QString::number(tip.CurrentTipId()), first);
    tip.btnPrevClick();
    EXPECT_EQ(QString::number(tip.CurrentTipId()), last);
    EXPECT_EQ(marked(), last);
    // The mark has to move with the tip. If old marks were left behind, this count would grow with
    // each step.
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_mryt where mr_state='1'")), QStringLiteral("1"));
}

TEST_F(TipTest, ASetThatCannotBeWrittenStillShowsTheTip)
{
    // Has to come before the trigger, which would refuse this update too. With all marks cleared,
    // the count of 0 at the end shows that no later mark got through.
    ExecSqlText(QStringLiteral("update jxc_mryt set mr_state='0',mr_rq=''"));
    // Makes updates of the table fail while reads still work, with the text SQLite gives for a
    // read-only database.
    ExecSqlText(QStringLiteral("create trigger refuse_tip before update on jxc_mryt begin "
                               "select raise(abort,'attempt to write a readonly database'); end"));
    TF_Mryt& tip = FormInstance(F_Mryt);
    tip.FormActivate();
    EXPECT_FALSE(tip.lMsg->text().isEmpty());
    // Stepping on writes a mark as well, so it too must get past the refused update.
    tip.btnNextClick();
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_mryt where mr_state='1'")), QStringLiteral("0"));
}

TEST_F(TipTest, TodaysTipStaysAndAnotherDayBringsTheNext)
{
    // Blank dates and marks put all tips on an equal footing, so the lowest id is the one expected
    // first.
    ExecSqlText(QStringLiteral("update jxc_mryt set mr_state='0',mr_rq=''"));
    TF_Mryt& tip = FormInstance(F_Mryt);
    tip.FormActivate();
    const int shown = tip.CurrentTipId();
    EXPECT_EQ(QString::number(shown), GetSqlValue(QStringLiteral("select min(id) from jxc_mryt")));
    // Shown again the same day: the tips not shown last lead, the first of them was never shown.
    ExecSqlText(QStringLiteral("update jxc_mryt set mr_rq='2020-01-01' where id<>?"), {shown});
    tip.FormActivate();
    EXPECT_NE(tip.CurrentTipId(), shown);
}

TEST_F(TipTest, UntickingShowAtStartSwitchesTheTipOff)
{
    // The window takes the setting as last loaded, so the parameters are read before it opens and
    // again after the change.
    LoadSysParams();
    TF_Mryt& tip = FormInstance(F_Mryt);
    tip.FormActivate();
    EXPECT_TRUE(tip.chkDisp->isChecked());
    tip.chkDisp->setChecked(false);
    tip.btnExitClick();
    // The setting is stored as the text False, not as 0.
    EXPECT_EQ(GetSqlValue(QStringLiteral("select cs_mryt from jxc_xtcs")), QStringLiteral("False"));
    LoadSysParams();
    // Activating again redraws the tick from the reloaded setting, which shows that the stored
    // text is also understood when read.
    tip.FormActivate();
    EXPECT_FALSE(tip.chkDisp->isChecked());
}

class SkinTest : public TShellTest {
protected:
    void SetUp() override
    {
        // The base class makes the temporary home, so it has to run before the skins are put
        // there.
        TShellTest::SetUp();
        AppPaths::PopulateHome(); // the shipped skins
        // The preview test needs a skin besides the default. A fatal failure in SetUp keeps the
        // test body from running.
        ASSERT_GE(InstalledSkins().size(), 2);
    }
};

TEST_F(SkinTest, FirstLoginGetsTheDefaultSkinRow)
{
    // A newly added operator has no row in jxc_skin yet, which is the case this test needs.
    AddOperator(QStringLiteral("100002"), QStringLiteral("张三"), QStringLiteral("100001"), QString());
    LoginAs(QStringLiteral("张三"));
    FormInstance(F_Skin).setAdminSkin();
    EXPECT_EQ(GetSqlValue(QStringLiteral("select skin_name from jxc_skin where a_name='张三'")), QStringLiteral("iMaginary"));
    EXPECT_EQ(CurrentSkin(), QStringLiteral("iMaginary"));
    // The second call has to find the row the first one made; inserting again would give a count
    // of 2.
    FormInstance(F_Skin).setAdminSkin();
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_skin where a_name='张三'")), QStringLiteral("1"));
}

TEST_F(SkinTest, PreviewChangesTheLookAndOnlyOkStoresIt)
{
    TF_Skin& skin = FormInstance(F_Skin);
    skin.FormActivate();
    EXPECT_EQ(skin.comSkin->currentText(), QStringLiteral("iMaginary"));
    // Picks an installed skin other than iMaginary: if that stands at index 0 the one at 1 is
    // taken, otherwise the one at 0.
    const QString other = InstalledSkins().value(InstalledSkins().indexOf(QStringLiteral("iMaginary")) == 0 ? 1 : 0);
    // Changing the choice applies the skin at once, before any button is pressed.
    skin.comSkin->setCurrentText(other);
    EXPECT_EQ(CurrentSkin(), other);
    // Closing without OK has to leave the stored row alone, although the look had already changed.
    skin.reject();
    EXPECT_EQ(GetSqlValue(QStringLiteral("select skin_name from jxc_skin where a_name='admin'")), QStringLiteral("iMaginary"));
    skin.FormActivate();
    skin.comSkin->setCurrentText(other);
    skin.btnOKClick();
    EXPECT_EQ(GetSqlValue(QStringLiteral("select skin_name from jxc_skin where a_name='admin'")), other);
    // OK left the other skin applied, so the default look is put back for the tests that follow.
    ChangeSkin(QStringLiteral("iMaginary"));
}

using ScreenLockTest = TShellTest;

TEST_F(ScreenLockTest, OnlyTheOperatorsPasswordUnlocksEvenAfterARename)
{
    AddOperator(QStringLiteral("100002"), QStringLiteral("张三"), QStringLiteral("100001"), QStringLiteral("a'b-c"));
    LoginAs(QStringLiteral("张三"));
    // Renames the row after the login, so the name in Comm no longer matches the table while a_sn
    // still does. A password check that went by name would find no operator.
    ExecSqlText(QStringLiteral("update jxc_admin set a_name='张老三' where a_sn='100002'"));
    TF_Xtsd& lock = FormInstance(F_Xtsd);
    lock.FormActivate();
    // The window shows the name from the login, not the new one in the table.
    EXPECT_EQ(lock.lAdmin->text(), QStringLiteral("张三"));
    lock.reject(); // no cancel
    EXPECT_EQ(lock.result(), 0);
    // This is the real password without its quote and dash, so it shows that the two are not taken
    // for the same text.
    lock.tpwd->setText(QStringLiteral("abc"));
    lock.btnOKClick();
    EXPECT_EQ(prompt->Texts(), QStringList{QStringLiteral("用户密码错误，请重新输入！")});
    // A wrong password also empties the box, so the next attempt starts from nothing.
    EXPECT_TRUE(lock.tpwd->text().isEmpty());
    EXPECT_EQ(lock.result(), 0);
    lock.tpwd->setText(QStringLiteral("a'b-c"));
    lock.btnOKClick();
    EXPECT_EQ(lock.result(), int(QDialog::Accepted));
}

// Clerks share the note of their home: one notepad edits it at a time, saving
// it as it is typed; the others only view it, following the file.
class NotepadTest : public TShellTest {
protected:
    static QString NoteFile() { return AppPaths::File(QStringLiteral("note.rtf")); }

    // What note.rtf holds, as a notepad reads it.
    static std::string NoteOnDisk()
    {
        // A file that is missing or cannot be opened gives the same empty text as an empty note.
        // Tests that must tell these apart also check the file itself.
        QTextDocument note;
        QFile file(NoteFile());
        if (file.open(QIODevice::ReadOnly))
            RtfText::Read(file.readAll(), note);
        return note.toPlainText().toStdString();
    }

    // "editable" or "view only" when the editor and every control that changes the note agree.
    static std::string Controls(const TF_Bqjl& note)
    {
        // The read-only flag is inverted so that true means "may change the note" for all entries
        // alike.
        const QList<bool> on{!note.bqNote->isReadOnly(), note.btnClock->isEnabled(),  note.btnBold->isEnabled(),
                             note.btnItalic->isEnabled(),  note.btnUnderline->isEnabled(), note.fontName->isEnabled(),
                             note.fontSize->isEnabled(),   note.fontColor->isEnabled()};
        if (!on.contains(false))
            return "editable";
        // A mixture gets a word of its own, so one forgotten control fails both an "editable" and
        // a "view only" expectation.
        return on.contains(true) ? "mixed" : "view only";
    }

    static std::string SystemUser() { return ::getpwuid(::geteuid())->pw_name; }

    // Lets the notepads' clocks run until the condition holds; the limit only catches a hang.
    static bool Until(const std::function<bool()>& holds)
    {
        // The condition is tested before events are processed, so one that already holds costs
        // nothing. After 120 seconds the result is false, which the callers assert on.
        for (const QDeadlineTimer hang(120000); !holds();)
            if (hang.hasExpired())
                return false;
            else
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        return true;
    }
};

TEST_F(NotepadTest, NoteIsSavedAsTypedAndLoadedAgain)
{
    TF_Bqjl& note = FormInstance(F_Bqjl);
    note.FormActivate();
    EXPECT_TRUE(note.bqNote->toPlainText().isEmpty()); // no note.rtf yet
    EXPECT_EQ(Controls(note), "editable");
    EXPECT_TRUE(note.lReadOnly->isHidden());
    // Setting the text counts as typing for the notepad. It also leaves the caret at the start, so
    // the clock's stamp lands before the two lines.
    note.bqNote->setPlainText(QStringLiteral("明天盘点仓库\n联系供货商"));
    note.btnClockClick();
    const QString stamped = note.bqNote->toPlainText();
    EXPECT_TRUE(stamped.startsWith(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd "))));
    EXPECT_TRUE(stamped.endsWith(QStringLiteral("明天盘点仓库\n联系供货商")));
    // The notepad is still open here, so the text can only have come from a save made while
    // typing.
    EXPECT_EQ(NoteOnDisk(), stamped.toStdString()) << "not saved before the close";
    note.reject();
    // Clearing the editor of a closed notepad must not empty the file; the next activation has to
    // load the stamped text back.
    note.bqNote->clear();
    EXPECT_EQ(NoteOnDisk(), stamped.toStdString()) << "a closed notepad wrote the note";
    note.FormActivate();
    EXPECT_EQ(note.bqNote->toPlainText(), stamped);

    note.tword->setText(QStringLiteral("联系供货商"));
    note.btnSearchClick();
    // A hit is shown by selecting it in the editor, so the selection is what tells that the word
    // was found.
    EXPECT_EQ(note.bqNote->textCursor().selectedText(), QStringLiteral("联系供货商"));
}

// A piece of a page pasted into the note may name a picture: the notepad
// never reads it (a pipe left there held the program), and the text stays.
TEST_F(NotepadTest, APastedPictureIsNeverReadByItsName)
{
    // Opening a pipe for reading waits until someone opens it for writing, so a notepad that tried
    // to load the picture would hang here.
    const QString pipe = HomeDir() + "/p";
    ThingsLeftInPlace().front().make(pipe);
    TF_Bqjl& note = FormInstance(F_Bqjl);
    note.FormActivate();
    const auto pasted = [&] {
        note.show();
        note.bqNote->textCursor().insertHtml("粘贴<img src=\"" + pipe + "\">的文字");
        // Painting the window is when a picture named in the text would be looked up, so inserting
        // it alone would not be enough of a test.
        note.grab();
        // The picture leaves a placeholder character between the two pieces of text, so only the
        // start and the end are compared.
        return note.bqNote->toPlainText().startsWith("粘贴") && note.bqNote->toPlainText().endsWith("的文字");
    };
    // The steps run under a watch because the failure tested for is a hang, which no ordinary
    // expectation would report.
    EXPECT_EQ(RunWatched(pasted), 0);
    note.reject();
}

// Two clerks open the notepad: the second only views the note, following the
// first clerk's typing, until the first closes; then it edits the whole note.
TEST_F(NotepadTest, ASecondNotepadViewsTheNoteUntilTheFirstClosesThenEditsIt)
{
    TF_Bqjl& first = FormInstance(F_Bqjl);
    // The order of activation decides the roles: the notepad activated first edits, and the other
    // finds the note taken.
    first.FormActivate();
    TF_Bqjl second;
    second.FormActivate();
    EXPECT_EQ(Controls(first), "editable");
    EXPECT_EQ(Controls(second), "view only");
    EXPECT_FALSE(second.lReadOnly->isHidden());
    // The line names both the logged-in operator and the system user, since several clerks may
    // share an operator name.
    EXPECT_EQ(second.lReadOnly->text().toStdString(),
              "操作员 admin（" + SystemUser() + "） 正在编辑便签，这里只能查看；对方关闭便签后即可在此编辑。");
    // Keys typed into the view must not show up even in its own editor, let alone in the file.
    TypeText(second.bqNote, QStringLiteral("乙"));
    EXPECT_EQ(second.bqNote->toPlainText().toStdString(), "");
    TypeText(first.bqNote, QStringLiteral("甲"));
    EXPECT_EQ(NoteOnDisk(), "甲");
    // The view picks up a change on its own clock, not at once, so the events have to run before
    // it can be compared.
    ASSERT_TRUE(Until([&] { return second.bqNote->toPlainText() == QStringLiteral("甲"); }))
        << "the view did not follow the file";
    EXPECT_EQ(Controls(second), "view only");

    first.reject();
    // Taking over also happens on the second notepad's clock, some time after the first has
    // closed.
    ASSERT_TRUE(Until([&] { return Controls(second) == "editable"; }));
    EXPECT_TRUE(second.lReadOnly->isHidden());
    // Typing at the end shows that the second notepad goes on from the first clerk's text: the
    // file must hold both characters, not 乙 alone.
    second.bqNote->moveCursor(QTextCursor::End);
    TypeText(second.bqNote, QStringLiteral("乙"));
    second.reject();
    EXPECT_EQ(NoteOnDisk(), "甲乙");
    ExpectNoPromptProblems();
}

// A home the clerk may not write: the notepad shows the note and says it cannot save it.
TEST_F(NotepadTest, InAHomeItMayNotWriteTheNotepadOnlyViewsTheNote)
{
    QTextDocument note;
    note.setPlainText(QStringLiteral("甲"));
    // The note has to be written while the home still takes files; the read-only guard comes after
    // it.
    WriteBytes(NoteFile(), RtfText::Write(note));
    const QByteArray before = FileBytes(NoteFile());
    // Keeps the home read-only for as long as this object lives, so it stays in scope through the
    // last comparison of the bytes.
    const TReadOnlyPath home(HomeDir());
    if (!home.Made())
        GTEST_SKIP() << "no folder this user cannot write could be made (no read-only mount for root)";
    TF_Bqjl& notepad = FormInstance(F_Bqjl);
    notepad.FormActivate();
    EXPECT_EQ(notepad.bqNote->toPlainText().toStdString(), "甲");
    EXPECT_EQ(Controls(notepad), "view only");
    // Root is kept out by a read-only mount, anyone else by the folder's mode.
    const QString why = ::geteuid() == 0 ? QStringLiteral("文件夹 ") + HomeDir() + QStringLiteral(" 所在的文件系统是只读的")
                                         : QStringLiteral("没有权限在文件夹 ") + HomeDir() + QStringLiteral(" 中建立文件");
    // The line names the lock file, not the note: without the lock the notepad may not edit, even
    // though it can read the note.
    EXPECT_EQ(notepad.lReadOnly->text(), QStringLiteral("便签锁文件 ") + NoteFile() + QStringLiteral(".lock 无法打开：") + why
                                             + QStringLiteral("。便签无法保存，这里只能查看。"));
    EXPECT_FALSE(notepad.lReadOnly->isHidden());
    notepad.reject();
    // Compared as a plain truth value, so a failure does not print the raw bytes of both files.
    EXPECT_TRUE(FileBytes(NoteFile()) == before);
    ExpectNoPromptProblems();
}

// In a home its group may write, the note and its lock are the group's to
// write, whichever clerk made them: the others' notepads take the lock and save.
TEST_F(NotepadTest, InAHomeItsGroupMayWriteTheNoteAndItsLockAreTheGroups)
{
    // Gives owner and group full access and others none, which is mode 0770.
    ASSERT_TRUE(QFile::setPermissions(HomeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                     | QFileDevice::WriteGroup | QFileDevice::ExeGroup));
    TF_Bqjl& note = FormInstance(F_Bqjl);
    note.FormActivate();
    // Typing makes the notepad write the note, so both the note and its lock exist when their
    // modes are checked.
    TypeText(note.bqNote, QStringLiteral("甲"));
    note.reject();
    // Under a common umask such as 022 a newly made file would lack the group's write permission,
    // so the bit is there only if the notepad sees to it.
    for (const QString& file : QStringList{NoteFile(), NoteFile() + QStringLiteral(".lock")})
        EXPECT_TRUE(QFileInfo(file).permission(QFileDevice::WriteGroup)) << file.toStdString();
}

// A link another clerk left in the home in place of the note or of its lock
// is never written through: the notepad says so and only views the note, and
// the file the link points to keeps its bytes and mode.
TEST_F(NotepadTest, ALinkLeftInPlaceOfTheNoteOrItsLockIsNeverWrittenThrough)
{
    // One round has the link in place of the lock with no note there, the other has it in place of
    // the note itself.
    for (const QString& file : QStringList{NoteFile() + QStringLiteral(".lock"), NoteFile()}) {
        SCOPED_TRACE(file.toStdString());
        const TLinkTrap trap(file);
        TF_Bqjl& note = FormInstance(F_Bqjl);
        note.show();
        note.FormActivate();
        EXPECT_EQ(Controls(note), "view only");
        EXPECT_EQ(note.lReadOnly->text().toStdString(),
                  "文件 " + file.toStdString()
                      + " 不是普通文件，而是一个链接（可能是其他用户放置的），本系统不向它写入。便签无法保存，这里只能查看。");
        // The notepad is view only at this point; the key is there to show that typing does not
        // lead to a write either.
        TypeText(note.bqNote, QStringLiteral("甲"));
        // With nothing to save, the close goes through without a question, which the prompt check
        // after the loop confirms.
        note.reject();
        EXPECT_FALSE(note.isVisible());
        EXPECT_TRUE(trap.Untouched()) << trap.Now();
        // The link itself has to stand as well: replacing it with a plain file would spare its
        // target but still change what lay there.
        EXPECT_TRUE(trap.LinkStands());
        // Removes the link, not the file it points to, so the next round starts with the name
        // free.
        QFile::remove(file);
    }
    ExpectNoPromptProblems();
}

// A save that fails says why while typing, and at the close asks, once,
// whether to close without it: 否 keeps the notepad open until the note is
// saved, 是 closes it, leaving what lay there as it was.
TEST_F(NotepadTest, ASaveThatFailsSaysWhyAndTheCloseAsksWhetherToCloseUnsaved)
{
    // Held outside the cases because one function makes the home read-only and another ends it.
    // Being declared first, it also outlives the functions that refer to it.
    std::unique_ptr<TReadOnlyPath> readOnlyHome;
    const struct {
        const char* name;
        std::function<bool()> spoil;
        std::function<void()> mend;
        QString reason;
    } cases[] = {
        {"note.rtf a folder", [] { return QDir().mkdir(NoteFile()); }, [] { QDir().rmdir(NoteFile()); },
         "文件 " + QDir::toNativeSeparators(NoteFile()) + " 不是普通文件，而是一个文件夹（可能是其他用户放置的），本系统不向它写入"},
        {"the home read-only",
         [&] {
             // Root is stopped by a read-only mount and gets EROFS, while another user is stopped
             // by the folder's mode and gets EACCES. The expected reason follows that split.
             readOnlyHome = std::make_unique<TReadOnlyPath>(HomeDir());
             return readOnlyHome->Made();
         },
         [&] { readOnlyHome.reset(); }, qt_error_string(::geteuid() == 0 ? EROFS : EACCES)},
    };
    // Each cause is run with both answers, because a refused close and a confirmed one leave the
    // notepad in different states.
    for (const auto& c : cases)
        for (const TAnswer answer : {TAnswer::No, TAnswer::Yes}) {
            SCOPED_TRACE(std::string(c.name) + (answer == TAnswer::Yes ? ", 是" : ", 否"));
            // The round answered 否 ends with a saved note, which would otherwise be loaded into
            // the next round's notepad.
            QFile::remove(NoteFile());
            prompt->Clear();
            TF_Bqjl& note = FormInstance(F_Bqjl);
            note.show();
            note.FormActivate();
            // The spoiling comes after the activation, so the notepad already edits the note and
            // only its save fails. Done earlier, it would turn the notepad into a viewer, which
            // asks nothing.
            if (!c.spoil())
                GTEST_SKIP() << "no folder this user cannot write could be made (no read-only mount for root)";
            TypeText(note.bqNote, QStringLiteral("甲"));
            EXPECT_FALSE(note.lReadOnly->isHidden());
            // The reason is shown as soon as the key is typed, before any attempt to close.
            EXPECT_EQ(note.lReadOnly->text(), QStringLiteral("便签没有保存：") + c.reason);
            // The answer has to be queued first, because the question is asked inside reject.
            prompt->Answer(answer);
            note.reject();
            const TPromptScript::TShown asked{
                kCaptionQuestion,
                "便签没有保存到 " + QDir::toNativeSeparators(NoteFile()) + "：" + c.reason
                    + "\r\n\r\n请复制便签内容另行保存，或排除原因后再关闭。"
                      "\r\n\r\n现在关闭，没有保存的内容将会丢失。是否不保存就关闭便签？",
                true};
            // Comparing the whole list, not just its last entry, shows that the question came
            // exactly once and that nothing else was shown.
            EXPECT_EQ(prompt->Shown(), QList<TPromptScript::TShown>{asked});
            // The obstacle goes before the file is looked for. Otherwise the folder standing in
            // the note's place would itself count as an existing note.
            c.mend();
            if (answer == TAnswer::Yes) {
                EXPECT_FALSE(note.isVisible());
                EXPECT_FALSE(QFileInfo::exists(NoteFile())) << "what the clerk let go was written after all";
                continue;
            }
            EXPECT_TRUE(note.isVisible()) << "the close was not refused";
            // One more key after the obstacle is gone saves the whole text, including the 甲 that
            // could not be saved before.
            TypeText(note.bqNote, QStringLiteral("乙"));
            EXPECT_TRUE(note.lReadOnly->isHidden());
            // The note is saved by now, so this close needs no answer and must not ask.
            note.reject();
            EXPECT_FALSE(note.isVisible());
            EXPECT_EQ(NoteOnDisk(), "甲乙");
        }
    ExpectNoPromptProblems();
}

// A note.rtf this clerk cannot read (another clerk's, a folder, a link to
// nothing) is never taken for an empty note: the notepad only views it,
// saying why, and nothing typed replaces it or writes through it. Once the
// note reads, the notepad takes it over.
TEST_F(NotepadTest, ANoteThatCannotBeReadIsOnlyViewedAndNeverWrittenOver)
{
    QTextDocument text;
    text.setPlainText(QStringLiteral("甲"));
    const QByteArray note = RtfText::Write(text);
    const QString elsewhere = HomeDir() + QStringLiteral("/elsewhere.rtf");
    // Puts a readable note holding 甲 in place of whatever stood there, so a notepad that takes
    // over has a known text to show.
    const auto writeNote = [&] {
        QFile::remove(NoteFile());
        WriteBytes(NoteFile(), note);
    };
    // Builds the expected line for something that is not a plain file. Only the words for what
    // stands there differ between the folder, the link and the pipe.
    const auto NotPlainLine = [](const char* stands) -> QString {
        return "文件 " + QDir::toNativeSeparators(NoteFile()) + " 不是普通文件，而是" + QString::fromUtf8(stands)
            + "（可能是其他用户放置的），本系统不向它写入。便签无法保存，这里只能查看。";
    };
    const struct {
        const char* name;
        std::function<bool()> spoil; // false where it cannot be made
        std::function<void()> mend;
        QString line;
    } cases[] = {
        // Root reads any file: the program run as another clerk shows it (SharedSetEndTest).
        {"a note this user may not read",
         [&] {
             // The file is opened once to make sure the mode really keeps this user out. For root
             // the open succeeds, the result is false and the case is passed over.
             writeNote();
             return QFile::setPermissions(NoteFile(), {}) && !QFile(NoteFile()).open(QIODevice::ReadOnly);
         },
         [] { QFile::setPermissions(NoteFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner); },
         "便签文件 " + QDir::toNativeSeparators(NoteFile()) + " 无法读取：" + qt_error_string(EACCES)
             + "。这里只能查看，不会改写它。"},
        {"a folder", [] { return QDir().mkdir(NoteFile()); }, [&] {
             // The folder has to be removed separately, since QFile::remove, which writeNote uses,
             // does not remove folders.
             QDir().rmdir(NoteFile());
             writeNote();
         },
         NotPlainLine("一个文件夹")},
        {"a link to nothing", [&] { return QFile::link(elsewhere, NoteFile()); }, writeNote, NotPlainLine("一个链接")},
        // Read as a file, a pipe would stop the program until someone wrote into it.
        {"a pipe", [] { return ::mkfifo(QFile::encodeName(NoteFile()).constData(), 0600) == 0; }, writeNote,
         NotPlainLine("一个管道、设备或套接字")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the round before left, including a note whose mode was taken away but whose
        // case was passed over.
        QFile::remove(NoteFile());
        // Goes on to the next case instead of skipping the test, as the other cases do not depend
        // on the user's rights.
        if (!c.spoil())
            continue;
        // lstat describes the entry itself and does not follow a link, so it also works for a link
        // to nothing.
        struct stat before {}, after {};
        ASSERT_EQ(::lstat(QFile::encodeName(NoteFile()).constData(), &before), 0);
        TF_Bqjl& notepad = FormInstance(F_Bqjl);
        notepad.FormActivate();
        // This 乙 must vanish: the note shown and saved after the takeover is expected to be 甲
        // alone.
        TypeText(notepad.bqNote, QStringLiteral("乙"));
        EXPECT_EQ(Controls(notepad), "view only");
        EXPECT_EQ(notepad.bqNote->toPlainText(), QString());
        EXPECT_FALSE(notepad.lReadOnly->isHidden());
        EXPECT_EQ(notepad.lReadOnly->text(), c.line);
        ASSERT_EQ(::lstat(QFile::encodeName(NoteFile()).constData(), &after), 0);
        // A note replaced by another file shows in the inode number, one written in place in the
        // size or the time. For a folder, a file made inside it changes the folder's time.
        EXPECT_TRUE(after.st_ino == before.st_ino && after.st_size == before.st_size
                    && after.st_mtim.tv_nsec == before.st_mtim.tv_nsec && after.st_mtim.tv_sec == before.st_mtim.tv_sec)
            << "note.rtf was written over";
        // The link's target does not exist at the start, so its presence would mean that something
        // was written through the link.
        EXPECT_FALSE(QFileInfo::exists(elsewhere)) << "written through the link";
        // The notepad stays open while the note is put right, so the change to editing has to come
        // from its own clock and not from a new activation.
        c.mend();
        ASSERT_TRUE(Until([&] { return Controls(notepad) == "editable"; })) << "the note that reads was not taken over";
        EXPECT_EQ(notepad.bqNote->toPlainText(), QStringLiteral("甲"));
        EXPECT_TRUE(notepad.lReadOnly->isHidden());
        notepad.reject();
        EXPECT_EQ(NoteOnDisk(), "甲");
    }
    ExpectNoPromptProblems();
}

// A viewer keeps its place in a long note while the other clerk types: its
// scroll position and its caret stay where the viewer left them.
TEST_F(NotepadTest, AViewerKeepsItsPlaceInALongNoteWhileTheOtherClerkTypes)
{
    QTextDocument text;
    // The note must be much longer than the window, or there would be no scrolling to keep.
    text.setPlainText(ChineseLines(200));
    WriteBytes(NoteFile(), RtfText::Write(text));
    TF_Bqjl& first = FormInstance(F_Bqjl);
    first.FormActivate();
    TF_Bqjl second;
    second.show();
    second.FormActivate();
    // Lets the shown window finish its layout, on which the scroll bar's range depends.
    QCoreApplication::processEvents();
    // Blocks count from 0, so this is the 101st paragraph; the caret then goes 7 characters into
    // it, away from any position a reload would choose by itself.
    QTextCursor caret(second.bqNote->document()->findBlockByNumber(100));
    caret.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 7);
    second.bqNote->setTextCursor(caret);
    QScrollBar* bar = second.bqNote->verticalScrollBar();
    // Placing the caret has already scrolled the view to it. The extra 50 tells the viewer's own
    // scrolling apart from a view that merely follows the caret.
    bar->setValue(bar->value() + 50);
    // Read back from the bar, because setValue limits the value to the bar's range.
    const int place = bar->value();
    // At 0 the test would prove nothing, as a view thrown back to the top would match too.
    ASSERT_GT(place, 0);
    // The other clerk types behind the viewer's caret, so the text before it is unchanged and the
    // same character position is still the right place.
    first.bqNote->moveCursor(QTextCursor::End);
    TypeText(first.bqNote, QStringLiteral("尾"));
    ASSERT_TRUE(Until([&] { return second.bqNote->toPlainText().endsWith(QStringLiteral("尾")); }));
    EXPECT_EQ(bar->value(), place);
    EXPECT_EQ(second.bqNote->textCursor().position(), caret.position());
}

// What a clerk types in years, half a million characters of daily lines, is a
// note the notepad saves with room to spare under its bound, reads back as
// typed and goes on editing.
TEST_F(NotepadTest, HalfAMillionCharactersOfDailyLinesAreANoteTheNotepadKeeps)
{
    const QString lines = DailyLines(500000);
    TF_Bqjl& note = FormInstance(F_Bqjl);
    note.FormActivate();
    note.bqNote->setPlainText(lines);
    EXPECT_TRUE(note.lReadOnly->isHidden()) << note.lReadOnly->text().toStdString();
    // The saved file may take at most half of the bound, which leaves the clerk room for as much
    // text again.
    EXPECT_LE(QFileInfo(NoteFile()).size() * 2, HomeFiles::kNoteFile.bound);
    note.reject();
    // Activating after the close reads the note from the file, so this covers the reading of a
    // long note as well as the saving.
    note.FormActivate();
    EXPECT_EQ(Controls(note), "editable");
    // Compared as a truth value, so a failure does not print half a million characters twice.
    EXPECT_TRUE(note.bqNote->toPlainText() == lines) << "not read back as typed";
    // A reloaded note has to stay editable in full: the one added character has to end up in the
    // file behind all the lines.
    note.bqNote->moveCursor(QTextCursor::End);
    TypeText(note.bqNote, QStringLiteral("字"));
    EXPECT_TRUE(note.lReadOnly->isHidden()) << note.lReadOnly->text().toStdString();
    note.reject();
    EXPECT_TRUE(NoteOnDisk() == QString(lines + QStringLiteral("字")).toStdString()) << "the key was not saved";
}

// A note past its bound, or of more paragraphs than a note is read with, is
// never saved (no notepad could read it back whole): the clerk is told while
// typing, the file keeps the note as it last fitted, the close asks before
// letting the rest go, and once the clerk deletes enough the note is saved
// again.
TEST_F(NotepadTest, ANotePastItsBoundIsNotSavedUntilTheClerkDeletesEnough)
{
    const struct {
        const char* name;
        // Pasted behind a 甲 that is already saved, so the first case goes over by its size and the
        // second by its number of paragraphs.
        QString pasted;
        int kept; // characters of it left once the clerk deleted enough
        std::function<bool(const QString& line)> says;
    } cases[] = {
        {"past its size", QString(1100000, QChar(u'乙')), 1, // some 8.8 MB in the note's file
         [](const QString& line) {
             return line.startsWith(QStringLiteral("便签没有保存：便签大小为 "))
                 && line.endsWith(QStringLiteral("，超过了便签文件的上限 8 MB，删去一些内容后即可保存"));
         }},
        {"past its paragraphs", QStringLiteral("\n乙").repeated(RtfText::kMostParagraphs), 2,
         [](const QString& line) {
             // The 甲 is the first paragraph and each of the 131072 repeats starts another, so the
             // note is over the limit by exactly one.
             return line == QStringLiteral("便签没有保存：便签共 131073 段，超过了上限 131072 段，删去一些内容后即可保存");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(NoteFile());
        TF_Bqjl& note = FormInstance(F_Bqjl);
        note.show();
        note.FormActivate();
        // Saved on its own first, so that there is a last fitting note for the file to keep.
        TypeText(note.bqNote, QStringLiteral("甲"));
        note.bqNote->moveCursor(QTextCursor::End);
        note.bqNote->insertPlainText(c.pasted);
        // Kept in a variable because the question at the close has to give the same reason, and
        // the line is hidden again later.
        const QString line = note.lReadOnly->text();
        EXPECT_FALSE(note.lReadOnly->isHidden());
        EXPECT_TRUE(c.says(line)) << line.toStdString();
        EXPECT_TRUE(NoteOnDisk() == "甲") << "the note past its bound was saved";
        prompt->Answer(TAnswer::No);
        note.reject();
        EXPECT_TRUE(note.isVisible()) << "the close was not asked about";
        ASSERT_EQ(prompt->Shown().size(), 1);
        // The opening words are cut off before the search, as the question puts them differently;
        // the reason behind them has to match.
        EXPECT_TRUE(prompt->Shown().first().text.contains(line.mid(QStringLiteral("便签没有保存：").size())));

        QTextCursor pasted = note.bqNote->textCursor();
        pasted.movePosition(QTextCursor::End);
        // Selects from the end back to what stays. In the first case the end is at 1,100,001, and
        // taking off 1,100,000 and adding 1 gives 2, which leaves 甲乙. In the second, 262,145 less
        // 262,144 plus 2 gives 3: 甲, the line break and 乙.
        pasted.setPosition(pasted.position() - int(c.pasted.size()) + c.kept, QTextCursor::KeepAnchor);
        pasted.removeSelectedText();
        EXPECT_TRUE(note.lReadOnly->isHidden());
        // Read before the close, so it is the deletion itself that saved the note.
        EXPECT_EQ(NoteOnDisk(), QString(QStringLiteral("甲") + c.pasted.left(c.kept)).toStdString());
        note.reject();
        EXPECT_FALSE(note.isVisible());
        ExpectNoPromptProblems();
        // The next round counts the questions from zero again.
        prompt->Clear();
    }
}

class AutoBackupTest : public TShellTest {
protected:
    void TearDown() override
    {
        // Passing nullptr brings the regular copier back, so a copier set by one test does not
        // serve the next.
        SetDatabaseCopier(nullptr);
        TShellTest::TearDown();
    }

    // A backup file written the given number of days ago.
    static void OldBackup(const QString& path, int daysAgo)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("older backup");
        // The bytes have to be out before the time is set, or writing them at the close would make
        // the file new again.
        f.flush();
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-daysAgo), QFileDevice::FileModificationTime));
    }

    // Sorted by name, so two lists of the same files compare equal whatever order the folder
    // returns them in.
    static QStringList Backups(const QString& folder)
    {
        return QDir(folder).entryList({QStringLiteral("*.DAT")}, QDir::Files, QDir::Name);
    }
};

TEST_F(AutoBackupTest, CopiesTheSetIntoTheSavedFolderAndPrunesOldFiles)
{
    AutoBackup::BackupDatabase(); // no settings row: nothing happens
    const QString folder = HomeDir() + QStringLiteral("/backups");
    QDir().mkpath(folder);
    const QString old = folder + QStringLiteral("/old.DAT");
    QFile(old).open(QIODevice::WriteOnly);
    QFile stamp(old);
    stamp.open(QIODevice::ReadWrite);
    // Nine days is past the 7 that back_days keeps, so this file has to go once a backup has
    // succeeded.
    stamp.setFileTime(QDateTime::currentDateTime().addDays(-9), QFileDevice::FileModificationTime);
    stamp.close();
    ExecSqlText(QStringLiteral("insert into jxc_backup (back_auto,back_sj,back_days,back_path,back_exit) values (1,2,7,?,0)"),
                {folder});
    AutoBackup::BackupDatabase();
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.DAT")}, QDir::Files);
    // Exactly one file means two things at once: the new copy was made and old.DAT was pruned.
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("默认帐套")));
    // The name is the set's name followed by two-digit year, month, day, hour, minute and second:
    // 2020-07-22 14:05:09 gives 20_07_22_14_05_09.
    EXPECT_EQ(BackupFileName(QStringLiteral("总部"), QDateTime(QDate(2020, 7, 22), QTime(14, 5, 9))),
              QStringLiteral("总部20_07_22_14_05_09.DAT"));
    // Opening the copy as a database and finding a table in it shows more than a file of the right
    // name would.
    TConnection copy(QStringLiteral("copy"));
    copy.Open(folder + QLatin1Char('/') + files[0]);
    EXPECT_TRUE(copy.TableExists(QStringLiteral("jxc_admin")));
}

TEST_F(AutoBackupTest, AFailedBackupIsReportedOnceLoggedAndPrunesNothing)
{
    const QString folder = HomeDir() + QStringLiteral("/backups");
    QDir().mkpath(folder);
    ExecSqlText(QStringLiteral("insert into jxc_backup (back_auto,back_sj,back_days,back_path,back_exit) values (1,2,7,?,0)"),
                {folder});
    AutoBackup::BackupDatabase(); // a sound backup first: failures are shown again after one
    // At 9 and 12 days both files are due for pruning under the 7-day setting, so only the failure
    // of the backup keeps them.
    OldBackup(folder + QStringLiteral("/a.DAT"), 9);
    OldBackup(folder + QStringLiteral("/b.DAT"), 12);
    const QStringList before = Backups(folder);
    // Drops whatever was shown so far, so that the count below covers the failing backups alone.
    prompt->Clear();

    // The first two copiers return normally and leave a bad file behind, so the backup can notice
    // them only by examining the copy. The third one throws.
    const struct {
        const char* name;
        TDbCopier copier;
    } fullDisks[] = {
        {"an empty copy", [](const QString&, const QString& target) { QFile(target).open(QIODevice::WriteOnly); }},
        {"a copy cut short",
         [](const QString&, const QString& target) {
             // Writes a complete copy first and then cuts the file to half its size, so it begins
             // like a sound database but is not one.
             F_DataModule->ADOConn.ExecControl(QStringLiteral("vacuum into ?"), {target});
             QFile f(target);
             f.open(QIODevice::ReadWrite);
             f.resize(f.size() / 2);
         }},
        {"a failing copy", [](const QString&, const QString&) { throw std::runtime_error("database or disk is full"); }},
    };
    for (const auto& c : fullDisks) {
        SetDatabaseCopier(c.copier);
        AutoBackup::BackupDatabase();
        EXPECT_EQ(Backups(folder), before) << c.name << ": no broken copy is left and nothing is pruned";
        // The log gets a line at each failure, unlike the message to the clerk, so the newest row
        // is checked in each round.
        EXPECT_TRUE(GetSqlValue(QStringLiteral("select log_note from jxc_log order by id desc limit 1"))
                        .startsWith(QStringLiteral("自动备份失败：")))
            << c.name;
    }
    // Three failures in a row give a single message; the log is where the later ones are found.
    ASSERT_EQ(prompt->Texts().size(), 1) << "shown once, not at every tick";
    EXPECT_TRUE(prompt->LastText().startsWith(QStringLiteral("自动备份失败，较早的备份文件均已保留。\r\n\r\n")));

    // With the regular copier back, the missing folder is the only cause of failure left.
    SetDatabaseCopier(nullptr);
    ExecSqlText(QStringLiteral("update jxc_backup set back_path=?"), {QString(folder + QStringLiteral("/missing"))});
    prompt->Clear();
    AutoBackup::BackupDatabase();
    EXPECT_TRUE(prompt->Texts().isEmpty()) << "the failure streak was already shown";
    // A missing folder is reported and not created.
    EXPECT_FALSE(QDir(folder + QStringLiteral("/missing")).exists());
    EXPECT_TRUE(GetSqlValue(QStringLiteral("select log_note from jxc_log order by id desc limit 1"))
                    .startsWith(QStringLiteral("自动备份失败：备份文件夹不存在：")));
    EXPECT_EQ(Backups(folder), before);

    // Pointing back at the real folder makes the next backup succeed, and only then may the two
    // old files go.
    ExecSqlText(QStringLiteral("update jxc_backup set back_path=?"), {folder});
    AutoBackup::BackupDatabase();
    const QStringList after = Backups(folder);
    EXPECT_FALSE(after.contains(QStringLiteral("a.DAT")) || after.contains(QStringLiteral("b.DAT")))
        << "a sound backup prunes the old ones";
    // Pruning must not take the new copy along with the old ones.
    EXPECT_FALSE(after.isEmpty());
}
