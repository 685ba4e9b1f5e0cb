// A bevel drawn as a single engraved line along the top edge: a shadow line
// with a highlight line under it. It swallows mouse presses, like any inert
// part of a window.
#pragma once

#include <QWidget>

class TBevel : public QWidget {
    Q_OBJECT

public:
    explicit TBevel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
