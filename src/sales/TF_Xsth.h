#pragma once
#include "documentwindow/DocumentWindow.h"
#include <QComboBox>

// 顾客退货: goods a customer brings back, on the shared document window;
// opened from the main window or with a whole sale handed over by 整单退货.
class TF_Xsth : public TDocumentWindow {
    Q_OBJECT
public:
    explicit TF_Xsth(QWidget* parent = nullptr);

    double ProposedPrice(const QString& goodsSn) const override;
    QDialog& Picker() override;
    QDialog& LineDialog() override;
    QDialog& CheckDialog() override;
    void FillOpenVariables(TReport& report) override;

    static void FillUsers(QComboBox& combo);
};

extern TF_Xsth* F_Xsth;
