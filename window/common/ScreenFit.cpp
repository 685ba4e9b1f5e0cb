#include "window/common/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

qint64 Overlap(const QRect& a, const QRect& b) {
    const QRect both = a & b;
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// start moved the least so that [start, start + length) lies in
// [low, low + room); length is no more than room.
int Inside(int start, int length, int low, int room) {
    return std::clamp(start, low, low + room - length);
}

} // namespace

QRect FitOnAreas(const QRect& frame, const QList<QRect>& areas) {
    if (areas.isEmpty()) return frame;
    QRect area = areas.first();
    qint64 most = 0;
    for (const QRect& candidate : areas)
        if (const qint64 overlap = Overlap(frame, candidate); overlap > most) {
            most = overlap;
            area = candidate;
        }
    const QSize size = frame.size().boundedTo(area.size());
    // A frame on no screen at all comes back in the middle of the first.
    if (most == 0) return CentredOn(size, area);
    return QRect(Inside(frame.x(), size.width(), area.x(), area.width()),
                 Inside(frame.y(), size.height(), area.y(), area.height()), size.width(),
                 size.height());
}

QRect CentredOn(const QSize& frame, const QRect& area) {
    const QSize size = frame.boundedTo(area.size());
    QRect placed(QPoint(), size);
    placed.moveCenter(area.center());
    return placed;
}

QMargins FrameMargins(const QWidget& window) {
    if (window.isVisible()) {
        const QRect outer = window.frameGeometry();
        const QRect inner = window.geometry();
        const QMargins real(inner.left() - outer.left(), inner.top() - outer.top(),
                            outer.right() - inner.right(), outer.bottom() - inner.bottom());
        if (!real.isNull()) return real;
    }
    // Before the first show no frame exists yet; the style's title bar and
    // frame of a subwindow come close to what the window managers draw.
    const QStyle* style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QMargins(border, title + border, border, border);
}

QList<QRect> ScreenAreas() {
    QList<QRect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) areas << screen->availableGeometry();
    return areas;
}
