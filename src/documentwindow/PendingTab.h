#pragma once
#include "kit/GridColumn.h"
#include "report/PrintService.h"
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class QBoxLayout;
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class TDataGrid;
class TQuery;

// What a family's pending tab hands to the shared actions, taken from its kind.
struct TPendingWords {
    QString word;           // DocContext once a picker or line dialog is done; empty: none
    QString pendingContext; // DocContext while they work on a pending document
    QString lineMode;       // EditMode of the line dialog
    QString lineForm;       // the line dialog's class; empty: the family shows its own
    QString dateField;      // the listed document's date
    QString approveAllQuestion =
        QStringLiteral("您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）");
    QString approveQuestion = QStringLiteral("您确定要审核当前选中的单据吗！");
    QString deleteQuestion = QStringLiteral("您确定要删除“待审核”单据吗！");
    QString lineDeleteQuestion = QStringLiteral("您确定要删除当前选中的商品吗！");
};

// The pending tab of a document window: the operator's saved documents
// awaiting approval, found by a key, and the lines of the one under the
// cursor; documents viewed, printed as a list, exported, approved one or all
// and deleted, their lines added, changed and deleted. Each family builds its
// own layout and says through the hooks how its books approve and delete.
class TPendingTab : public QWidget {
public:
    // `list` holds the pending documents, `lines` those of the one under the cursor.
    TPendingTab(QDialog& window, TQuery& list, TQuery& lines);

    TQuery& List() const { return list; }
    TQuery& Lines() const { return lines; }
    // The number of the document under the cursor; empty when none.
    QString CurrentNumber() const;

    // Changing to the tab: no key, the list.
    virtual void Enter();
    virtual void Search() = 0;
    // The lines of the document under the cursor, and the buttons that need one.
    virtual void setShspList() = 0;
    // Shows the list again with the cursor on the number.
    virtual void Relocate(const QString& number);
    void CloseQueries();

    void ViewDocument();
    void PrintList();
    void ExportList();
    void ApproveAll();
    virtual void ApproveOne();
    void DeleteDocument();
    // Lines for the pending document through a picker that `showPicker` shows.
    void AddLines(const std::function<void()>& showPicker);
    // Lines through the picker registered as `pickerForm`.
    void AddLinesByForm(const QString& pickerForm);
    void ModifyLine();
    void DeleteLine();
    // The header change dialog `form` on the document under the cursor, the
    // document's kind handed over as `docKind`.
    void ChangeHeader(const QString& form, const QString& docKind);

    QLineEdit* tchkKey = nullptr;
    TDataGrid* cxGrid2View = nullptr;
    TDataGrid* cxGrid3View = nullptr;

protected:
    enum class TLineChange { Added, Changed, Deleted };
    // The buttons a family shows for the shared actions; null where it has none.
    struct TActionButtons {
        QPushButton* search = nullptr;
        QPushButton* view = nullptr;
        QPushButton* print = nullptr;
        QPushButton* exportList = nullptr;
        QPushButton* approveAll = nullptr;
        QPushButton* remove = nullptr;
        QPushButton* exit = nullptr;
        QPushButton* modifyLine = nullptr;
        QPushButton* deleteLine = nullptr;
    };
    struct TLineButtons {
        QHBoxLayout* bar;
        QPushButton* add;
        QPushButton* modify;
        QPushButton* remove;
    };

    // The list grid over the lines: the lines' bar holds `caption` and the
    // add, modify and delete buttons; `below` (when given) sits under the lines.
    TLineButtons AddListOverLines(QBoxLayout& col, const QList<TGridColumn>& listColumns,
                                  const QList<QWidget*>& caption, const QList<TGridColumn>& lineColumns,
                                  QWidget* below);

    // The buttons on their actions, the list's cursor on the lines, and a
    // double click on the list on the view while its button is enabled.
    void ConnectActions(const TActionButtons& buttons);
    // A menu popping up on the grid's context menu request.
    QMenu* ContextMenu(TDataGrid& grid);
    // The firm's rule on approving a document of the date; shows why not.
    static bool ApprovalAllowed(const QString& number, const QString& date);

    // Approves the documents (number, date), then shows the list again and
    // what was refused.
    void ApproveDocuments(const std::vector<std::pair<QString, QString>>& documents);
    // Approves a listed document (the date its list shows); empty, or the
    // refusal to show once the list is refreshed.
    virtual QString ApproveListed(const QString& number, const QString& date) = 0;
    // Deletes the pending document through the family's book, telling the
    // operator when it was approved meanwhile.
    virtual void DeleteListed(const QString& number) = 0;
    // Deletes a line of the document; true when the list is stale (the
    // document went with its last line, or was approved meanwhile).
    virtual bool DeleteListedLine(qint64 lineId, const QString& number) = 0;
    // The document's lines were added, changed or deleted: by default the
    // list again on it.
    virtual void LinesChanged(const QString& number, TLineChange change);
    // The query whose row the line buttons change; the lines by default.
    virtual TQuery& EditedLines() const { return lines; }
    // The edited line's field handed to the line dialog.
    virtual QString DialogKey() const { return QStringLiteral("g_sn"); }
    // Shows the line dialog on the edited line; by default words.lineForm.
    virtual void ShowLineDialog();
    virtual bool ViewAllowed() const { return true; }
    // Shows a stored document; by default its printed form in preview.
    virtual void PreviewStored(const QString& number);
    virtual bool ListPrintAllowed() const { return true; }

    QDialog& owner;
    TPendingWords words;
    TListPrint listPrint;

private:
    TQuery& list;
    TQuery& lines;
};
