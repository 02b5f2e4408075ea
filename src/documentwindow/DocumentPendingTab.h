#pragma once
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataGrid;
class TDocumentWindow;
class TQuery;
struct TDocumentKind;

// The pending tab of a document window: saved documents awaiting approval,
// searched, viewed, printed, exported, approved one (through the approval
// dialog) or all, deleted, and their lines added, changed or deleted.
class TDocumentPendingTab : public QWidget {
    Q_OBJECT
public:
    explicit TDocumentPendingTab(TDocumentWindow& window);

    void Enter();
    void Search();
    void setShspList();
    // updateCheckShdjYfje of the document under the cursor.
    void UpdateAmounts();
    void ApplyRights(bool approve, bool deletePending);
    void ApplyFormats();
    void CloseQueries();

    void ViewDocument();
    void PrintList();
    void ExportList();
    void ApproveAll();
    void ApproveOne();
    void DeleteDocument();
    // Lines for the pending document through a picker (goods or gifts).
    void AddLines(QDialog& picker);
    void ModifyLine();
    void DeleteLine();
    // 修改: the header change dialog of the kind for the document under the cursor.
    void ChangeHeader();

    TQuery& List() const;
    TQuery& Lines() const;
    QString CurrentNumber() const;

    QLineEdit* tchkKey;
    QLineEdit* tGhsName;
    QLabel* ghsname;
    TDataGrid* cxGrid2View;
    TDataGrid* cxGrid3View;
    QPushButton* btnSearch;
    QPushButton* btnView;
    QPushButton* btnPrint;
    QPushButton* btnExcel;
    QPushButton* btnCheckAll;
    QPushButton* btnDelete;
    QPushButton* btn_Date;
    QPushButton* btnAddLine;
    QPushButton* btnZpAdd2; // gift lines, selling kinds only
    QPushButton* btnModiLine;
    QPushButton* btnDelLine;
    QPushButton* btnLxdy; // 连续打印, kinds that print continuously
    QPushButton* btnExit;
    QAction* miCheck;
    QAction* miDelete;
    QAction* miPrint;

private:
    void BuildMenus();
    void EnableLineButtons();

    TDocumentWindow& window;
    const TDocumentKind& kind;
};
