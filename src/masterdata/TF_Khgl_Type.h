#pragma once
#include "kit/ListForm.h"

// The customer types (price levels): six fixed codes whose names can be
// changed; 确定 writes the chosen level back to the customer dialog that
// opened the list.
class TF_Khgl_Type : public TListForm {
public:
    explicit TF_Khgl_Type(QWidget* parent = nullptr);
    void btn_ModiClick() override;

protected:
    void OpenList() override;
};

inline TF_Khgl_Type* F_Khgl_Type = nullptr;
