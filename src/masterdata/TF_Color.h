#pragma once
#include "CodeNameListForm.h"

// The colour list (颜色管理), also the colour picker of the goods windows.
class TF_Color : public TCodeNameListForm {
public:
    explicit TF_Color(QWidget* parent = nullptr);
    void btn_AddClick() override;
};

inline TF_Color* F_Color = nullptr;
