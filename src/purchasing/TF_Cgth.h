#pragma once
#include "documentwindow/DocumentWindow.h"
#include <QComboBox>

// 采购退货: goods returned to their supplier, on the shared document window.
class TF_Cgth : public TDocumentWindow {
    Q_OBJECT
public:
    explicit TF_Cgth(QWidget* parent = nullptr);

    double ProposedPrice(const QString& goodsSn) const override;
    QDialog& Picker() override;
    QDialog& LineDialog() override;
    QDialog& CheckDialog() override;
    void FillOpenVariables(TReport& report) override;

    // The handler combo's fill, also the refill of the handler picker's pick-back.
    static void FillUsers(QComboBox& combo);
};

extern TF_Cgth* F_Cgth;
