#pragma once
#include "kit/Form.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class TDataGrid;
class TDateRangeBar;
class TQuery;

// 生产计划单导入: the product lines of approved plans, the materials of the
// selected one, and the import of the selected plan into the assembly
// window's new document for what is still to be made.
class TF_Cpjg_Import : public TForm {
    Q_OBJECT
public:
    explicit TF_Cpjg_Import(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;

    static TQuery& Plans();
    static TQuery& Materials();
    void Search();
    void ShowMaterials();
    void Import();

    TDateRangeBar* dates;
    QLineEdit* tKey;
    QPushButton* btnSearch1;
    TDataGrid* cxGrid13View;
    QLabel* lg_name1;
    TDataGrid* cxGrid14View;
    QPushButton* btn_ChaKan;
    QPushButton* btn_Export;
    QPushButton* btn_Exit;
};

extern TF_Cpjg_Import* F_Cpjg_Import;
