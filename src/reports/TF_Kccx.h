#pragma once
#include "datalayer/tools/StockTools.h"
#include "kit/Form.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class TClassPanel;
class TDataGrid;
class TDateEdit;

// 当前库存查询: the stock of every goods in one warehouse or summed over all,
// with its costs and values; on the second tab the stock of one warehouse as
// the ledger stood at the end of a day. The door to the ledger detail, the
// average change and the stock check.
class TF_Kccx : public TForm {
public:
    explicit TF_Kccx(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;
    void btnCx1Click();      // the current stock
    void btnSearch1Click();  // the historical stock
    void btn_CkmxClick();
    void btn_XgjjClick();
    void btnKchdClick();
    void btn_PrinClick();
    void btn_ExportClick();
    void btnExport1Click();

    QTabWidget* cxPage;
    QWidget* cxTab1;
    QWidget* cxTab2;
    QComboBox* comCk;
    QLineEdit* tsplb;
    QLineEdit* tkey;
    QCheckBox* chk0;
    QCheckBox* chkJy;
    QPushButton* btn_Xgjj;
    QPushButton* btnKchd;
    QPushButton* btn_Ckmx;
    QPushButton* btn_Prin;
    TDataGrid* cxGrid1;
    TDateEdit* tdate1;
    QComboBox* comCk2;
    QLineEdit* tsplb2;
    QLineEdit* tName;
    TDataGrid* cxGrid2;
    TClassPanel* RzPanel_GClass;
    QMenu* popup;
    QAction* menuXgjj;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildCurrentTab();
    QWidget* BuildHistoryTab();
    TCurrentStockFilter CurrentFilter() const;
    void OpenCurrent(const QString& orderBy = {});
    void ShowTotals();
    void ApplyColumnRules();
    void ClassPicked(const QString& name);

    bool activating = false;
    QLineEdit* classTarget = nullptr;
    TCurrentStockTotals totals;
    QString currentClass; // the class code of each tab's filter
    QString historyClass;
};

inline TF_Kccx* F_Kccx = nullptr;
