#pragma once
#include "kit/DialogForm.h"
#include <QFormLayout>
#include <QLineEdit>

class QFormLayout;
class QLineEdit;

// A new account set: its name and note; TF_Ztgl_Modi edits a set with the same fields.
class TF_Ztgl_Add : public TDialogForm {
public:
    explicit TF_Ztgl_Add(QWidget* parent = nullptr);

    void FormActivate() override;

    QLineEdit* tname;
    QLineEdit* tnote;

protected:
    bool Validate() override;
    void Confirm() override;

    QFormLayout* form;
};

inline TF_Ztgl_Add* F_Ztgl_Add = nullptr;
