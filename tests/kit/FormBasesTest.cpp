/*
 * Exercises the form base classes: a guard that empties shared Comm slots when its scope ends, the
 * closing hooks of TForm, and the confirm and cancel paths of TDialogForm. A sample dialog
 * overrides Validate and Confirm, and is driven by key presses and direct clicks while the test
 * home's prompt records the refusals.
 */
#include "TestHome.h"
#include "datalayer/sql/Comm.h"
#include "kit/DialogForm.h"
#include "kit/SlotGuard.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// A dialog with two fields: the first must not be empty, the second must be a number.
class TSampleDialog : public TDialogForm {
public:
    TSampleDialog()
    {
        setObjectName(QStringLiteral("TF_SampleDlg"));
        auto* col = new QVBoxLayout(this);
        name = new QLineEdit;
        amount = new QLineEdit;
        col->addWidget(name);
        col->addWidget(amount);
        AddConfirmRow(col);
    }
    QLineEdit* name;
    QLineEdit* amount;
    // Counts completed confirmations, so a refused or failed attempt leaves it as it was.
    int confirmed = 0;
    bool failConfirm = false;

protected:
    bool Validate() override
    {
        // Fields are checked in order and the first failure returns, so with both fields wrong
        // only the name's message appears.
        if (name->text().isEmpty())
            return Refuse(name, QStringLiteral("名称必须填写！"));
        bool number = false;
        // An empty text does not convert either, so a blank amount is refused like "x".
        amount->text().toDouble(&number);
        if (!number)
            return Refuse(amount, QStringLiteral("金额必须是数字！"));
        return true;
    }
    void Confirm() override
    {
        if (failConfirm)
            throw std::runtime_error("disk full");
        ++confirmed;
    }
};

} // namespace

using FormBasesTest = TTestHome;

TEST_F(FormBasesTest, SlotGuardClearsItsSlotsAlsoOnAnException)
{
    {
        TSlotGuard slot(Comm::EditMode, QStringLiteral("modi"));
        // Set puts a second slot under the same guard, and both are emptied when the block ends.
        slot.Set(Comm::CallerKey, QStringLiteral("xs"));
        EXPECT_EQ(Comm::EditMode, QStringLiteral("modi"));
        EXPECT_EQ(Comm::CallerKey, QStringLiteral("xs"));
    }
    EXPECT_TRUE(Comm::EditMode.isEmpty());
    EXPECT_TRUE(Comm::CallerKey.isEmpty());
    // The throw unwinds the block, so the clearing has to happen in the guard's destructor.
    // EXPECT_THROW catches the exception, which lets the slot be inspected afterwards.
    EXPECT_THROW(
        {
            const TSlotGuard slot(Comm::DialogValue, QStringLiteral("10010001"));
            throw std::runtime_error("dialog failed");
        },
        std::runtime_error);
    EXPECT_TRUE(Comm::DialogValue.isEmpty());
}

TEST_F(FormBasesTest, CloseHookRunsOnlyOnceTheWindowMayClose)
{
    struct TWindow : TForm {
        bool mayClose = false;
        QStringList steps;
        bool FormCloseQuery() override
        {
            steps << QStringLiteral("query");
            return mayClose;
        }
        void FormClose() override { steps << QStringLiteral("close"); }
    } window;
    // While mayClose is false the query hook runs alone. The second reject asks again and only
    // then reaches FormClose, hence query, query, close.
    window.reject();
    EXPECT_EQ(window.steps, QStringList{QStringLiteral("query")});
    window.mayClose = true;
    window.reject();
    EXPECT_EQ(window.steps, (QStringList{QStringLiteral("query"), QStringLiteral("query"), QStringLiteral("close")}));
}

TEST_F(FormBasesTest, DialogRefusesWithTheMessageAndFocusesTheField)
{
    TSampleDialog dialog;
    dialog.show();
    // QApplication::focusWidget() reports a widget of the active window, so the focus checks below
    // depend on this.
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.btnOK->text(), QStringLiteral("确定(F5)"));
    EXPECT_EQ(dialog.btnCancel->text(), QStringLiteral("取消(Esc)"));
    // Focus starts on the amount, so finding it on the name afterwards shows that the refusal
    // moved it.
    dialog.amount->setFocus();
    PressKey(dialog.amount, Qt::Key_F5);
    EXPECT_EQ(prompt->Texts(), QStringList{QStringLiteral("名称必须填写！")});
    EXPECT_EQ(QApplication::focusWidget(), dialog.name);
    EXPECT_TRUE(dialog.isVisible());

    dialog.name->setText(QStringLiteral("甲"));
    dialog.amount->setText(QStringLiteral("x"));
    PressKey(dialog.name, Qt::Key_Return); // Enter moves on, it does not confirm
    EXPECT_EQ(QApplication::focusWidget(), dialog.amount);
    dialog.btnOKClick();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("金额必须是数字！"));
    EXPECT_EQ(QApplication::focusWidget(), dialog.amount);
    EXPECT_EQ(dialog.confirmed, 0);

    dialog.amount->setText(QStringLiteral("5"));
    dialog.failConfirm = true;
    // Both fields are valid by now, so the exception comes from Confirm. The click is called
    // directly because Qt does not support exceptions passing through its event handling, as they
    // would with a key press.
    EXPECT_THROW(dialog.btnOKClick(), std::runtime_error);
    EXPECT_TRUE(dialog.isVisible()); // a failed save keeps what was typed
    dialog.failConfirm = false;
    PressKey(dialog.amount, Qt::Key_F5);
    EXPECT_EQ(dialog.confirmed, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(FormBasesTest, EscCancelsTheDialog)
{
    TSampleDialog dialog;
    dialog.show();
    // The name is still empty, which Validate would refuse, so the dialog can close here only if
    // Esc bypasses validation.
    PressKey(dialog.name, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.confirmed, 0);
}
