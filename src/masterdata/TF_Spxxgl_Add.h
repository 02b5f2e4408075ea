#pragma once
#include "GoodsForm.h"

// "增加商品": goods entry, opened by the catalogue, its paste and the purchase windows.
class TF_Spxxgl_Add : public TGoodsForm {
public:
    explicit TF_Spxxgl_Add(QWidget* parent = nullptr) : TGoodsForm(TKind::Add, QStringLiteral("TF_Spxxgl_Add"), parent) {}
};

extern TF_Spxxgl_Add* F_Spxxgl_Add;
