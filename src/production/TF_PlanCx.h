#pragma once
#include "kit/Form.h"
#include <QPushButton>
#include <QTabWidget>

class TQueryViewTab;

// 生产计划查询: the approved plans by product (汇总表, 单据表) and by
// material (汇总表, 明细表) with their progress against the assemblies; a
// plan's view and the withdrawal of its approval.
class TF_PlanCx : public TForm {
    Q_OBJECT
public:
    explicit TF_PlanCx(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;

    void ViewDocument();
    void Withdraw();

    QTabWidget* cxPage;
    TQueryViewTab* products;
    TQueryViewTab* materials;
    QPushButton* btn_ChaKan;
    QPushButton* btn_UnChk;

private:
    void EnterTab(int index);
    void ApplyRights();
};

extern TF_PlanCx* F_PlanCx;
