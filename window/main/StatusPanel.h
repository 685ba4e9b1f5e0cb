#pragma once

#include <QLabel>

// One panel of the status bar: as wide as the design says, and wider when
// its text needs it, so that a count is never cut ("Objects: 100000" in a
// panel laid out for "Objects: 1234", or any count in a large font). Its
// size follows its text and font whenever either changes; the status bar
// moves the panels after it along.
class TStatusPanel : public QLabel {
    Q_OBJECT

public:
    TStatusPanel(const QString& text, int designWidth, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int DesignWidth;
};
