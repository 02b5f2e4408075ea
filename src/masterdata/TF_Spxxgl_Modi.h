#pragma once
#include "GoodsForm.h"

// "修改商品": the catalogue's current goods, with the code change.
class TF_Spxxgl_Modi : public TGoodsForm {
public:
    explicit TF_Spxxgl_Modi(QWidget* parent = nullptr) : TGoodsForm(TKind::Modi, QStringLiteral("TF_Spxxgl_Modi"), parent) {}
};

extern TF_Spxxgl_Modi* F_Spxxgl_Modi;
