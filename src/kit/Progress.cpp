#include "Progress.h"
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
    if (done % every == 0 || done == dialog->maximum())
        dialog->setValue(done);
    return !dialog->wasCanceled();
}

void TProgress::Cancel() { dialog->cancel(); }
