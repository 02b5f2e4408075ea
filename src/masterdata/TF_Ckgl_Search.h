#pragma once
#include "kit/DialogForm.h"
#include <QLineEdit>

class QLineEdit;

// The warehouse list's detailed search (仓库查找); its fields keep their text
// between openings.
class TF_Ckgl_Search : public TDialogForm {
public:
    explicit TF_Ckgl_Search(QWidget* parent = nullptr);

    QLineEdit* tname;
    QLineEdit* tfzr;
    QLineEdit* ttele;
    QLineEdit* taddress;

protected:
    void Confirm() override;
};

inline TF_Ckgl_Search* F_Ckgl_Search = nullptr;
