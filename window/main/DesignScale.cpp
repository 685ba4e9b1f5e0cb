/*
 * Compares a font's average character width with its own at 8 points to get a factor for pixel
 * sizes.
 */
#include "window/main/DesignScale.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double DesignPointSize = 8.0;

} // namespace

double DesignScale(const QFont& font) {
    QFont design = font;
    design.setPointSizeF(DesignPointSize);
    const double designWidth = QFontMetricsF(design).averageCharWidth();
    if (designWidth <= 0) return 1.0;
    return std::max(1.0, QFontMetricsF(font).averageCharWidth() / designWidth);
}

// Rounds to the nearest pixel: 15 at 1.25 is 18.75, giving 19.
int Scaled(int designPixels, double scale) {
    return int(std::lround(designPixels * scale));
}
