/*
 * Guides the operator to clearing the data of the set in use, through two panels stacked in one
 * form. The first panel leads either to the second one or to the wizard form F_Guide, which takes
 * this form's place. The second panel offers a backup, asks for confirmation, clears at the chosen
 * level and closes. Activation starts again from the first panel each time.
 */
#include "TF_Sjql.h"
#include "DataClearing.h"
#include "TF_Guide.h"
#include "datalayer/sql/Prompt.h"
#include "kit/Buttons.h"
#include "kit/WindowRegistry.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The button joins the layout of a group box and so becomes that box's child. Radio buttons of one
// parent exclude each other, which keeps the choices of the two panels independent.
QRadioButton* Radio(const char* name, const QString& caption, QBoxLayout* into)
{
    auto* r = new QRadioButton(caption);
    r->setObjectName(QLatin1String(name));
    into->addWidget(r);
    return r;
}

// Hands back the group box and its layout through the reference parameters. The constructor uses
// the same two variables for both panels, so the radio buttons of a panel must be added before the
// next call overwrites them.
QWidget* Panel(const char* name, QGroupBox*& group, QVBoxLayout*& choices)
{
    auto* panel = new QWidget;
    panel->setObjectName(QLatin1String(name));
    auto* col = new QVBoxLayout(panel);
    group = new QGroupBox(QStringLiteral("操作方式选择"));
    choices = new QVBoxLayout(group);
    choices->setSpacing(10);
    col->addWidget(group, 1);
    return panel;
}

} // namespace

TF_Sjql::TF_Sjql(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Sjql"));
    setWindowTitle(QStringLiteral("软件数据清理(系统初始化)"));
    resize(520, 300);
    auto* col = new QVBoxLayout(this);
    panels = new QStackedWidget;
    col->addWidget(panels);

    QGroupBox* group = nullptr;
    QVBoxLayout* choices = nullptr;
    RzPanel1 = Panel("RzPanel1", group, choices);
    rSele11 = Radio("rSele11", QStringLiteral("我对软件很熟悉，直接进入数据清理界面，手动处理。"), choices);
    rSele12 = Radio("rSele12", QStringLiteral("我对软件不是特别了解，打开使用向导按步骤进行。"), choices);
    auto* note = new QLabel(QStringLiteral("该功能用于对软件现有数据库进行清理维护。用户可以\n根据自己的实际情况，选择上面不同的操作方式。"));
    note->setStyleSheet(QStringLiteral("color: #555;"));
    choices->addWidget(note);
    auto* row1 = new QHBoxLayout;
    row1->addStretch(1);
    btnOk = AddButton(row1, "btnOk", QStringLiteral("确定(F5)"));
    btnExit = AddButton(row1, "btnExit", QStringLiteral("退出(Esc)"));
    // The cast holds because Panel gives each panel a QVBoxLayout. The button row lands below the
    // group box.
    static_cast<QVBoxLayout*>(RzPanel1->layout())->addLayout(row1);
    panels->addWidget(RzPanel1);

    RzPanel2 = Panel("RzPanel2", group, choices);
    for (const QString& line : {QStringLiteral("提示："), QStringLiteral("1：系统初始化将删除所有营业数据；"),
                                QStringLiteral("2：数据删除后将不可恢复；")}) {
        auto* label = new QLabel(line);
        label->setStyleSheet(QStringLiteral("color: #c0392b;"));
        choices->addWidget(label);
    }
    rSele21 = Radio("rSele21", QStringLiteral("保留基本信息"), choices);
    rSele23 = Radio("rSele23", QStringLiteral("删除所有数据(admin密码为空)"), choices);
    auto* row2 = new QHBoxLayout;
    row2->addStretch(1);
    btnOK2 = AddButton(row2, "btnOK2", QStringLiteral("确定(F6)"));
    btnExit2 = AddButton(row2, "btnExit2", QStringLiteral("退出(Esc)"));
    static_cast<QVBoxLayout*>(RzPanel2->layout())->addLayout(row2);
    panels->addWidget(RzPanel2);

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnOK2, &QPushButton::clicked, this, [this] { btnOK2Click(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnExit2, &QPushButton::clicked, this, &QDialog::reject);
    Keys().Add(Qt::Key_F5, [this] { btnOkClick(); });
    Keys().Add(Qt::Key_F6, [this] { btnOK2Click(); });
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

void TF_Sjql::FormActivate()
{
    // Resetting panel and choices keeps an earlier visit from carrying over: the wizard and the
    // level that keeps the basic data are preselected.
    panels->setCurrentWidget(RzPanel1);
    rSele12->setChecked(true);
    rSele21->setChecked(true);
}

void TF_Sjql::btnOkClick()
{
    if (rSele11->isChecked()) {
        panels->setCurrentWidget(RzPanel2);
        return;
    }
    // The form hides first so that the wizard stands alone on the screen. ShowFormModal returns
    // when the wizard ends, and only then does this form close.
    hide();
    ShowFormModal(FormInstance(F_Guide));
    reject();
}

void TF_Sjql::btnOK2Click()
{
    // A backup asked for but not made stops the clearing: the books go nowhere unsaved.
    if (AskYesNo(QStringLiteral("系统初始化之前建议先备份数据库，现在是否备份数据库？")) && !BackupBeforeClearing())
        return;
    // This question comes whether a backup was made or declined. A no closes the form with nothing
    // cleared.
    if (!AskYesNo(QStringLiteral("是否要删除所有营业数据？"))) {
        reject();
        return;
    }
    // rSele21 keeps the basic data; with it unticked, rSele23 is the choice and everything goes.
    ClearSetInUse(rSele21->isChecked() ? TClearLevel::Business : TClearLevel::Everything);
    ShowMsg(QStringLiteral("删除完成！"));
    reject();
    // Comes last, once the clearing is done and this form is closed.
    ReloginIfOperatorGone();
}
