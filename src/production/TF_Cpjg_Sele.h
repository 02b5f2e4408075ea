#pragma once
#include "documents/BilledDocumentBook.h"
#include "kit/DialogForm.h"
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

class TCurrencyEdit;
class TDataGrid;
class TQuery;

// 添加产品: the quantity, piece rate and order number of one product of an
// assembly, with its bill's materials, what the quantity needs, and each
// material's stock in its own warehouse (red when short). EditMode tells
// what it writes: "cpjg_add" a basket row, "cpjg_modi" the selected basket
// row, "cpjg" the selected entry line, "cpjg_modi2" the selected line of the
// selected pending document; the material lines follow each.
class TF_Cpjg_Sele : public TDialogForm {
    Q_OBJECT
public:
    explicit TF_Cpjg_Sele(QWidget* parent = nullptr);

    void FormActivate() override;
    static TQuery& Materials();
    void ShowMaterials();

    QLabel *gsn, *gname, *ggname, *dwname, *gsccs, *colorname, *gbz, *gkc;
    TCurrencyEdit* tsl;
    TCurrencyEdit* trgf;
    QLineEdit* tzzdh;
    QTabWidget* cxPage;
    TDataGrid* cxGridView;
    QPushButton* btn_Export2;

    // The warehouse whose stock of the product 当前库存 shows.
    QString DisplayWarehouse;
    // The document's date, as of which its materials are costed.
    QString DocumentDate;

protected:
    bool Validate() override;
    void Confirm() override;

private:
    void StartingValues();
    TBilledEntry Entry() const;
    bool QuantityValid();
};

extern TF_Cpjg_Sele* F_Cpjg_Sele;
