#pragma once
#include "kit/Form.h"
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QString>
#include <QTabWidget>

class QComboBox;
class QLineEdit;
class QMenu;
class QTabWidget;
class TDataGrid;
class TGoodsClassTree;
class TQuery;

// Opening stock (库存商品期初建帐): the goods entered in the chosen warehouse on
// the right, the catalogue to enter more from on the left (all goods, or a
// class's), with the entry, batch and batch delete dialogs.
class TF_Qcjz : public TForm {
public:
    explicit TF_Qcjz(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;
    // Not shown at all when its activation led to the warehouse list instead.
    bool ShowsAfterActivation() const override { return !withoutWarehouses; }

    void btnAddClick();
    void btnModiClick();
    void btnPlClick();
    void DeleteSelected();
    void btnSearchClick();
    void ShowAll();
    void ShowClass();
    void LoadCatalogue();
    void LoadStock();
    QString WarehouseSn() const;

    QComboBox* comCkxx;
    QLineEdit* tKey;
    QLineEdit* tkey2;
    QTabWidget* cxPage;
    TGoodsClassTree* classTree;
    TDataGrid* goodsGrid1;
    TDataGrid* goodsGrid2;
    TDataGrid* stockGrid;
    QMenu* popup;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* BuildCatalogueSide();
    QWidget* BuildStockSide();
    TDataGrid* VisibleCatalogue() const;
    TQuery& VisibleCatalogueQuery() const;
    void FilterCatalogue();
    void SelectFirstLeaf();

    bool activating = false;
    bool withoutWarehouses = false;
    QWidget* stockSide = nullptr;
};

inline TF_Qcjz* F_Qcjz = nullptr;
