#pragma once
#include "documentwindow/DocumentWindow.h"
#include <QComboBox>

// 采购入库: purchase receipts from a supplier, on the shared document window.
class TF_Cgjh : public TDocumentWindow {
    Q_OBJECT
public:
    explicit TF_Cgjh(QWidget* parent = nullptr);

    double ProposedPrice(const QString& goodsSn) const override;
    QDialog& Picker() override;
    QDialog& LineDialog() override;
    QDialog& CheckDialog() override;
    void FillOpenVariables(TReport& report) override;

    // The handler combo's fill, also the refill of the handler picker's pick-back.
    static void FillUsers(QComboBox& combo);
};

extern TF_Cgjh* F_Cgjh;
