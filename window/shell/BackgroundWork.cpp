#include "BackgroundWork.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <exception>
#include <future>
#include <thread>

namespace {

// How often the display learns the progress: often enough to look alive,
// seldom enough to cost nothing.
constexpr int ShowInterval = 50;

} // namespace

TProgress::~TProgress() = default;

void TWorkControl::Report(qint64 done, qint64 total, const QString& item) {
    const std::lock_guard<std::mutex> guard(Lock);
    Done = done;
    Total = total;
    if (Item != item) Item = item;
}

void TWorkControl::Show() {
    qint64 done = 0;
    qint64 total = 0;
    QString item;
    {
        const std::lock_guard<std::mutex> guard(Lock);
        done = Done;
        total = Total;
        item = Item;
    }
    if (!Display.Update(done, total, item)) CancelFlag = true;
}

void TWorkControl::OnUiThread(const std::function<void(QWidget* over)>& call) {
    std::promise<void> answered;
    std::future<void> answer = answered.get_future();
    QMetaObject::invokeMethod(
        &Context,
        [this, &call, &answered] {
            QWidget* over = Display.Hold();
            try {
                call(over);
                answered.set_value();
            } catch (...) {
                answered.set_exception(std::current_exception());
            }
            Display.Resume();
        },
        Qt::QueuedConnection);
    answer.get();
}

void RunInBackground(TProgress& display, const std::function<void(TWorkControl&)>& work) {
    QObject context;
    TWorkControl control(display, context);
    // The caption at once; a display that cancels before anything is done
    // stops the work before it starts.
    control.Show();

    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work(control);
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        // Wakes the loop below.
        QMetaObject::invokeMethod(
            &context, [] {}, Qt::QueuedConnection);
    });
    QTimer tick;
    tick.setInterval(ShowInterval);
    QObject::connect(&tick, &QTimer::timeout, &context, [&control] { control.Show(); });
    tick.start();
    // Not a QEventLoop: one asked to quit with the application would return
    // at once and spin; this waits for events either way, and the user's
    // input flows only while the display is up.
    while (!finished.load()) {
        const QEventLoop::ProcessEventsFlags input =
            display.Visible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
        QCoreApplication::processEvents(input | QEventLoop::WaitForMoreEvents);
    }
    worker.join();
    tick.stop();
    control.Show();
    if (failure) std::rethrow_exception(failure);
}
