#pragma once
#include "documentwindow/BilledDocumentWindow.h"
#include <QMenu>

class TCpjgPendingTab;

// 产品加工: the entry tab of a new assembly under a provisional number and
// the pending tab. Products come through the basket picker (TF_Cpjg_Add) and
// are changed through the line dialog (TF_Cpjg_Sele); each product line
// carries its bill's material lines, which move, renumber and go with it.
class TF_Cpjg : public TBilledDocumentWindow {
    Q_OBJECT
public:
    explicit TF_Cpjg(QWidget* parent = nullptr);

    void FormActivate() override;

    static const TBilledKind& Kind();
    QString WarehouseKey() const;
    static TQuery& EntryQuery();

    // Public for the picker, the line dialog and the other tabs.
    void setShList();
    void setButtons() override;
    bool checkDj(const QString& djh);
    // After the header change dialog: the pending list on the number in force, a new number here.
    void HeaderChanged(const QString& number);

    void AddProducts() override;
    // 导入生产计划单(F9): an approved plan's lines as this document's.
    void ImportPlan();
    bool Save() override;
    void PrintOpen(TPrintOutput output) override;
    // The handler list (also the handler pick-back's refill) and the departments with "添加新部门..." last.
    static void FillUsers(QComboBox& combo);
    static void FillDepartments(QComboBox& combo);

    TCpjgPendingTab* pendingTab;
    QComboBox* comCk;
    QPushButton* btnAddNew;

    QString PrintFlag = QStringLiteral("0");

protected:
    TOpenVariables OpenVariables() override;

private:
    QWidget* BuildHeader();
    void BuildGridMenu();
    void ApplyRights();
    void DepartmentChosen();
    bool SaveChecks();
};

extern TF_Cpjg* F_Cpjg;
