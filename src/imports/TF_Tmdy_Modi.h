#pragma once
#include "kit/DialogForm.h"
#include <QLabel>
#include <QLineEdit>

class QLabel;
class QLineEdit;

// The number of labels of one queued goods; the opener leaves the queue (Q_Tm)
// on its row.
class TF_Tmdy_Modi : public TDialogForm {
public:
    explicit TF_Tmdy_Modi(QWidget* parent = nullptr);

    void FormActivate() override;

    QLabel* gsn;
    QLineEdit* tsl;

protected:
    bool Validate() override;
    void Confirm() override;
};

inline TF_Tmdy_Modi* F_Tmdy_Modi = nullptr;
