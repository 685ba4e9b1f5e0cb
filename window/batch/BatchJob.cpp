/*
 * Joins a batch's plain progress interface to the window's display: the work runs on a worker
 * thread, reports through the control and reads its cancel flag.
 */
#include "window/batch/BatchJob.h"

#include "window/common/BackgroundWork.h"
#include "window/common/DialogService.h"

#include <memory>

bool RunBatchJob(QWidget* parent, TDialogService& dialogs, const QString& caption,
                 const std::function<void(const TBatchProgress& progress)>& work) {
    const std::unique_ptr<TProgress> display = dialogs.StartProgress(parent, caption);
    bool cancelled = false;
    RunInBackground(*display, [&](TWorkControl& control) {
        TBatchProgress progress;
        progress.Cancel = &control.CancelFlagOf();
        progress.Step = [&](std::size_t done, std::size_t total) {
            control.Report(static_cast<qint64>(done), static_cast<qint64>(total), caption);
        };
        control.Report(0, 0, caption);
        work(progress);
        // Written on the worker thread and read after RunInBackground has joined it, so no lock is
        // needed.
        cancelled = control.Cancelled();
    });
    return cancelled;
}
