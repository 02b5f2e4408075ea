#pragma once
#include "documentwindow/DocumentWindow.h"
#include <QComboBox>

class QPushButton;

// 商品销售: sales to a customer, on the shared document window, with the kit
// issue, gift lines and the payment-code collection.
class TF_Spxs : public TDocumentWindow {
    Q_OBJECT
public:
    explicit TF_Spxs(QWidget* parent = nullptr);

    void FormActivate() override;
    double ProposedPrice(const QString& goodsSn) const override;
    QDialog& Picker() override;
    QDialog& LineDialog() override;
    QDialog& LineDialogFor(TQuery& line) override;
    QDialog* GiftPicker() override;
    QDialog& CheckDialog() override;
    void FillOpenVariables(TReport& report) override;
    bool SaveAllowed() override;
    // A sale paid under its number keeps it, and closing it unsaved asks first.
    bool KeepsNumber() const override;
    bool FormCloseQuery() override;
    // 材料套料出库(F3): the components of a kit as sales lines.
    void AddNewGoods() override;
    // 添加赠品: gift lines through the gift picker.
    void AddGifts();
    // 微信收款(F6): the payment window for the sale on screen.
    void CollectPayment();

    static void FillUsers(QComboBox& combo);

    QPushButton* btnZpAdd;
    QPushButton* btnWxsk;
};

extern TF_Spxs* F_Spxs;
