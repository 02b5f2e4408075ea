#pragma once
#include "GoodsForm.h"

// "增加商品" of the sales pickers: answers the new code in HandOverValue and closes.
class TF_Cgjh_Goods_Add : public TGoodsForm {
public:
    explicit TF_Cgjh_Goods_Add(QWidget* parent = nullptr) : TGoodsForm(TKind::SalesAdd, QStringLiteral("TF_Cgjh_Goods_Add"), parent) {}
};

extern TF_Cgjh_Goods_Add* F_Cgjh_Goods_Add;
