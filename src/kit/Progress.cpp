/*
 * Shows a modal dialog with a cancel button while long work runs on the UI thread. The work calls
 * Step as it advances and is told false once cancelled; reading an import sheet reports this way
 * in permille, against a total of 1000.
 */
#include "Progress.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/imports/SheetImport.h"
#include <QGuiApplication>
#include <QProgressDialog>
#include <QWidget>

TProgress::TProgress(const QString& label, int total, QWidget* parent)
    : dialog(std::make_unique<QProgressDialog>(label, QStringLiteral("取消"), 0, total, parent))
{
    dialog->setObjectName(QStringLiteral("progress"));
    dialog->setWindowTitle(QStringLiteral("系统提示"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(400);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
}

TProgress::~TProgress() = default;

bool TProgress::Step(int done)
{
    // Repainting every row would cost more than the work; a few hundred steps suffice.
    const int every = std::max(1, dialog->maximum() / 200);
    // A total of 1000 redraws at every fifth step, one below 400 at each. setValue also handles
    // pending events of a modal dialog, which lets a press of the button be noticed.
    if (done % every == 0 || done == dialog->maximum())
        dialog->setValue(done);
    return !dialog->wasCanceled();
}

void TProgress::Cancel() { dialog->cancel(); }

bool ReadImportSheetWithProgress(QWidget* parent, const QString& path, TSheetRows& rows, QString* sheetName)
{
    QString refusal;
    bool read = false;
    {
        // This block ends the dialog before a refusal is shown.
        TProgress progress(QStringLiteral("正在读取文件，请稍候……"), 1000, parent);
        const TWorkProgressScope scope([&progress](int permille) { return progress.Step(permille); });
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            read = ReadImportSheet(path, rows, sheetName, refusal);
        } catch (...) {
            // Override cursors stack, so the one set above must come off on a throw too.
            QGuiApplication::restoreOverrideCursor();
            throw;
        }
        QGuiApplication::restoreOverrideCursor();
    }
    if (!refusal.isEmpty())
        ShowMsg(refusal);
    return read;
}
