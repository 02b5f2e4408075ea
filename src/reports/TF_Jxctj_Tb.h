#pragma once
#include "kit/Form.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

class QCheckBox;
class QComboBox;
class QPushButton;
class TDateEdit;

// 出库成本价同步: rewrites the cost the outgoing rows of the stock ledger carry
// from the average standing before each, and on request their documents' lines.
// Opened from the stock ledger detail, whose list it reopens.
class TF_Jxctj_Tb : public TForm {
public:
    explicit TF_Jxctj_Tb(QWidget* parent = nullptr);

    void FormActivate() override;
    void btnSaveClick();

    TDateEdit* tdate1;
    QComboBox* comCk;
    QCheckBox* chkJg;
    QPushButton* btnSave;
    QPushButton* btnExit;
};

inline TF_Jxctj_Tb* F_Jxctj_Tb = nullptr;
