/*
 * Extends the code-and-name list with an inline panel for adding and modifying. The add and modify
 * commands fill the panel and set mode, and the panel's OK reads mode to choose the save, rereads
 * the list and hides the panel. ShowPanel is the one place that switches the panel together with
 * the two commands.
 */
#include "CodeNamePanelForm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/TextGuard.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QVBoxLayout>

TCodeNamePanelForm::TCodeNamePanelForm(const TDesign& design, const TPanel& p, QWidget* parent)
    : TCodeNameListForm(design, parent), panel(p)
{
    setWindowTitle(QStringLiteral("基本资料设置"));
    resize(540, 480);
    const TCodeNameTable& t = CodeNameTable(design.kind);
    // The base constructor has already set the id, code and name columns, so they are read back
    // and the flag column goes after them.
    QList<TGridColumn> columns = grid->Columns();
    columns.append({.field = t.defaultColumn, .caption = QStringLiteral("默认选择"), .width = 80});
    grid->SetColumns(columns);
    cxPanel = new QGroupBox;
    cxPanel->setObjectName(QStringLiteral("cxPanel"));
    auto* row = new QHBoxLayout(cxPanel);
    row->addWidget(new QLabel(p.label));
    tname = new QLineEdit;
    tname->setObjectName(QStringLiteral("tname"));
    tname->setMaxLength(p.maxLength);
    if (p.guardTyping)
        GuardText(tname);
    row->addWidget(tname, 1);
    chkDefault = new QCheckBox(QStringLiteral("默认选择"));
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    row->addWidget(chkDefault);
    auto* ok = AddButton(row, "btnPanelOK", QStringLiteral("确定"));
    auto* exit = AddButton(row, "btnPanelExit", QStringLiteral("退出"));
    connect(ok, &QPushButton::clicked, this, [this] { btnPanelOKClick(); });
    connect(exit, &QPushButton::clicked, this, [this] { ShowPanel(false); });
    // Index count - 1 puts the panel just before the column's last item: with three items it goes
    // in at index 2.
    Column()->insertWidget(Column()->count() - 1, cxPanel);
}

void TCodeNamePanelForm::SetPanelCommands(const TListCommand& exit)
{
    SetCommands({{TListAction::Add, QStringLiteral("添加")},
                 {TListAction::Modi, QStringLiteral("修改")},
                 {TListAction::Dele, QStringLiteral("删除")},
                 exit});
}

void TCodeNamePanelForm::FormActivate()
{
    // The base activation runs first; hiding the panel afterwards also enables the two commands
    // again if the window was left with the panel open.
    TCodeNameListForm::FormActivate();
    mode.clear();
    ShowPanel(false);
}

void TCodeNamePanelForm::ShowPanel(bool on)
{
    cxPanel->setVisible(on);
    Button(TListAction::Add)->setEnabled(!on);
    Button(TListAction::Modi)->setEnabled(!on);
    if (on)
        tname->setFocus();
}

void TCodeNamePanelForm::btn_AddClick()
{
    mode = QStringLiteral("Add");
    tname->clear();
    chkDefault->setChecked(false);
    ShowPanel(true);
}

void TCodeNamePanelForm::btn_ModiClick()
{
    // Without a current row there is nothing to load, so the panel stays hidden.
    if (Query().IsEmpty())
        return;
    mode = QStringLiteral("Modi");
    tname->setText(CurrentName());
    chkDefault->setChecked(Query().FieldByName(CodeNameTable(design.kind).defaultColumn).AsBoolean());
    ShowPanel(true);
}

void TCodeNamePanelForm::btnPanelOKClick()
{
    // A blank name leaves the panel open and mode unchanged, so the user can correct it and
    // confirm again.
    if (tname->text().trimmed().isEmpty()) {
        ShowMsg(panel.emptyMessage);
        tname->setFocus();
        return;
    }
    const bool isDefault = chkDefault->isChecked();
    if (mode == QLatin1String("Add")) {
        // AddCodeName returns the new row's code, which lets the reopened list stand on it.
        ReopenAt(AddCodeName(design.kind, tname->text(), isDefault));
    } else {
        // The code finds the row again after the reread, even though its name may have changed.
        const QString code = CurrentCode();
        ModifyCodeName(design.kind, code, tname->text(), isDefault);
        ReopenAt(code);
    }
    ShowPanel(false);
}
