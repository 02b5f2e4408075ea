#pragma once
#include "CodeNameDialog.h"

// Adds a row to its list.
class TF_Color_Add : public TCodeNameDialog {
public:
    explicit TF_Color_Add(QWidget* parent = nullptr);

protected:
    void Confirm() override;
    TCodeNameListForm& List() override;
};

inline TF_Color_Add* F_Color_Add = nullptr;
