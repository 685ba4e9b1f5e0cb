/*
 * Shows the progress of work that reports through Update and carries the user's cancel back to it.
 * The constructor starts a one-shot timer that shows the box; Hold stops that timer around a
 * question and Resume starts it again. Cancelling only sets a flag, which the worker learns from
 * the next Update's return value.
 */
#include "window/common/ProgressBox.h"

#include "window/common/PosixPath.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Work that ends sooner shows no box at all.
constexpr int ShowDelay = 500;
constexpr int LabelWidth = 360;

} // namespace

TProgressBox::TProgressBox(QWidget* parent, const QString& caption)
    : QDialog(parent), ItemLabel(new QLabel(this)), CountLabel(new QLabel(this)),
      Bar(new QProgressBar(this)) {
    setObjectName(QStringLiteral("ProgressDialog"));
    setWindowTitle(caption);
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    ItemLabel->setObjectName(QStringLiteral("ProgressItem"));
    ItemLabel->setTextFormat(Qt::PlainText);
    ItemLabel->setMinimumWidth(LabelWidth);
    layout->addWidget(ItemLabel);
    CountLabel->setObjectName(QStringLiteral("ProgressCount"));
    layout->addWidget(CountLabel);
    Bar->setRange(0, 0);
    layout->addWidget(Bar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    CancelButton = buttons->button(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, this, &TProgressBox::reject);
    layout->addWidget(buttons);
    ShowTimer.setSingleShot(true);
    ShowTimer.setInterval(ShowDelay);
    connect(&ShowTimer, &QTimer::timeout, this, [this] {
        // reject leaves the timer running, so a cancelled box must be kept from appearing here.
        if (!Cancelled) show();
    });
    ShowTimer.start();
}

bool TProgressBox::Update(qint64 done, qint64 total, const QString& item) {
    ItemLabel->setText(ItemLabel->fontMetrics().elidedText(
        ShownPath(item), Qt::ElideMiddle, std::max(LabelWidth, ItemLabel->width())));
    if (total > 0) {
        Bar->setRange(0, Steps);
        // Scaled to thousandths, so 1 of 3 gives 333; the cap holds the bar at full when done
        // passes total.
        Bar->setValue(int(std::min<qint64>(Steps, done * Steps / total)));
        CountLabel->clear();
    } else {
        Bar->setRange(0, 0);
        CountLabel->setText(done > 0 ? tr("%Ln item(s) so far", nullptr, static_cast<int>(done))
                                     : QString());
    }
    return !Cancelled;
}

QWidget* TProgressBox::Hold() {
    ShowTimer.stop();
    // A hidden box returns null, so a question is not given an invisible parent.
    return isVisible() ? this : nullptr;
}

void TProgressBox::Resume() {
    // The full delay starts over after a question.
    if (!isVisible() && !Cancelled) ShowTimer.start();
}

// QDialog::reject is deliberately not called, since it would hide the box while the work is still
// winding down.
void TProgressBox::reject() {
    Cancelled = true;
    CancelButton->setEnabled(false);
    ItemLabel->setText(tr("Cancelling…"));
}
