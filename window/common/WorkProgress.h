#pragma once

#include <QtGlobal>

class QString;
class QWidget;

// The display of work in progress. It is used on the UI thread only and
// appears only once the work has run for about half a second.
class TProgress {
public:
    virtual ~TProgress();
    // Shows done of total (a total of 0: not known yet) with the item being
    // worked on; false once the user has cancelled.
    virtual bool Update(qint64 done, qint64 total, const QString& item) = 0;
    // Whether the display is up. It then blocks the window, so input may
    // flow without starting another command.
    virtual bool Visible() const { return false; }
    // A question is about to be asked while the work waits: the display must
    // not come up over it. Returns the widget the question is to sit on (the
    // display, when it is already up) or nullptr for the caller's window.
    virtual QWidget* Hold() { return nullptr; }
    // The question has been answered; the display may come up again.
    virtual void Resume() {}
};
