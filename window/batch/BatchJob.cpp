#include "BatchJob.h"

#include "DialogService.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// How long the window waits for the work between two turns of its events:
// short enough that painting never stalls visibly.
constexpr std::chrono::milliseconds Turn{10};

} // namespace

bool RunBatchJob(QWidget* parent, TDialogService& dialogs, const QString& caption,
                 const std::function<void(const TBatchProgress& progress)>& work) {
    std::atomic<bool> cancel{false};
    std::atomic<std::size_t> done{0};
    std::atomic<std::size_t> total{0};
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    std::exception_ptr failure;

    TBatchProgress progress;
    progress.Cancel = &cancel;
    progress.Step = [&](std::size_t d, std::size_t t) {
        total = t;
        done = d;
    };
    std::thread worker([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        ended.notify_all();
    });

    const std::unique_ptr<TProgress> display = dialogs.StartProgress(parent, caption);
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (ended.wait_for(lock, Turn, [&] { return finished; })) break;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!display->Update(static_cast<qint64>(done), static_cast<qint64>(total), caption))
            cancel = true;
    }
    worker.join();
    display->Update(static_cast<qint64>(done), static_cast<qint64>(total), caption);
    if (failure) std::rethrow_exception(failure);
    return cancel;
}
