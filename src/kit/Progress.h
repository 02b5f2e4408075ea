#pragma once
#include "datalayer/sql/WorkProgress.h"
#include <QProgressDialog>
#include <QString>
#include <QWidget>
#include <memory>
#include <utility>

class QProgressDialog;
class QWidget;

// The progress of long work on the UI thread, with a cancel button: Step
// shows how far the work is and lets the window repaint and the operator
// press 取消; it answers false once the operator cancelled, and the work then
// stops at a point where everything done so far is complete.
class TProgress {
public:
    TProgress(const QString& label, int total, QWidget* parent);
    ~TProgress();
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    bool Step(int done);
    void Cancel(); // as the button does

private:
    std::unique_ptr<QProgressDialog> dialog;
};

// Runs work under a progress, handing it the step callback (done, total) that
// long runs of the books take. The progress is gone once the work returns or
// throws, so what the caller shows next, a summary, is not covered by it.
template <class Work>
auto WithProgress(const QString& label, int total, QWidget* parent, Work&& work)
{
    TProgress progress(label, total, parent);
    return std::forward<Work>(work)([&progress](int done, int) { return progress.Step(done); });
}

class TSheetRows;

// Reads the first sheet of a workbook for an import (ReadImportSheet) in the
// progress dialog the import itself shows, with the busy cursor; 取消 stops the
// reading. False, after showing why (nothing when cancelled), when not read.
bool ReadImportSheetWithProgress(QWidget* parent, const QString& path, TSheetRows& rows, QString* sheetName = nullptr);
