#pragma once
#include "ImportWizard.h"
#include "datalayer/imports/GoodsImport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

class QComboBox;
class TGoodsClassTree;

// The goods import wizard: a class without subclasses, the file and its
// columns, the rows to take and the warehouse of their opening stock.
class TF_Spxxgl_Import : public TImportWizard {
public:
    explicit TF_Spxxgl_Import(QWidget* parent = nullptr);

    void FormActivate() override;

    void btnStartClick();     // page 1 -> 2
    void btnClassNextClick(); // page 2 -> 3
    void btnFieldNextClick(); // page 3 -> 4: lists the rows
    void btnImportClick();
    // Chooses the class with this code in the tree (tests, and a click).
    bool SelectClass(const QString& classSn);

    TGoodsClassTree* classTree;
    QLabel* lClass;
    QCheckBox* chkAutoCode;
    QCheckBox* chkUniqueName;
    QComboBox* comCk;
    QPushButton* btnClassNext;
    QPushButton* btnFieldNext;

protected:
    void FieldsRead() override;

private:
    void ClassClicked();

    TGoodsImportClass goodsClass;
};

inline TF_Spxxgl_Import* F_Spxxgl_Import = nullptr;
