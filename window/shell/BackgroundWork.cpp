#include "BackgroundWork.h"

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
    QEventLoop loop;
    std::atomic<bool> finished{false};
    bool inputOpen = false;
    // The loop runs again with the other input flags whenever the display
    // comes up or goes, and ends when the work has.
    const auto show = [&] {
        control.Show();
        if (finished.load() || display.Visible() != inputOpen) loop.quit();
    };
    // The caption at once; a display that cancels before anything is done
    // stops the work before it starts.
    control.Show();

    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work(control);
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        QMetaObject::invokeMethod(&context, show, Qt::QueuedConnection);
    });
    QTimer tick;
    tick.setInterval(ShowInterval);
    QObject::connect(&tick, &QTimer::timeout, &context, show);
    tick.start();
    while (!finished.load()) {
        inputOpen = display.Visible();
        loop.exec(inputOpen ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    worker.join();
    tick.stop();
    control.Show();
    if (failure) std::rethrow_exception(failure);
}
