#pragma once
#include "kit/Form.h"
#include "report/PrintService.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

class TCpjgPendingTab;
class TDataGrid;
class TDateEdit;
class TQuery;
class TReport;
struct TBilledKind;

// 产品加工: the entry tab of a new assembly under a provisional number and
// the pending tab. Products come through the basket picker (TF_Cpjg_Add) and
// are changed through the line dialog (TF_Cpjg_Sele); each product line
// carries its bill's material lines, which move, renumber and go with it.
class TF_Cpjg : public TForm {
    Q_OBJECT
public:
    explicit TF_Cpjg(QWidget* parent = nullptr);

    void FormActivate() override;
    bool FormCloseQuery() override;
    void FormClose() override;

    static const TBilledKind& Kind();
    QString DocNo() const { return gldjh->text(); }
    QString DocDate() const;
    QString WarehouseKey() const;
    static TQuery& EntryQuery();

    // Public for the picker, the line dialog and the other tabs.
    void setShList();
    void openGridViewData(const QString& djh);
    void setButtons();
    bool checkDj(const QString& djh);
    // After the header change dialog: the pending list on the number in force, a new number here.
    void HeaderChanged(const QString& number);

    void AddProducts();
    // 导入生产计划单(F9): an approved plan's lines as this document's.
    void ImportPlan();
    void ModifyLine();
    void DeleteLine();
    // Saves; false when refused or declined.
    bool Save();
    void PrintOpen(TPrintOutput output);
    // The handler list (also the handler pick-back's refill) and the departments with "添加新部门..." last.
    static void FillUsers(QComboBox& combo);
    static void FillDepartments(QComboBox& combo);

    QTabWidget* cxPage;
    QWidget* cxTab1;
    TCpjgPendingTab* pendingTab;
    QComboBox* comCk;
    TDateEdit* dateCg;
    QLabel* gldjh;
    QComboBox* comDept;
    QComboBox* comUser;
    QLineEdit* tnote;
    TDataGrid* cxGridView;
    QMenu* gridMenu;
    QPushButton* btnAddOld;
    QPushButton* btnAddNew;
    QPushButton* btnModi;
    QPushButton* btnDel;
    QPushButton* btnPrin;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    QString PrintFlag = QStringLiteral("0");
    QString DateConfirmState = QStringLiteral("0");

private:
    QWidget* BuildHeader();
    void BuildEntryTab();
    void BuildKeys();
    void FillWarehouses();
    void ApplyRights();
    void DateChanged();
    void DateCloseUp();
    void DateExited();
    void DepartmentChosen();
    bool SaveChecks();
    void FillOpenVariables(TReport& report);
};

extern TF_Cpjg* F_Cpjg;
