#pragma once
#include "CodeNameDialog.h"

// Adds a department (EditMode "add") or renames the current one ("modi").
class TF_Dept_Sele : public TCodeNameDialog {
public:
    explicit TF_Dept_Sele(QWidget* parent = nullptr);
    void FormActivate() override;

protected:
    void Confirm() override;
    TCodeNameListForm& List() override;
};

inline TF_Dept_Sele* F_Dept_Sele = nullptr;
