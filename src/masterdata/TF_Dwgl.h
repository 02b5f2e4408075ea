#pragma once
#include "CodeNameListForm.h"

// The unit list (单位管理), also the unit picker of the goods windows.
class TF_Dwgl : public TCodeNameListForm {
public:
    explicit TF_Dwgl(QWidget* parent = nullptr);
    void btn_AddClick() override;
};

inline TF_Dwgl* F_Dwgl = nullptr;
