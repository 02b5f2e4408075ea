/*
 * Runs the period close and shows the closes made so far. A click on btn_OK passes through fixed
 * stages: the date is checked, the user confirms, the database is backed up, and only then does
 * ClosePeriod delete and condense the data. Each stage can end the run, and no data is closed
 * unless the backup succeeded. The grid and OpenHistory share the Q_Nzjs query, which FormClose
 * closes again. The time comes from a replaceable clock.
 */
#include "TF_Nzjs.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DisplayFormats.h"
#include <QHBoxLayout>
#include <QLatin1String>
#include <QProgressDialog>
#include <QVBoxLayout>
#include <exception>

namespace {

// The function-local static is built on first use, so SetClock can be called before any window
// exists.
std::function<QDateTime()>& Clock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// An empty clock function falls back to the system time, so SetClock with an empty function undoes
// an earlier replacement.
QDateTime Now() { return Clock() ? Clock()() : QDateTime::currentDateTime(); }

TQuery& History() { return F_DataModule->Q(QStringLiteral("Q_Nzjs")); }

QLabel* Note(const QString& text, const char* colour)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    return label;
}

} // namespace

void TF_Nzjs::SetClock(std::function<QDateTime()> clock) { Clock() = std::move(clock); }

TF_Nzjs::TF_Nzjs(QWidget* parent) : TForm(parent)
{
    setWindowTitle(QStringLiteral("数据结算"));
    resize(860, 560);
    auto* column = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    btn_OK = AddButton(buttons, "btn_OK", QStringLiteral("确定结算"));
    QPushButton* exportButton = AddButton(buttons, "btn_Export", QStringLiteral("导出"));
    QPushButton* exitButton = AddButton(buttons, "btn_Exit", QStringLiteral("退出"));
    buttons->addStretch(1);
    column->addLayout(buttons);
    QLabel* label1 = Note(QStringLiteral("数据结算前一定要备份数据库。结算日期(含)及之前的数据将被删除。\n"
                                         "数据结算将结算年份及之前的所有营业数据合并成一条综合数据，并删除营业数据；"
                                         "结算后不能再查询该年及之前的营业数据。\n进行数据结算可以提高系统运行速度。"
                                         "所有的应收应付款（不分日期）将被删除，结算日期以单据的审核日期为准。"),
                          "blue");
    label1->setObjectName(QStringLiteral("Label1"));
    column->addWidget(label1);
    column->addWidget(Note(QStringLiteral("提示：结算时需要较长时间，请耐心等待。"), "red"));
    auto* selection = new QHBoxLayout;
    selection->addWidget(new QLabel(QStringLiteral("结算日期：")));
    dateCg = new TDateEdit;
    dateCg->setObjectName(QStringLiteral("dateCg"));
    selection->addWidget(dateCg);
    selection->addWidget(new QLabel(QStringLiteral("提示：")));
    ldate = new QLabel;
    ldate->setObjectName(QStringLiteral("ldate"));
    selection->addWidget(ldate, 1);
    selection->addWidget(Note(QStringLiteral("注：库存盘点项的数量为盘点数量，金额为库存数量。"), "blue"));
    column->addLayout(selection);
    cxGrid1 = new TDataGrid(History());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->SetFooterVisible(true);
    cxGrid1->SetColumns({{QStringLiteral("nj_jsrq"), QStringLiteral("结算日期"), true, 90, {}, {}, TFooterKind::Count,
                          QStringLiteral("记录数：")},
                         {QStringLiteral("nj_year"), QStringLiteral("年份"), true, 90},
                         {QStringLiteral("nj_xm"), QStringLiteral("结算项目"), true, 120},
                         {QStringLiteral("nj_ds"), QStringLiteral("单据数"), true, 70, {}, {}, TFooterKind::Sum},
                         {QStringLiteral("nj_sl"), QStringLiteral("数量"), true, 90, {}, {}, TFooterKind::Sum},
                         {QStringLiteral("nj_je"), QStringLiteral("金额"), true, 100, {}, {}, TFooterKind::Sum},
                         {QStringLiteral("id"), QStringLiteral("id"), false}});
    column->addWidget(cxGrid1, 1);
    connect(btn_OK, &QPushButton::clicked, this, [this] { btn_OKClick(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { btn_ExportClick(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    // Every change of the date rewrites the warning, so ldate names the date that a click on
    // btn_OK would use.
    connect(dateCg, &QDateEdit::dateChanged, this, [this] { ShowWhatGoes(); });
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

void TF_Nzjs::FormActivate()
{
    // Proposes the last day of the previous year: on 2025-03-10 the field shows 2024-12-31.
    dateCg->setDate(QDate(Now().date().year() - 1, 12, 31));
    // Needed besides the dateChanged connection, because setDate emits nothing when the field
    // already holds that date and ldate would then stay empty on a first showing.
    ShowWhatGoes();
    OpenHistory();
    SetMoneyColumnFormat(*cxGrid1, QStringLiteral("nj_je"));
    SetQtyColumnFormat(*cxGrid1, QStringLiteral("nj_sl"));
}

void TF_Nzjs::FormClose() { History().Close(); }

void TF_Nzjs::ShowWhatGoes()
{
    ldate->setText(QStringLiteral("将删除： ") + dateCg->Text() + QStringLiteral(" 及该日期之前的全部数据！"));
}

void TF_Nzjs::OpenHistory()
{
    History().Open(QStringLiteral("select * from jxc_nj order by nj_year desc,id"));
    // The footer count and sums are brought up to date after each reload of the rows.
    cxGrid1->UpdateSummaries();
}

// The close's own sentences, with the pending documents the close also deletes named before the last one.
QString TF_Nzjs::Question(const QString& closingDate) const
{
    QString text = QStringLiteral("数据结算前将备份数据库。\r\n\r\n结算日期【") + closingDate
        + QStringLiteral("】及之前的所有数据将被删除。");
    const TPendingDocs pending = PendingDocsUpTo(closingDate);
    if (pending.count > 0) {
        text += QStringLiteral("\r\n\r\n其中有 ") + QString::number(pending.count) + QStringLiteral(" 张未审核的单据也将被删除：")
            + pending.firstNumbers.join(QStringLiteral("、"));
        // The list may hold fewer numbers than the count. With 8 pending documents and 5 numbers,
        // the sentence gives 8, lists the 5 and ends in 等; with 5 and 5 that word is left out.
        if (pending.count > pending.firstNumbers.size())
            text += QStringLiteral(" 等");
        text += QStringLiteral("。");
    }
    return text + QStringLiteral("\r\n\r\n您确定要进行数据结算吗！");
}

void TF_Nzjs::btn_OKClick()
{
    // Read once, so the check, the question and the close all work on the same date.
    const QString closingDate = dateCg->Text();
    // An empty string means the date may be closed; any other text is the reason shown to the
    // user.
    const QString refusal = PeriodCloseRefusal(closingDate);
    if (!refusal.isEmpty()) {
        ShowMsg(refusal);
        return;
    }
    // One reading of the clock serves both the run date and the backup, so they agree even if
    // midnight passes while a question is open.
    const QDateTime now = Now();
    // Year first and zero-padded, so that comparing the texts orders them as dates: "2025-01-02"
    // sorts after "2024-12-31".
    const QString today = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    // A close after today would refuse every entry of the days between until that day.
    if (closingDate > today && !AskDayAfterToday(closingDate, today))
        return;
    if (!AskYesNo(Question(closingDate)))
        return;
    // Disabled from the backup to the end of the close, since the progress dialog can process
    // events and a second click must not start another run. Each way out below enables it again.
    btn_OK->setEnabled(false);
    QString path;
    // An empty result means success, and path then names the backup file. A failure ends the run
    // before any data is closed.
    const QString failure = BackupBeforeClose(now, &path);
    if (!failure.isEmpty()) {
        btn_OK->setEnabled(true);
        ShowMsg(QStringLiteral("备份失败，未进行数据结算：") + failure);
        return;
    }
    ShowMsg(QStringLiteral("备份成功！备份文件保存在：") + path);
    // The close can fail in two ways, kept apart here: an exception fills error, while a refusal
    // found by ClosePeriod itself comes back as lateRefusal.
    QString error;
    QString lateRefusal;
    try {
        // The close is all or nothing, so its progress offers no cancel.
        QProgressDialog progress(QStringLiteral("正在进行数据结算......"), QString(), 0, 5, this);
        progress.setWindowModality(Qt::WindowModal);
        // Without this Qt would hold the dialog back for its default delay of several seconds.
        progress.setMinimumDuration(0);
        lateRefusal = ClosePeriod(closingDate, today, [&progress](int done, int total) {
            // The total is set before the value because the 5 given at construction is only a
            // starting figure; a value above the maximum would not be shown.
            progress.setMaximum(total);
            progress.setValue(done);
        });
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // Reached after success, refusal and a caught exception alike; the progress dialog is already
    // gone, as its scope ended with the try block.
    btn_OK->setEnabled(true);
    // Reloaded before the outcome is announced, so the grid behind the message already shows the
    // stored history.
    OpenHistory();
    if (!error.isEmpty()) {
        ShowMsg(QStringLiteral("数据结算失败，数据未作任何修改：") + error);
        return;
    }
    if (!lateRefusal.isEmpty()) {
        ShowMsg(lateRefusal);
        return;
    }
    ShowMsg(QStringLiteral("结算完成！"));
}

void TF_Nzjs::btn_ExportClick() { ExportGridWithDialog(*cxGrid1, this); }
