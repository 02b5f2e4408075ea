/*
 * Backs up the set in use from a small form with a folder, an exit option and one OK button.
 * FormActivate loads the two values from jxc_backup; OK saves them and then makes the backup.
 * Unlike TF_Backup, it does not arm the timer and deletes no earlier backups.
 */
#include "TF_Backup2.h"
#include "AutoBackup.h"
#include "BackupWidgets.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace BackupWidgets;

TF_Backup2::TF_Backup2(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Backup2"));
    setWindowTitle(QStringLiteral("备份当前数据库"));
    resize(520, 260);
    auto* col = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("备份数据"));
    auto* form = new QFormLayout(group);
    form->setVerticalSpacing(12);
    tPath = AddPathRow(form, QStringLiteral("备份路径："), "tPath", "btnBack", &btnBack);
    auto* exitRow = new QHBoxLayout;
    chkExit = new QCheckBox(QStringLiteral("系统退出时自动备份"));
    chkExit->setObjectName(QStringLiteral("chkExit"));
    exitRow->addWidget(chkExit);
    const THelp help = AddHelp(this, exitRow, 20, 40, 480);
    Image1 = help.image;
    RzPanel_Msg = help.panel;
    btnClose = help.close;
    exitRow->addStretch(1);
    form->addRow(QString(), exitRow);
    progressBar = ProgressBar();
    form->addRow(QString(), progressBar);
    col->addWidget(group, 1);
    AddOkExitRow(this, col, &btnOK, &btnExit);
    connect(btnBack, &QPushButton::clicked, this, [this] { PickFolder(this, tPath); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

void TF_Backup2::FormActivate()
{
    // A help panel left open is hidden and the fields are emptied before loading, so with
    // jxc_backup empty the form shows no folder and no backup on exit.
    RzPanel_Msg->hide();
    tPath->clear();
    chkExit->setChecked(false);
    progressBar->setValue(0);
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_backup"));
    if (!q.IsEmpty()) {
        tPath->setText(q.FieldByName(QStringLiteral("back_path")).AsString());
        chkExit->setChecked(q.FieldByName(QStringLiteral("back_exit")).AsBoolean());
    }
    q.Close();
}

void TF_Backup2::btnOKClick()
{
    // Spaces alone count as no path, and nothing is saved in that case.
    const QString typed = tPath->text().trimmed();
    if (typed.isEmpty()) {
        ShowMsg(QStringLiteral("备份路径必须填写！"));
        return;
    }
    progressBar->setValue(0);
    // Saved ahead of the backup, so the folder and the exit option are kept even if the backup
    // fails.
    SaveFolderAndExit(typed, chkExit->isChecked());
    // An empty text means success; otherwise it holds the reason, which BackupFailure turns into
    // the message shown.
    if (const QString failure = AutoBackup::BackupSet(F_DataModule->ADOConn.Path(), Comm::AccountSetName,
                                                      AutoBackup::BackupFolder(typed));
        !failure.isEmpty()) {
        ShowMsg(BackupFailure(failure));
        return;
    }
    // Reached on success only; after a failure the bar stays at 0.
    progressBar->setValue(100);
    ShowMsg(QStringLiteral("备份完成！"));
}
