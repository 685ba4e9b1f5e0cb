#pragma once

#include "window/common/WorkProgress.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress display of the desktop: a caption, the item being worked
// on, a bar (busy while the total is not known, with the count so far) and
// Cancel. It comes up
// only after half a second of work, and never while a question asked
// during the work is open (Hold); questions asked once it is up sit on it,
// so they take the mouse and the keys.
class TProgressBox : public QDialog, public TProgress {
    Q_OBJECT

public:
    TProgressBox(QWidget* parent, const QString& caption);

    bool Update(qint64 done, qint64 total, const QString& item) override;
    bool Visible() const override { return isVisible(); }
    QWidget* Hold() override;
    void Resume() override;

    bool WasCancelled() const { return Cancelled; }

protected:
    // Escape and the close box cancel like the button; the box itself goes
    // when the work has ended.
    void reject() override;

private:
    static constexpr int Steps = 1000;
    QLabel* ItemLabel;
    QLabel* CountLabel;
    QProgressBar* Bar;
    QPushButton* CancelButton;
    QTimer ShowTimer;
    bool Cancelled = false;
};
