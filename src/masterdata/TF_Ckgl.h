#pragma once
#include "kit/ListForm.h"

// The warehouse list (仓库管理). It always shows every warehouse, whatever
// the operator's binding.
class TF_Ckgl : public TListForm {
public:
    explicit TF_Ckgl(QWidget* parent = nullptr);

    void FormActivate() override;
    void btn_AddClick() override;
    void btn_ModiClick() override;
    void btn_DeleClick() override;
    void btn_SearchClick();
    void ShowAll();

protected:
    void OpenList() override;
};

inline TF_Ckgl* F_Ckgl = nullptr;
