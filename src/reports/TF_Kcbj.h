#pragma once
#include "kit/Form.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QTabWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class TDataGrid;
class TPartyPickerPanel;

// 今日事件提醒: the stock alarm (goods below their minimum stock, or the stock of
// one warehouse, lowest first) and, with the right, the customers whose
// receivable balance is not zero. Shown once after login while cs_tx is on.
class TF_Kcbj : public TForm {
public:
    explicit TF_Kcbj(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;
    void btnSearch3Click(); // the stock alarm
    void btnSearch1Click(); // the collection reminder
    void btn_Prin3Click();
    void ExportActiveTab();
    void btnOK2Click();
    void chkKhAllClick();

    QTabWidget* cxPage;
    QWidget* cxTab3;
    QWidget* cxTab1;
    QLineEdit* tkey;
    QComboBox* comCk;
    TDataGrid* cxGrid3;
    QLineEdit* tKhName;
    QPushButton* btnGhsSele;
    TDataGrid* cxGrid1;
    TPartyPickerPanel* RzPanel_Kh;
    QCheckBox* chkKhAll;
    QLabel* kctx;
    QLabel* qktx;
    QMenu* popup3;

private:
    QWidget* BuildAlarmTab();
    QWidget* BuildCollectionTab();
    void FillWarehouses();
    void PageChanged(int index);
    void ShowCustomers(const QString& text);

    bool activating = false;
};

inline TF_Kcbj* F_Kcbj = nullptr;
