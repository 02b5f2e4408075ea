#pragma once
#include "CodeNameDialog.h"

// Adds a row to its list.
class TF_Dwgl_Add : public TCodeNameDialog {
public:
    explicit TF_Dwgl_Add(QWidget* parent = nullptr);

protected:
    void Confirm() override;
    TCodeNameListForm& List() override;
};

inline TF_Dwgl_Add* F_Dwgl_Add = nullptr;
