#pragma once
#include "kit/Form.h"
#include <QPushButton>

class TQueryViewTab;

// 生产计划单导入: approved plans' product lines in a date range, the
// materials of the selected one, and the import of the whole plan as the
// assembly window's new document.
class TF_Cpjg_Import : public TForm {
    Q_OBJECT
public:
    explicit TF_Cpjg_Import(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;
    void Import();

    TQueryViewTab* plans;
    QPushButton* btn_ChaKan;
};

extern TF_Cpjg_Import* F_Cpjg_Import;
