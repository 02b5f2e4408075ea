#pragma once
#include "kit/DialogForm.h"
#include <QLineEdit>

class QLineEdit;

// Renames the customer type on which the type list stands.
class TF_Khgl_Type_Sele : public TDialogForm {
public:
    explicit TF_Khgl_Type_Sele(QWidget* parent = nullptr);
    void FormActivate() override;

    QLineEdit* tname;

protected:
    bool Validate() override;
    void Confirm() override;
};

inline TF_Khgl_Type_Sele* F_Khgl_Type_Sele = nullptr;
