/*
 * Shows a code-and-name table, whose column names come from CodeNameTable by kind, and handles
 * deleting and picking back its rows.
 */
#include "CodeNameListForm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "kit/DataGrid.h"
#include "kit/PickBack.h"

TCodeNameListForm::TCodeNameListForm(const TDesign& d, QWidget* parent) : TListForm(d.queryName, parent), design(d)
{
    setWindowTitle(d.caption);
    resize(420, 460);
    const TCodeNameTable& t = CodeNameTable(d.kind);
    grid->SetColumns({
        {.field = QStringLiteral("id"), .caption = QStringLiteral("id"), .visible = false},
        {.field = t.codeColumn, .caption = d.codeCaption, .width = 110},
        {.field = t.nameColumn, .caption = d.nameCaption, .width = 220},
    });
    SetPickBack(d.pickList, t.nameColumn);
}

void TCodeNameListForm::OpenList() { Query().Open(design.listSql); }

QString TCodeNameListForm::CurrentCode() { return Query().FieldByName(CodeNameTable(design.kind).codeColumn).AsString(); }

QString TCodeNameListForm::CurrentName() { return Query().FieldByName(CodeNameTable(design.kind).nameColumn).AsString(); }

// The reread comes first, so that Locate searches the fresh rows.
void TCodeNameListForm::ReopenAt(const QString& code)
{
    Query().Open();
    Query().Locate(CodeNameTable(design.kind).codeColumn, {code});
}

bool TCodeNameListForm::PickCurrent()
{
    if (design.pickList.isEmpty() || Query().IsEmpty())
        return false;
    return PickBack(design.pickList, CurrentName());
}

void TCodeNameListForm::btn_DeleClick()
{
    if (Query().IsEmpty())
        return;
    // Both are taken before the question and the reread, after which another row is current.
    const QString code = CurrentCode();
    const QString name = CurrentName();
    // A refusal is a non-empty text; testing it first spares the user a question about a row that
    // must stay.
    if (const QString refusal = CodeNameDeleteRefusal(design.kind, code, name); !refusal.isEmpty()) {
        ShowMsg(refusal);
        return;
    }
    if (!AskYesNo(design.deleteQuestion, design.questionCaption))
        return;
    DeleteCodeName(design.kind, code, name);
    Query().Open();
    // This writes back the name of the row current after the reread, not the deleted one; an
    // emptied list writes nothing.
    if (design.pickAfterDelete)
        PickCurrent();
}
