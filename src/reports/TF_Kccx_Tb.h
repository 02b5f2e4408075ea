#pragma once
#include "kit/Form.h"
#include <QComboBox>
#include <QPushButton>

class QComboBox;
class QPushButton;

// 库存同步: brings the listed stock rows and ledgers into agreement, either the
// ledger balance into the stock (mode 0) or the stock into the ledger by an
// adjustment row dated today (mode 1).
class TF_Kccx_Tb : public TForm {
public:
    explicit TF_Kccx_Tb(QWidget* parent = nullptr);

    void FormActivate() override;
    void btnSaveClick();

    QComboBox* comKctb;
    QPushButton* btnSave;
    QPushButton* btnExit;
};

inline TF_Kccx_Tb* F_Kccx_Tb = nullptr;
