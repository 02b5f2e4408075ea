#pragma once
#include "datalayer/sql/WorkProgress.h"
#include <QProgressDialog>
#include <QString>
#include <QWidget>
#include <memory>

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

class TSheetRows;

// Reads the first sheet of a workbook for an import (ReadImportSheet) in the
// progress dialog the import itself shows, with the busy cursor; 取消 stops the
// reading. False, after showing why (nothing when cancelled), when not read.
bool ReadImportSheetWithProgress(QWidget* parent, const QString& path, TSheetRows& rows, QString* sheetName = nullptr);
