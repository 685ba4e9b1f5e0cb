/*
 * Paints two one-pixel rows at the top of the widget, so both show only from a height of two.
 */
#include "about/Bevel.h"

#include <QMouseEvent>
#include <QPainter>

TBevel::TBevel(QWidget* parent) : QWidget(parent) {}

void TBevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(0, 0, width(), 1, QColor(128, 128, 128));
    painter.fillRect(0, 1, width(), 1, QColor(255, 255, 255));
}

void TBevel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
