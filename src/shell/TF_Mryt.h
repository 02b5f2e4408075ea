#pragma once
#include "kit/Form.h"
#include <QCheckBox>
#include <QLabel>
#include <QString>
#include <QVariantList>

class QCheckBox;
class QLabel;
class QPushButton;

// The tip of the day, shown after login while cs_mryt is on; the tip shown
// last is marked in jxc_mryt so that the next day brings the next tip.
class TF_Mryt : public TForm {
public:
    explicit TF_Mryt(QWidget* parent = nullptr);

    void FormActivate() override;
    void btnNextClick();
    void btnPrevClick();
    void btnExitClick();
    int CurrentTipId() const { return tipId; }

    QLabel* lMsg;
    QCheckBox* chkDisp;
    QPushButton* btnPrev;
    QPushButton* btnNext;
    QPushButton* btnExit;

private:
    // Shows the tip of the first row the statement returns; false when none.
    bool ShowFirstOf(const QString& sql, const QVariantList& params = {});
    void MarkShown();

    int tipId = 0;
};

inline TF_Mryt* F_Mryt = nullptr;
