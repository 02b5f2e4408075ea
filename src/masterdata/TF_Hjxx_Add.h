#pragma once
#include "CodeNameDialog.h"

// Adds a row to its list.
class TF_Hjxx_Add : public TCodeNameDialog {
public:
    explicit TF_Hjxx_Add(QWidget* parent = nullptr);

protected:
    void Confirm() override;
    TCodeNameListForm& List() override;
};

inline TF_Hjxx_Add* F_Hjxx_Add = nullptr;
