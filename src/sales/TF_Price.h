#pragma once
#include "kit/DialogForm.h"
#include <QLabel>

class QLabel;
class TCurrencyEdit;

// 商品售价选择: the six preset sale prices of the opener's goods; the one
// chosen goes into the opener's price field. ModeFlag "spxs" names the sales
// line dialog as the opener.
class TF_Price : public TDialogForm {
    Q_OBJECT
public:
    explicit TF_Price(QWidget* parent = nullptr);

    void FormActivate() override;
    // Item k (0 preset, 1..5 the levels) into the opener's price, then close.
    void Choose(int k);

    QLabel* gsn;
    QLabel* gname;
    TCurrencyEdit* prices[6];
};

extern TF_Price* F_Price;
