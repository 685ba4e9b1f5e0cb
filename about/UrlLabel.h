// A raised label that stands for a link: it shows a hand cursor and, when
// clicked with the left button, asks for its target to be opened. Opening is
// left to whoever listens to OpenRequested. A build that gives a link no
// address shows its caption as plain text instead (SetLinked(false)): a
// link that leads nowhere, or to an invented address, helps nobody.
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

    /// Whether the label acts as a link (the default). A label that is not
    /// one has the arrow cursor, no hint, and lets clicks through to the
    /// window under it as any plain label does.
    bool IsLinked() const { return FLinked; }
    void SetLinked(bool linked);

signals:
    void OpenRequested(const QUrl& target);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QUrl FTarget;
    bool FPressed = false;
    bool FLinked = true;
};
