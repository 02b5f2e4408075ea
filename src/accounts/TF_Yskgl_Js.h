#pragma once
#include "PartyRecalcDialog.h"

class TF_Yskgl;

// The balance recalculation of the 应收款管理 window.
class TF_Yskgl_Js : public TPartyRecalcDialog {
public:
    explicit TF_Yskgl_Js(QWidget* parent = nullptr);
};

inline TF_Yskgl_Js* F_Yskgl_Js = nullptr;
