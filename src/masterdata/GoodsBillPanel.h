#pragma once
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QFrame;
class TDataGrid;
class TQuery;

// The group "配料信息" of the goods windows: the bill grid over Q_Plxx, its
// buttons, and the goods list panel over Q_Goods1 from which components are
// added ("0") or another product's bill is copied ("1").
class TGoodsBillPanel : public QGroupBox {
public:
    struct TSettings {
        bool withWarehouse = true;   // warehouse column, copies keep warehouses
        bool withExportAndClear = true;
    };
    explicit TGoodsBillPanel(const TSettings& settings, QWidget* parent = nullptr);

    // The bill shown: its key, and the operator whose lines they are (empty: all).
    void Open(const QString& billKey, const QString& operatorName);
    void Refresh();
    void Close();
    bool HasLines() const;
    // The product's own code as typed, which the line dialog refuses as a component.
    std::function<QString()> productSn;

    TDataGrid* grid;
    QLineEdit* tbill;
    QPushButton *btnCopy, *btnImport, *btnExport, *btnAdd, *btnModi, *btnDele, *btnClear, *btnSearch;
    QFrame* goodsPanel;
    TDataGrid* goodsGrid;

    void ShowGoodsPanel(const QString& purpose);
    void PickGoods();
    void HideGoodsPanel();
    void btnImportClick();
    void btnModiClick();
    void btnDeleClick();
    void btnClearClick();

private:
    void FilterGoods();
    void OpenLineDialog(const QString& mode, const QString& componentSn);

    TSettings settings;
    TQuery& lines;
    TQuery& goods;
    QString billKey;
    QString operatorName;
    QString purpose = QStringLiteral("0");
};
