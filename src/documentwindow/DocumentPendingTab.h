#pragma once
#include "PendingTab.h"
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

class TDocumentWindow;
struct TDocumentKind;

// The pending tab of a document window: the documents searched also by their
// counterpart, approved one through the approval dialog, their header changed
// through the kind's dialog, gifts added for selling kinds, and the header's
// amounts following their lines.
class TDocumentPendingTab : public TPendingTab {
    Q_OBJECT
public:
    explicit TDocumentPendingTab(TDocumentWindow& window);

    void Enter() override;
    void Search() override;
    void setShspList() override;
    // updateCheckShdjYfje of the document under the cursor.
    void UpdateAmounts();
    void ApplyRights(bool approve, bool deletePending);
    void ApplyFormats();

    void ApproveOne() override;

    QLineEdit* tGhsName;
    QLabel* ghsname;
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

protected:
    QString ApproveListed(const QString& number, const QString& date) override;
    void DeleteListed(const QString& number) override;
    bool DeleteListedLine(qint64 lineId, const QString& number) override;
    void LinesChanged(const QString& number, TLineChange change) override;
    void ShowLineDialog() override;
    void PreviewStored(const QString& number) override;
    bool ListPrintAllowed() const override;

private:
    void BuildMenus();
    void EnableLineButtons();
    void AddLinesFrom(QDialog& picker);

    TDocumentWindow& window;
    const TDocumentKind& kind;
};
