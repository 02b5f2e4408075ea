#pragma once
#include "datalayer/masterdata/CodeNameLists.h"
#include "kit/ListForm.h"

// The base of the small code-and-name lists (units, colours, shelves,
// departments, supplier types, regions): the grid of code and name, delete
// with the list's guard and question, and pick-back of the current name into
// the combo of the window that opened the list (CallerKey).
class TCodeNameListForm : public TListForm {
public:
    struct TDesign {
        TCodeNameKind kind;
        QString queryName;
        QString caption;
        QString listSql;
        QString codeCaption;
        QString nameCaption;
        QString deleteQuestion;
        QString questionCaption;
        QString pickList; // empty: the list writes nothing back
        bool pickAfterDelete = false;
    };

    explicit TCodeNameListForm(const TDesign& design, QWidget* parent = nullptr);

    void btn_DeleClick() override;
    // Writes the current row's name back to the caller; false when nothing was written.
    bool PickCurrent();

    QString CurrentCode();
    QString CurrentName();
    // Reopens the list standing on the row with this code.
    void ReopenAt(const QString& code);

    const TDesign design;

protected:
    void OpenList() override;
};
