#pragma once
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

class TDataGrid;
class TF_Kcdb;
class TQuery;

// 待审核调拨单: pending transfers searched, viewed, printed, exported,
// approved one or all, deleted and re-dated, and their lines added, changed
// or deleted.
class TKcdbPendingTab : public QWidget {
    Q_OBJECT
public:
    explicit TKcdbPendingTab(TF_Kcdb& window);

    void Search();
    void setShspList();
    void ApplyRights(bool approve);
    void ApplyColumns(bool bySale, bool costs);
    void CloseQueries();

    void ViewDocument();
    void PrintList();
    void ExportList();
    void ApproveAll();
    void ApproveOne();
    void DeleteDocument();
    void ChangeDate();
    void AddLines();
    void ModifyLine();
    void DeleteLine();

    TQuery& List() const;
    TQuery& Lines() const;
    QString CurrentNumber() const;
    // Shows the list again with the cursor on the number.
    void Relocate(const QString& number);

    QLineEdit* tchkKey;
    QLabel* LabelDjh;
    TDataGrid* cxGrid2View;
    TDataGrid* cxGrid3View;
    QPushButton* btnSearch;
    QPushButton* btnView;
    QPushButton* btnDelete;
    QPushButton* btnPrint;
    QPushButton* btnCheckAll;
    QPushButton* btnExcel;
    QPushButton* btn_Date;
    QPushButton* btnAddLine;
    QPushButton* btnModiLine;
    QPushButton* btnDelLine;
    QPushButton* btnExit;
    QAction* miCheck;

private:
    // Approves one listed document: the firm's rule, then checkDj.
    void ApproveListed(const QString& number, const QString& date);

    TF_Kcdb& window;
};
