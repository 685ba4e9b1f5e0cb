/*
 * Measures text in a given font, so that sizes designed in pixels, sample texts and cell widths
 * can follow the font in use.
 */
#include "window/common/DesignScale.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

constexpr double DesignPointSize = 8.0;

} // namespace

double DesignScale(const QFont& font) {
    QFont design = font;
    design.setPointSizeF(DesignPointSize);
    const double designWidth = QFontMetricsF(design).averageCharWidth();
    // Without a usable width there is nothing to divide by, so the design's sizes stay.
    if (designWidth <= 0) return 1.0;
    return std::max(1.0, QFontMetricsF(font).averageCharWidth() / designWidth);
}

int Scaled(int designPixels, double scale) {
    // Rounds to the nearest pixel, halves away from zero: 10 at a scale of 1.25 is 12.5 and gives
    // 13.
    return int(std::lround(designPixels * scale));
}

QString WithWidestDigits(const QString& text, const QFontMetrics& metrics) {
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) c = widest;
    return result;
}

int TextPixels(const QFont& font, const QString& text) {
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}
