#pragma once
#include "kit/Form.h"
#include "report/PrintService.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>

class TBarcodePanel;
class TDataGrid;
class TDateEdit;
class TQuery;
class TReport;
class TKcdbPendingTab;
class TKcdbQueryTab;

// 库存调拨: goods moved from the sending warehouse (comCk) to the receiving
// one (comCk2). The entry tab is here; the pending and query tabs are their
// own classes. Book-keeping goes through StockDocumentBook and the stock
// postings of the data layer.
class TF_Kcdb : public TForm {
    Q_OBJECT
public:
    explicit TF_Kcdb(QWidget* parent = nullptr);

    void FormActivate() override;
    bool FormCloseQuery() override;
    void FormClose() override;

    QString DocNo() const { return gldjh->text(); }
    QString DocDate() const;
    QString OutWarehouseKey() const;
    TQuery& EntryQuery() const;
    int EntryLineCount() const;

    // The Parts' public methods.
    void openGridViewData(const QString& number);
    bool checkDj(const QString& number);
    void setButtons();
    void setShspList();

    // Prints a stored transfer (setPrinPara with flag "2").
    void PrintStored(const QString& number, TPrintOutput output);
    // 更改日期 of the pending tab: the date dialog and the move; the entry
    // tab's number drawn again. Returns the number in force, empty when nothing changed.
    QString ChangePendingDate(const QString& number, const QString& date);

    // Entry operations.
    void AddGoods();
    void ModifyLine();
    void DeleteLine();
    // 从Excel导入库存调拨单(&E): the transfer import, then the lines.
    void ImportLines();
    void ScanBarcode(const QString& text);
    void Save();
    void PrintOpen(TPrintOutput output);
    // The picker's lines arrived: 修改, 删除 and 打印 shown, the sending warehouse locked.
    void LinesAdded();
    // The number shown and the operator's lines reopened under it.
    void ShowNumber(const QString& number);
    // The handler list as the activation fills it (also the handler picker's refill).
    static void FillUsers(QComboBox& combo);

    QTabWidget* cxPage;
    QWidget* cxTab1;
    TKcdbPendingTab* pendingTab;
    TKcdbQueryTab* queryTab;

    QLabel* gldjh;
    QComboBox* comCk;
    QComboBox* comCk2;
    TDateEdit* dateCg;
    QComboBox* comUser;
    QPushButton* btnUser;
    QLineEdit* tnote;
    TDataGrid* cxGridView;
    TBarcodePanel* RzPanel_Tm;
    QMenu* gridMenu;

    QPushButton* btnAdd;
    QPushButton* btnModi;
    QPushButton* btnDel;
    QPushButton* btnPrin;
    QPushButton* btnInOut;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    QString SkipNextActivate = QStringLiteral("0");
    QString DateConfirmState = QStringLiteral("0");

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildEntryTab();
    QWidget* BuildHeader();
    void BuildButtons(class QHBoxLayout* row);
    void BuildKeys();
    void FillWarehouses();
    void ApplyRights();
    void ApplyColumns();
    void DateChanged();
    void DateCloseUp();
    void DateExited();
    bool SaveChecks();
    void FillOpenVariables(TReport& report);
    void PlaceBarcodePanel();
    // The scanned goods in the sending warehouse, or empty after telling why not.
    QString ScannedGoods(const QString& code);
};

extern TF_Kcdb* F_Kcdb;
