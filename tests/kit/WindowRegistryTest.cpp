/*
 * Checks how windows are found by class name, created on first use and shown modally, and how a
 * form answers a close request and keys. A probe form counts its activations, saves and discards,
 * and the registry and the tests share one global pointer to it, through which the tests read what
 * happened. A callback queued in the modal script acts as the clerk inside a shown window, and
 * queued prompt answers are used up in order. The keyboard tests build plain forms on the stack
 * and press keys on chosen controls.
 */
#include "TestHome.h"
#include "datalayer/sql/Prompt.h"
#include "kit/Form.h"
#include "kit/WindowRegistry.h"
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class TF_Probe : public TForm {
public:
    int activations = 0;
    bool dirty = false;
    int saves = 0;
    int discards = 0;
    void FormActivate() override { ++activations; }
    bool FormCloseQuery() override
    {
        // A form that is not dirty closes without a question, as the || stops before
        // CloseUnsavedDocument. A dirty one closes only if that call returns true. Neither
        // callback clears dirty, so the next close asks again.
        return !dirty || CloseUnsavedDocument([this] { ++saves; }, [this] { ++discards; });
    }
};

TF_Probe* F_Probe = nullptr;

void RegisterProbeForms() { RegisterForm<TF_Probe>(QStringLiteral("TF_Probe"), F_Probe); }

} // namespace

using WindowRegistryTest = TTestHome;

TEST_F(WindowRegistryTest, FormsAreCreatedOnFirstUseAndKeptUntilDestroyed)
{
    RegisterProbeForms();
    EXPECT_TRUE(FormClassExists(QStringLiteral("TF_Probe")));
    EXPECT_FALSE(FormClassExists(QStringLiteral("TF_NotBuilt")));
    EXPECT_EQ(FormByClass(QStringLiteral("TF_NotBuilt")), nullptr);
    // Registering a class and asking whether it exists create nothing; the first FormByClass below
    // fills the pointer.
    EXPECT_EQ(F_Probe, nullptr);

    QWidget* form = FormByClass(QStringLiteral("TF_Probe"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form, F_Probe);
    EXPECT_EQ(form->parent(), nullptr);
    EXPECT_EQ(form->objectName(), QStringLiteral("TF_Probe"));
    EXPECT_EQ(FormByClass(QStringLiteral("TF_Probe")), form);
    EXPECT_EQ(&FormInstance(F_Probe), F_Probe);

    DestroyForms();
    EXPECT_EQ(F_Probe, nullptr);
}

TEST_F(WindowRegistryTest, ShowingByClassRunsTheActivationRoutineOnce)
{
    RegisterProbeForms();
    // The callback runs while the window is shown, so the count of 1 inside it proves that the
    // activation came before the clerk could act.
    modal->On(QStringLiteral("TF_Probe"), [](QDialog& d) {
        EXPECT_EQ(static_cast<TF_Probe&>(d).activations, 1);
        d.accept();
        return d.result();
    });
    EXPECT_EQ(ShowFormModal(QStringLiteral("TF_Probe")), QDialog::Accepted);
    EXPECT_EQ(F_Probe->activations, 1);
    // An unknown class gives -1, which differs from both dialog results, Rejected (0) and Accepted
    // (1).
    EXPECT_EQ(ShowFormModal(QStringLiteral("TF_NotBuilt")), -1);
}

TEST_F(WindowRegistryTest, CloseQueryCanKeepTheWindowOpen)
{
    TF_Probe& form = FormInstance(F_Probe);
    form.dirty = true;
    // One answer for each close attempt: Cancel keeps the window open, No discards and closes it,
    // and Yes saves when the form is shown a second time. The form stays dirty throughout, hence
    // three questions.
    prompt->Answer({TAnswer::Cancel, TAnswer::No, TAnswer::Yes});
    // TF_Probe has no Q_OBJECT macro, so Qt reports its base's class name for it, and the form is
    // not registered here; the script is keyed by TForm.
    modal->On(QStringLiteral("TForm"), [](QDialog& d) {
        d.reject();
        EXPECT_TRUE(d.isVisible());
        d.reject();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    EXPECT_EQ(ShowFormModal(form), QDialog::Rejected);
    EXPECT_EQ(form.discards, 1);
    EXPECT_EQ(form.saves, 0);
    modal->On(QStringLiteral("TForm"), TModalScript::Reject());
    EXPECT_EQ(ShowFormModal(form), QDialog::Rejected);
    EXPECT_EQ(form.saves, 1);
    EXPECT_EQ(prompt->Texts(), QStringList(3, QStringLiteral("当前单据还未保存，是否保存？")));
}

TEST_F(WindowRegistryTest, KeyMapRunsActionsWhoseConditionHolds)
{
    TForm form;
    auto* edit = new QLineEdit(&form);
    int saved = 0;
    int searched = 0;
    bool canSearch = false;
    form.Keys().Add(Qt::Key_F5, [&] { ++saved; });
    form.Keys().Add(Qt::Key_F2, [&] { ++searched; }, [&] { return canSearch; });
    int panelsHidden = 0;
    bool panelShown = true;
    // The action makes its own condition false, so the map takes Esc once and then lets it pass.
    form.Keys().Add(Qt::Key_Escape, [&] { ++panelsHidden; panelShown = false; }, [&] { return panelShown; });
    PressKey(edit, Qt::Key_F5);
    PressKey(edit, Qt::Key_F2);
    canSearch = true;
    PressKey(edit, Qt::Key_F2);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(searched, 1);

    // Esc first hides the panel; the next Esc reaches the dialog, which closes.
    form.show();
    PressKey(edit, Qt::Key_Escape);
    EXPECT_EQ(panelsHidden, 1);
    EXPECT_TRUE(form.isVisible());
    PressKey(edit, Qt::Key_Escape);
    EXPECT_EQ(panelsHidden, 1);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(WindowRegistryTest, KeyMapClicksOnlyAVisibleEnabledButton)
{
    TForm form;
    auto* layout = new QVBoxLayout(&form);
    auto* button = new QPushButton(QStringLiteral("审核(F8)"), &form);
    layout->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    form.Keys().AddButton(Qt::Key_F8, button);
    form.show();
    PressKey(button, Qt::Key_F8);
    button->setEnabled(false);
    // The form gets the key from here on, since a disabled or hidden button cannot hold the focus.
    // Of the three presses only the first counts.
    PressKey(&form, Qt::Key_F8);
    button->setEnabled(true);
    button->hide();
    PressKey(&form, Qt::Key_F8);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowRegistryTest, EnterMovesToTheNextControlExceptInSearchFields)
{
    TForm form;
    auto* layout = new QVBoxLayout(&form);
    auto* first = new QLineEdit(&form);
    auto* search = new QLineEdit(&form);
    auto* last = new QLineEdit(&form);
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(search), static_cast<QWidget*>(last)})
        layout->addWidget(w);
    int lookups = 0;
    form.Keys().SetEnterMovesFocus(true);
    // A control with its own Enter action runs that action and keeps the focus, although Enter
    // moves the focus elsewhere on the form.
    form.Keys().SetEnterAction(search, [&] { ++lookups; });
    form.show();
    first->setFocus();
    PressKey(first, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), search);
    PressKey(search, Qt::Key_Return);
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(form.focusWidget(), search);
}

TEST_F(WindowRegistryTest, EnterPressesOnlyAFocusedOrNamedDefaultButton)
{
    TForm form;
    auto* layout = new QVBoxLayout(&form);
    auto* barcode = new QLineEdit(&form);
    auto* add = new QPushButton(QStringLiteral("老商品添加(F2)"), &form);
    auto* save = new QPushButton(QStringLiteral("保存(F5)"), &form);
    layout->addWidget(barcode);
    layout->addWidget(add);
    layout->addWidget(save);
    int adds = 0, saves = 0, scans = 0;
    QObject::connect(add, &QPushButton::clicked, [&] { ++adds; });
    QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
    QObject::connect(barcode, &QLineEdit::returnPressed, [&] { ++scans; });
    form.show();
    barcode->setFocus();
    // In a QDialog Qt makes push buttons auto-default, so Enter in an edit could press the first
    // of them. Here it must reach only the edit's returnPressed until a default button is named.
    PressKey(barcode, Qt::Key_Return);
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(adds + saves, 0);

    form.SetDefaultButton(save);
    PressKey(barcode, Qt::Key_Return);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(adds, 0);
}
