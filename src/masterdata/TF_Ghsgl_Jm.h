#pragma once
#include "kit/DialogForm.h"
#include <QLabel>
#include <QLineEdit>

class QLabel;
class QLineEdit;

// Edits a customer's or supplier's search code; the opener fills lName and
// tjm and writes the code when the dialog answers "1" in DialogValue.
class TF_Ghsgl_Jm : public TDialogForm {
public:
    explicit TF_Ghsgl_Jm(QWidget* parent = nullptr);

    QLabel* lName;
    QLineEdit* tjm;

protected:
    void Confirm() override;
};

inline TF_Ghsgl_Jm* F_Ghsgl_Jm = nullptr;
