#pragma once

#include "window/common/WorkProgress.h"

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>

class QObject;
class QWidget;

// What work running on a worker thread sees of the window: where to report
// its progress, whether the user has cancelled, and a way to ask the user
// a question on the UI thread.
class TWorkControl {
public:
    // The progress so far; the display shows the latest report.
    void Report(qint64 done, qint64 total, const QString& item);
    bool Cancelled() const { return CancelFlag.load(); }
    // The flag itself, for work in the library that reads a flag of its own.
    const std::atomic<bool>& CancelFlagOf() const { return CancelFlag; }
    // Runs question on the UI thread and waits for its answer. The question
    // gets the widget it is to sit on (see TProgress::Hold).
    template <class T> T Ask(const std::function<T(QWidget* over)>& question) {
        T answer{};
        OnUiThread([&](QWidget* over) { answer = question(over); });
        return answer;
    }

private:
    friend void RunInBackground(TProgress& display, const std::function<void(TWorkControl&)>& work);
    TWorkControl(TProgress& display, QObject& context) : Display(display), Context(context) {}

    TProgress& Display;
    QObject& Context; // lives on the UI thread: calls queued to it run there
    std::atomic<bool> CancelFlag{false};
    std::mutex Lock;
    qint64 Done = 0;
    qint64 Total = 0;
    QString Item;

    void OnUiThread(const std::function<void(QWidget* over)>& call);
    // Passes the latest report to the display, and its cancel to the work.
    void Show();
};

// Runs work on a worker thread and returns once it has ended; an exception
// of the work is thrown again here. Meanwhile the UI thread goes on serving
// the window: paint and timers at once, the user's input only while the
// display is up (it then blocks the window), so that no command starts in
// the middle of this one and the window never freezes.
void RunInBackground(TProgress& display, const std::function<void(TWorkControl&)>& work);
