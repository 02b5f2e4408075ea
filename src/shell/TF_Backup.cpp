/*
 * Backs up the account set in use, or replaces it from a chosen file, on two pages that share one
 * OK button. FormActivate loads the settings from jxc_backup; Backup saves them, copies three into
 * Comm and has the main form arm its timer anew before it makes the backup. Restore checks the
 * file, asks, replaces the database and then forces a new login. Either path stops with a message
 * at its first failure.
 */
#include "TF_Backup.h"
#include "AutoBackup.h"
#include "BackupWidgets.h"
#include "ShellRelogin.h"
#include "TF_MainForm.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/tools/DbCopy.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace BackupWidgets;

TF_Backup::TF_Backup(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Backup"));
    setWindowTitle(QStringLiteral("备份/恢复数据库"));
    resize(560, 360);
    auto* col = new QVBoxLayout(this);
    cxPage = new QTabWidget;
    cxPage->setObjectName(QStringLiteral("cxPage"));
    col->addWidget(cxPage, 1);

    cxTab1 = new QWidget;
    cxTab1->setObjectName(QStringLiteral("cxTab1"));
    auto* form = new QFormLayout(cxTab1);
    form->setVerticalSpacing(12);
    // The shared helper returns the edit and hands its button out through the last argument, so
    // the row must be built before the button is connected below.
    tPath = AddPathRow(form, QStringLiteral("备份路径："), "tPath", "btnBack", &btnBack);
    auto* autoRow = new QHBoxLayout;
    chkAuto = new QCheckBox(QStringLiteral("自动备份"));
    chkAuto->setObjectName(QStringLiteral("chkAuto"));
    tsj = new QSpinBox;
    tsj->setObjectName(QStringLiteral("tsj"));
    // The spin box clamps what it is given: a stored 0 shows as 1 and a stored 48 as 24.
    tsj->setRange(1, 24);
    autoRow->addWidget(chkAuto);
    autoRow->addSpacing(16);
    autoRow->addWidget(new QLabel(QStringLiteral("每隔")));
    autoRow->addWidget(tsj);
    autoRow->addWidget(new QLabel(QStringLiteral("小时备份一次")));
    const THelp help = AddHelp(this, autoRow, 30, 60, 500);
    Image1 = help.image;
    RzPanel_Msg = help.panel;
    btnClose = help.close;
    autoRow->addStretch(1);
    form->addRow(QString(), autoRow);
    auto* daysRow = new QHBoxLayout;
    comDays = new QComboBox;
    comDays->setObjectName(QStringLiteral("comDays"));
    // FormActivate finds the stored number of days by these texts, so a value taken off this list
    // would show as 7.
    comDays->addItems({QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("15")});
    daysRow->addWidget(comDays);
    daysRow->addWidget(new QLabel(QStringLiteral("天的备份")));
    daysRow->addStretch(1);
    form->addRow(QStringLiteral("保留最近："), daysRow);
    chkExit = new QCheckBox(QStringLiteral("系统退出时自动备份"));
    chkExit->setObjectName(QStringLiteral("chkExit"));
    form->addRow(QString(), chkExit);
    progressBar = ProgressBar();
    form->addRow(QString(), progressBar);
    cxPage->addTab(cxTab1, QStringLiteral("备份数据"));

    cxTab2 = new QWidget;
    cxTab2->setObjectName(QStringLiteral("cxTab2"));
    auto* form2 = new QFormLayout(cxTab2);
    form2->setVerticalSpacing(12);
    tPath1 = AddPathRow(form2, QStringLiteral("恢复文件："), "tPath1", "btnRestore", &btnRestore);
    progressBar1 = ProgressBar("progressBar1");
    form2->addRow(QString(), progressBar1);
    cxPage->addTab(cxTab2, QStringLiteral("恢复数据"));

    AddOkExitRow(this, col, &btnOK, &btnExit);

    connect(btnBack, &QPushButton::clicked, this, [this] { PickFolder(this, tPath); });
    connect(btnRestore, &QPushButton::clicked, this, [this] { PickFile(this, tPath1); });
    connect(chkAuto, &QCheckBox::toggled, tsj, &QWidget::setEnabled);
    // Each change to the restore page starts afresh: a file chosen earlier has to be chosen again.
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1) {
            tPath1->clear();
            progressBar1->setValue(0);
        }
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

void TF_Backup::FormActivate()
{
    // Defaults go in first and the stored row over them, so nothing of an earlier showing remains.
    // With jxc_backup empty the form shows no path, automatic backup off, 1 hour and 7 days.
    cxPage->setCurrentIndex(0);
    RzPanel_Msg->hide();
    tPath->clear();
    chkAuto->setChecked(false);
    chkExit->setChecked(false);
    tsj->setValue(1);
    comDays->setCurrentIndex(comDays->findText(QStringLiteral("7")));
    progressBar->setValue(0);
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_backup"));
    if (!q.IsEmpty()) {
        tPath->setText(q.FieldByName(QStringLiteral("back_path")).AsString());
        chkAuto->setChecked(q.FieldByName(QStringLiteral("back_auto")).AsBoolean());
        chkExit->setChecked(q.FieldByName(QStringLiteral("back_exit")).AsBoolean());
        tsj->setValue(int(q.FieldByName(QStringLiteral("back_sj")).AsInteger()));
        // A stored 10 selects the third entry; a stored 8 is not listed, findText gives -1 and 7
        // is selected instead.
        const int days = comDays->findText(q.FieldByName(QStringLiteral("back_days")).AsString());
        comDays->setCurrentIndex(days >= 0 ? days : comDays->findText(QStringLiteral("7")));
    }
    q.Close();
    // The toggled signal comes only when the tick changes. A box that was unticked and stays so
    // sends none, so the spin box's state is set here as well.
    tsj->setEnabled(chkAuto->isChecked());
}

void TF_Backup::btnOKClick()
{
    // Page 0 is the backup because cxTab1 is added first; changing the order of the tabs would
    // swap what OK does.
    if (cxPage->currentIndex() == 0)
        Backup();
    else
        Restore();
}

void TF_Backup::Backup()
{
    const QString typed = tPath->text().trimmed();
    if (typed.isEmpty()) {
        ShowMsg(QStringLiteral("备份路径必须填写！"));
        return;
    }
    progressBar->setValue(0);
    // Saved before the folder is looked at, so the settings stay changed even when the backup then
    // fails. The path is kept as typed; the backup uses the folder that BackupFolder makes of it.
    SaveSettings(chkAuto->isChecked(), tsj->value(), comDays->currentText(), typed, chkExit->isChecked());
    // These follow the saved row and are set before the timer is armed, so the running program and
    // the table agree.
    Comm::Param_back_auto = chkAuto->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    Comm::Param_back_exit = chkExit->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    Comm::Param_back_sj = tsj->value();
    // Switching automatic backup off stops a timer already running.
    if (F_MainForm)
        F_MainForm->ArmBackupTimer();
    const QString folder = AutoBackup::BackupFolder(typed);
    // A plain file at this path is refused as well, and a missing folder is not created here.
    if (!QFileInfo(folder).isDir()) {
        ShowMsg(QStringLiteral("备份失败，文件夹不存在！"));
        return;
    }
    // The result is the reason for a failure, and an empty text means success; RestoreDatabaseFile
    // is read the same way.
    if (const QString failure = AutoBackup::BackupSet(F_DataModule->ADOConn.Path(), Comm::AccountSetName, folder);
        !failure.isEmpty()) {
        ShowMsg(BackupFailure(failure));
        return;
    }
    progressBar->setValue(100);
    ShowMsg(QStringLiteral("备份完成！"));
    // Comes last on purpose: each failure above returns first, so files are deleted only once the
    // new backup is complete.
    AutoBackup::DeleteBackupFiles(folder);
}

void TF_Backup::Restore()
{
    const QString file = tPath1->text().trimmed();
    if (file.isEmpty()) {
        ShowMsg(QStringLiteral("恢复路径必须填写！"));
        return;
    }
    // Checked before the question, so the operator is not asked to agree to a file that is then
    // refused.
    if (const QString refusal = CheckRestoreCandidate(file); !refusal.isEmpty()) {
        ShowMsg(RestoreFailure(refusal));
        return;
    }
    if (!AskYesNo(QStringLiteral("恢复后，当前帐套“") + Comm::AccountSetName
                  + QStringLiteral("”的数据将被备份文件中的数据替换，\r\n\r\n确定要恢复吗？")))
        return;
    // The bar has two states here, 0 before the replacement and 100 after it; a failure leaves it
    // at 0.
    progressBar1->setValue(0);
    if (const QString failure = RestoreDatabaseFile(file, Comm::AccountSetDb); !failure.isEmpty()) {
        ShowMsg(RestoreFailure(failure));
        return;
    }
    progressBar1->setValue(100);
    ShowMsg(QStringLiteral("恢复完成！请重新登录。"));
    // The dialog closes before the new login is forced. A refused, declined or failed restore has
    // returned above and leaves it open.
    reject();
    ForceRelogin();
}
