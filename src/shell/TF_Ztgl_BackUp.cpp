/*
 * Runs a backup as a fixed sequence whose steps a subclass can replace. Validate checks the path,
 * asks Confirmed and calls Run, so the copying happens during validation; Confirm then only fills
 * the bar and reports success. No copy of the selected set is kept: its fields are read from the
 * current row of QueryXtzt when needed.
 */
#include "TF_Ztgl_BackUp.h"
#include "AutoBackup.h"
#include "BackupWidgets.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

TF_Ztgl_BackUp::TF_Ztgl_BackUp(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Ztgl_BackUp"));
    setWindowTitle(QStringLiteral("帐套数据备份到文件"));
    auto* col = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("帐套信息"));
    auto* form = new QFormLayout(group);
    form->setVerticalSpacing(10);
    ztname = new QLabel;
    ztname->setObjectName(QStringLiteral("ztname"));
    ztnote = new QLabel;
    ztnote->setObjectName(QStringLiteral("ztnote"));
    form->addRow(QStringLiteral("帐套名称："), ztname);
    form->addRow(QStringLiteral("帐套备注："), ztnote);
    // The call hands the browse button back through its last argument, so the connect below must
    // come after it.
    tPath = BackupWidgets::AddPathRow(form, QStringLiteral("备份位置："), "tPath", "btnBack", &btnBack);
    progressBar = BackupWidgets::ProgressBar();
    form->addRow(QString(), progressBar);
    col->addWidget(group);
    AddConfirmRow(col, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"), "btnExit");
    // The lambda calls the virtual Browse, which gives the restore dialog its file picker through
    // this same connection.
    connect(btnBack, &QPushButton::clicked, this, [this] { Browse(); });
}

QString TF_Ztgl_BackUp::SelectedSet(const char* field) const
{
    return F_DataModule->Q(QStringLiteral("QueryXtzt")).FieldByName(QLatin1String(field)).AsString();
}

void TF_Ztgl_BackUp::FormActivate()
{
    tPath->clear();
    progressBar->setValue(0);
    ztname->setText(SelectedSet("zt_name"));
    ztnote->setText(SelectedSet("zt_note"));
    tPath->setFocus();
}

void TF_Ztgl_BackUp::Browse() { BackupWidgets::PickFolder(this, tPath); }

bool TF_Ztgl_BackUp::Validate()
{
    const QString path = tPath->text().trimmed();
    if (path.isEmpty())
        return Refuse(tPath, EmptyPathMessage());
    // Nothing is shown here on a false answer: Confirmed has either given its reason already or
    // the operator declined.
    if (!Confirmed(path))
        return false;
    progressBar->setValue(0);
    const QString failure = Run(path);
    // An empty text means success and skips Refuse; otherwise the reason is shown against the path
    // field.
    return failure.isEmpty() || Refuse(tPath, failure);
}

QString TF_Ztgl_BackUp::Run(const QString& path)
{
    const QString failure = AutoBackup::BackupSet(AppPaths::DataFile(SelectedSet("zt_dbname")), SelectedSet("zt_name"),
                                                  AutoBackup::BackupFolder(path));
    return failure.isEmpty() ? QString() : BackupWidgets::BackupFailure(failure);
}

void TF_Ztgl_BackUp::Confirm()
{
    progressBar->setValue(100);
    ShowMsg(DoneMessage());
}
