/*
 * Carries a dialog from the confirm button to its result: btnOKClick checks, confirms and accepts,
 * and the type of an exception from Confirm decides whether the dialog stays open or is rejected.
 */
#include "DialogForm.h"
#include "Buttons.h"
#include "datalayer/sql/Prompt.h"
#include <QHBoxLayout>
#include <QLineEdit>

TDialogForm::TDialogForm(QWidget* parent) : TForm(parent) { Keys().SetEnterMovesFocus(true); }

QHBoxLayout* TDialogForm::AddConfirmRow(QBoxLayout* column, const QString& okCaption, const QString& cancelCaption,
                                        const char* cancelName)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnOK = AddButton(row, "btnOK", okCaption);
    btnCancel = AddButton(row, cancelName, cancelCaption);
    column->addLayout(row);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Keys().AddButton(Qt::Key_F5, btnOK);
    Keys().AddButton(Qt::Key_Escape, btnCancel);
    return row;
}

void TDialogForm::btnOKClick()
{
    if (!Validate())
        return;
    try {
        // Exceptions of other types pass both handlers and leave before accept(), so the dialog
        // stays open and the caller has to deal with them.
        Confirm();
    } catch (const Refusal& refusal) {
        Refuse(refusal.field, refusal.message);
        return;
    } catch (const Gone&) {
        reject();
        return;
    }
    // accept() ends in TForm::done, where FormCloseQuery can still keep the dialog open.
    accept();
}

bool TDialogForm::Refuse(QWidget* field, const QString& message)
{
    ShowMsg(message);
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        // Selecting the old text lets the next keystroke replace it; other kinds of widget just
        // get the focus.
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
    }
    return false;
}
