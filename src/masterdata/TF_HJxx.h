#pragma once
#include "CodeNameListForm.h"

// The shelf list (货架信息), also the shelf picker of the goods windows.
class TF_HJxx : public TCodeNameListForm {
public:
    explicit TF_HJxx(QWidget* parent = nullptr);
    void btn_AddClick() override;
};

inline TF_HJxx* F_HJxx = nullptr;
