#pragma once
#include "kit/Form.h"
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

class TQueryViewTab;

// 生产加工查询: approved assemblies by product, material, department and
// piece-rate wage; from the document list an approval is withdrawn, a
// document viewed, and scrap recorded (TF_Cpjg_Bf) or removed.
class TF_Cpjgcx : public TForm {
    Q_OBJECT
public:
    explicit TF_Cpjgcx(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;

    void ViewDocument();
    void Withdraw();
    void Scrap();
    void RemoveScrap();

    QTabWidget* cxPage;
    TQueryViewTab* products;
    TQueryViewTab* materials;
    TQueryViewTab* departments;
    TQueryViewTab* wages;
    QPushButton* btn_ChaKan;
    QPushButton* btn_UnChk;
    QPushButton* btnCpbf;
    QMenu* documentMenu;

private:
    // The view shown on the first tab: 0 汇总表, 1 单据表, 2 报废表.
    bool DocumentsShown() const;
    bool DocumentRows() const;
    void ApplyRights();
    void EnterTab(int index);
};

extern TF_Cpjgcx* F_Cpjgcx;
