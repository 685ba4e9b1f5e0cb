#include "about/UrlLabel.h"

#include <QMouseEvent>

TUrlLabel::TUrlLabel(QWidget* parent) : TRaisedLabel(parent) {
    setCursor(Qt::PointingHandCursor);
}

void TUrlLabel::SetLinked(bool linked) {
    FLinked = linked;
    if (linked) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
        setToolTip(QString());
    }
}

QUrl TUrlLabel::Target() const {
    return FTarget.isEmpty() ? QUrl::fromUserInput(text()) : FTarget;
}

// A press on a link belongs to the link alone, whatever the button: it is
// accepted, so it never reaches the window under the link.
void TUrlLabel::mousePressEvent(QMouseEvent* event) {
    if (!FLinked) {
        TRaisedLabel::mousePressEvent(event);
        return;
    }
    FPressed = event->button() == Qt::LeftButton;
    event->accept();
}

// Like a button, the link opens when the button is let go over it.
void TUrlLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (!FLinked) {
        TRaisedLabel::mouseReleaseEvent(event);
        return;
    }
    const bool click = FPressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    FPressed = false;
    event->accept();
    if (click) emit OpenRequested(Target());
}
