#pragma once
#include "PartyRecalcDialog.h"

class TF_Yfkgl;

// The balance recalculation of the 应付款管理 window.
class TF_Yfkgl_Js : public TPartyRecalcDialog {
public:
    explicit TF_Yfkgl_Js(QWidget* parent = nullptr);
};

inline TF_Yfkgl_Js* F_Yfkgl_Js = nullptr;
