/*
 * Checks how messages and questions are answered without a user. The scripted prompt takes answers
 * from a queue, records each text shown and lists as problems whatever did not go as queued; the
 * message-box prompt opens real boxes, which the modal script then presses. Tests that cause
 * problems on purpose drop the script, and the problems with it, before they end.
 */
#include "TestHome.h"
#include "datalayer/sql/Prompt.h"
#include "kit/MessageService.h"
#include <QDialog>

using MessageScriptTest = TTestHome;

TEST_F(MessageScriptTest, QueuedAnswersAreTakenInOrderAndEveryTextIsRecorded)
{
    // ShowMsg takes nothing from the queue, so Yes goes to the first question and Cancel to the
    // second.
    prompt->Answer({TAnswer::Yes, TAnswer::Cancel});
    ShowMsg(QStringLiteral("保存成功！"));
    EXPECT_TRUE(AskYesNo(QStringLiteral("是否要退出系统？")));
    EXPECT_EQ(AskYesNoCancel(QStringLiteral("当前单据还未保存，是否保存？")), TAnswer::Cancel);

    const QList<TPromptScript::TShown> expected{
        {QStringLiteral("系统提示"), QStringLiteral("保存成功！"), false},
        {QStringLiteral("信息提醒"), QStringLiteral("是否要退出系统？"), true},
        {QStringLiteral("信息提醒"), QStringLiteral("当前单据还未保存，是否保存？"), true},
    };
    EXPECT_EQ(prompt->Shown(), expected);
}

TEST_F(MessageScriptTest, UnexpectedQuestionFailsWithItsText)
{
    // With nothing queued a question gets its most cautious answer, false or Cancel, and adds one
    // problem.
    EXPECT_FALSE(AskYesNo(QStringLiteral("是否删除当前记录？")));
    EXPECT_EQ(AskYesNoCancel(QStringLiteral("当前单据还未保存，是否保存？")), TAnswer::Cancel);
    const QStringList problems = prompt->Problems();
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("是否删除当前记录？"))) << problems[0].toStdString();
    EXPECT_TRUE(problems[0].contains(QStringLiteral("信息提醒")));
    prompt.reset();
}

TEST_F(MessageScriptTest, CancelIsNoAnswerToAYesNoQuestion)
{
    // The Cancel is used up and counts as no; the single problem is for its misuse, with none for
    // a leftover answer.
    prompt->Answer(TAnswer::Cancel);
    EXPECT_FALSE(AskYesNo(QStringLiteral("是否继续？")));
    EXPECT_EQ(prompt->Problems().size(), 1);
    prompt.reset();
}

TEST_F(MessageScriptTest, UnusedAnswerIsAProblem)
{
    prompt->Answer(TAnswer::Yes);
    EXPECT_EQ(prompt->Problems(), QStringList{QStringLiteral("1 queued answer(s) left unused")});
    prompt.reset();
}

TEST_F(MessageScriptTest, MessageBoxesHaveChineseButtonsAndGoThroughTheModalService)
{
    prompt.reset();
    TMessageBoxPrompt boxes;
    // SetPrompt is given the address of a local, so it is set back to null before boxes goes out
    // of scope.
    SetPrompt(&boxes);
    struct {
        QString press;
        bool withCancel;
        TAnswer answer;
    } const cases[] = {
        {QStringLiteral("是(&Y)"), false, TAnswer::Yes},
        {QStringLiteral("否(&N)"), false, TAnswer::No},
        {QStringLiteral("取消"), true, TAnswer::Cancel},
    };
    for (const auto& c : cases) {
        modal->Once(QStringLiteral("QMessageBox"), [&c](QDialog& box) {
            EXPECT_EQ(box.windowTitle(), QStringLiteral("信息提醒"));
            return TModalScript::Press(c.press)(box);
        });
        // AskYesNo returns a bool, turned into a TAnswer here so that one table serves both kinds
        // of question.
        EXPECT_EQ(c.withCancel ? AskYesNoCancel(QStringLiteral("确认吗？")) : (AskYesNo(QStringLiteral("确认吗？")) ? TAnswer::Yes : TAnswer::No),
            c.answer);
    }
    modal->Once(QStringLiteral("QMessageBox"), TModalScript::Press(QStringLiteral("确定")));
    ShowMsg(QStringLiteral("保存成功！"));
    // Three questions and one message.
    EXPECT_EQ(modal->Shown().size(), 4);
    SetPrompt(nullptr);
}
