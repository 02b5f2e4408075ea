#pragma once
#include "datalayer/tools/StockTools.h"
#include "kit/Progress.h"
#include <QString>
#include <QWidget>
#include <memory>
#include <utility>

// The progress of a stock tool's run: the dialog appears once the run knows
// how much there is to do; 取消 stops the run, which then writes nothing.
class TToolProgressDialog {
public:
    TToolProgressDialog(const QString& label, QWidget* parent) : label(label), parent(parent) {}
    TToolProgress Callback()
    {
        return [this](qint64 done, qint64 total) {
            if (!progress)
                progress = std::make_unique<TProgress>(label, int(total), parent);
            return progress->Step(int(done));
        };
    }

private:
    QString label;
    QWidget* parent;
    std::unique_ptr<TProgress> progress;
};

// Runs a stock tool with the progress callback; the progress is gone once the
// run returns, so the message the window shows next is not covered by it.
template <class Run>
auto WithToolProgress(const QString& label, QWidget* parent, Run&& run)
{
    TToolProgressDialog progress(label, parent);
    return std::forward<Run>(run)(progress.Callback());
}
