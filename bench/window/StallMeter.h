#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

// The longest time the event loop was kept from its work: a timer ticks
// every millisecond, and the longest gap between two ticks is how long a
// click or a repaint would have waited.
class TStallMeter {
public:
    TStallMeter() {
        Ticker.setTimerType(Qt::PreciseTimer);
        Ticker.setInterval(1);
        QObject::connect(&Ticker, &QTimer::timeout, [this] {
            const qint64 now = Clock.nsecsElapsed();
            Longest = std::max(Longest, now - Last);
            Last = now;
        });
    }

    void Start() {
        Longest = 0;
        Last = 0;
        Clock.start();
        Ticker.start();
    }

    // Stops and returns the longest gap in milliseconds, the time since the
    // last tick included.
    double Stop() {
        Ticker.stop();
        Longest = std::max(Longest, Clock.nsecsElapsed() - Last);
        return Longest / 1e6;
    }

    double ElapsedMs() const { return Clock.nsecsElapsed() / 1e6; }

private:
    QTimer Ticker;
    QElapsedTimer Clock;
    qint64 Last = 0;
    qint64 Longest = 0;
};
