#pragma once
#include "kit/Form.h"
#include "report/PrintService.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

class TDataGrid;
class TDateEdit;
class TPlanPendingTab;
class TQuery;
class TReport;
struct TPlanHeader;

// 计划制定: the entry tab of a new production plan under a provisional
// number and the pending tab. Products come through the basket picker
// (TF_Plan_Add), their quantities through TF_Plan_Sele; each product line
// carries its bill's material lines. A plan moves no stock.
class TF_Plan : public TForm {
    Q_OBJECT
public:
    explicit TF_Plan(QWidget* parent = nullptr);

    void FormActivate() override;
    bool FormCloseQuery() override;
    void FormClose() override;

    QString DocNo() const { return gldjh->text(); }
    QString DocDate() const;
    static TQuery& EntryQuery();

    void openGridViewData(const QString& djh);
    void setButtons();
    void AddProducts();
    void ModifyLine();
    void DeleteLine();
    // Saves; false when refused or declined.
    bool Save();
    void PrintOpen(TPrintOutput output);

    QTabWidget* cxPage;
    QWidget* cxTab1;
    TPlanPendingTab* pendingTab;
    TDateEdit* dateCg;
    TDateEdit* tJhrq;
    QLabel* gldjh;
    QLineEdit* tddh;
    QComboBox* comDept;
    QComboBox* comUser;
    QLineEdit* tnote;
    TDataGrid* cxGridView;
    QPushButton* btnAddOld;
    QPushButton* btnModi;
    QPushButton* btnDel;
    QPushButton* btnPrin;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    QString DateConfirmState = QStringLiteral("0");

private:
    QWidget* BuildHeader();
    void BuildEntryTab();
    TPlanHeader Header() const;
    void DateExited();
    void FillOpenVariables(TReport& report);
};

extern TF_Plan* F_Plan;
