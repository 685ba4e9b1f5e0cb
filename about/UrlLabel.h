// A raised label that stands for a link: it shows a hand cursor and, when
// clicked with the left button, asks for its target to be opened. Opening is
// left to whoever listens to OpenRequested.
#pragma once

#include "about/RaisedLabel.h"

#include <QUrl>

class TUrlLabel : public TRaisedLabel {
    Q_OBJECT

public:
    explicit TUrlLabel(QWidget* parent = nullptr);

    /// The address to open; when empty, the caption is opened instead.
    QUrl Target() const;
    void SetTarget(const QUrl& target) { FTarget = target; }

signals:
    void OpenRequested(const QUrl& target);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QUrl FTarget;
    bool FPressed = false;
};
