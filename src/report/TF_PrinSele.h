#pragma once
#include "kit/DialogForm.h"
#include <QLabel>
#include <QRadioButton>
#include <QString>

class QLabel;
class QRadioButton;

// The print-format chooser of sales and purchase receipts: each choice sets the
// template name in the parameter cache at once (Template_spxs or Template_cgjh
// by PrintSelectKind); OK and Esc only close. The choice lasts until the cache
// is reloaded.
class TF_PrinSele : public TDialogForm {
public:
    explicit TF_PrinSele(QWidget* parent = nullptr);
    void FormActivate() override;

    QLabel* Label1;
    QRadioButton* rPrin1;
    QRadioButton* rPrin2;

private:
    void rPrinClick(bool full);
};

extern TF_PrinSele* F_PrinSele;

// Step 1 of printing a sale ("spxs") or a purchase receipt ("cgjh"): sets
// PrintSelectKind, shows the chooser modally and clears the slot.
void ChoosePrintFormat(const QString& kind);
