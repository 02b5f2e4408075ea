#pragma once
#include "CodeNamePanelForm.h"

// The supplier types (供货商类型设置). Leaving with 退出 writes the current
// type back to the supplier dialog that opened the list; Esc writes nothing.
class TF_Ghsgl_Type : public TCodeNamePanelForm {
public:
    explicit TF_Ghsgl_Type(QWidget* parent = nullptr);
    void btn_ExitClick();
};

inline TF_Ghsgl_Type* F_Ghsgl_Type = nullptr;
