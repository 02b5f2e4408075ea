#pragma once
#include "CodeNameListForm.h"

// The department list (部门管理), also the department picker of the issue,
// return, production and assembly windows.
class TF_Dept : public TCodeNameListForm {
public:
    explicit TF_Dept(QWidget* parent = nullptr);
    void btn_AddClick() override;
    void btn_ModiClick() override;
};

inline TF_Dept* F_Dept = nullptr;
