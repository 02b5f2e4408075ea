/*
 * Routes Enter and closing through the form's own rules. Enter goes to a focused push button or
 * the named default button, and done() lets FormCloseQuery veto a close before the result is set.
 */
#include "Form.h"
#include "datalayer/sql/Prompt.h"
#include <QKeyEvent>

TForm::TForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void TForm::SetDefaultButton(QPushButton* button) { defaultButton = button; }

void TForm::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || qobject_cast<QPushButton*>(focusWidget())) {
        QDialog::keyPressEvent(event);
        return;
    }
    // The QPointer turns null when the button is destroyed, so a deleted default button is
    // skipped.
    if (defaultButton && defaultButton->isVisible() && defaultButton->isEnabled())
        defaultButton->click();
    // Accepted even when nothing was clicked; passed on, Enter would let QDialog press a default
    // button of its own choosing.
    event->accept();
}

void TForm::done(int result)
{
    if (!FormCloseQuery())
        return;
    QDialog::done(result);
    FormClose();
}

bool CloseUnsavedDocument(const std::function<void()>& save, const std::function<void()>& discard,
                          const QString& question)
{
    switch (AskYesNoCancel(question)) {
    case TAnswer::Yes:
        save();
        return true;
    case TAnswer::No:
        discard();
        return true;
    case TAnswer::Cancel:
        break;
    }
    return false;
}
