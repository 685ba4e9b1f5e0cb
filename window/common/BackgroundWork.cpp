#include "window/common/BackgroundWork.h"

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

    // The wait runs in an event loop of its own, as a modal dialog's does:
    // the caller may be a widget that has scheduled its own deletion while
    // it handles the event that started the work (a context menu closes as
    // its entry is chosen), and Qt delivers such a deletion only once the
    // loop it was scheduled in is reached again. The loop is left at each
    // tick and when the work ends, so that the user's input flows only
    // while the display is up.
    QEventLoop wait;
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work(control);
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        QMetaObject::invokeMethod(
            &context, [&wait] { wait.quit(); }, Qt::QueuedConnection);
    });
    QTimer tick;
    tick.setInterval(ShowInterval);
    QObject::connect(&tick, &QTimer::timeout, &context, [&control, &wait] {
        control.Show();
        wait.quit();
    });
    tick.start();
    while (!finished.load()) {
        const QEventLoop::ProcessEventsFlags input =
            display.Visible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
        // An application asked to quit runs no new loop (exec returns at
        // once and would spin): the events are then waited for here.
        if (wait.exec(input) < 0)
            QCoreApplication::processEvents(input | QEventLoop::WaitForMoreEvents);
    }
    worker.join();
    tick.stop();
    control.Show();
    if (failure) std::rethrow_exception(failure);
}
