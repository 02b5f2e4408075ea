#pragma once
#include "documentwindow/DocumentPicker.h"

class TF_Spxs_Add : public TDocumentPicker {
    Q_OBJECT
public:
    explicit TF_Spxs_Add(QWidget* parent = nullptr);

    // The goods on sale from the warehouse: those in stock there, or with
    // negative stock allowed every goods at its stock there; 显示当前客户的商品
    // keeps what the customer bought.
    void LoadList() override;
};

extern TF_Spxs_Add* F_Spxs_Add;
