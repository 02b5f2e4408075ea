#pragma once
#include "kit/Form.h"
#include <QComboBox>
#include <QPushButton>

class QComboBox;
class QPushButton;
class TDateEdit;

// 重新计算结存数据: replays the stock ledger from a date, in one warehouse or
// all, and brings the stock rows' costs, the goods' averages and stock and the
// sold quantities into line with it. Opened from the stock check.
class TF_Kccx_Js : public TForm {
public:
    explicit TF_Kccx_Js(QWidget* parent = nullptr);

    void FormActivate() override;
    void btnSaveClick();

    TDateEdit* tdate1;
    QComboBox* comCk;
    QPushButton* btnSave;
    QPushButton* btnExit;
};

inline TF_Kccx_Js* F_Kccx_Js = nullptr;
