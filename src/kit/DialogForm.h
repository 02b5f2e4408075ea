#pragma once
#include "Form.h"
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QString>

class QBoxLayout;
class QHBoxLayout;

// The base of the add, modify and small confirm dialogs: the confirm/cancel row
// at the bottom ("确定(F5)" and "取消(Esc)", or the dialog's own captions), F5
// and Esc on its buttons, Enter to the next control. Confirming runs Validate,
// whose refusals show their message and put the focus on the offending field,
// then Confirm, then closes the dialog as accepted; cancelling closes it as
// rejected.
class TDialogForm : public TForm {
public:
    // Thrown by Confirm when a check made again inside the save's transaction
    // fails: the dialog shows the message, focuses the field and stays open.
    struct Refusal {
        QWidget* field;
        QString message;
    };
    // Thrown by Confirm when what the dialog confirms is gone (its message
    // shown): the dialog closes as cancelled, never as confirmed.
    struct Gone {};

public:
    explicit TDialogForm(QWidget* parent = nullptr);

    void btnOKClick();

    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    // Adds the confirm/cancel row to the end of the dialog's column; the cancel
    // button keeps its design name when it is not "btnCancel". Returns the row,
    // so a dialog can add buttons of its own before the two.
    QHBoxLayout* AddConfirmRow(QBoxLayout* column, const QString& okCaption = QStringLiteral("确定(F5)"),
                               const QString& cancelCaption = QStringLiteral("取消(Esc)"),
                               const char* cancelName = "btnCancel");
    // The checks before confirming; a failing check returns Refuse(field, message).
    virtual bool Validate() { return true; }
    // Saves the dialog's work; throwing keeps the dialog open (a Refusal is shown
    // as Validate's refusals are), but Gone closes it as cancelled.
    virtual void Confirm() {}
    // Shows the message, focuses the field (when given) and returns false.
    static bool Refuse(QWidget* field, const QString& message);
};
