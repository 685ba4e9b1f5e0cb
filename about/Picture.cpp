/*
 * Turns a colour key into alpha, comparing whole 32-bit values, alpha included.
 */
#include "about/Picture.h"

QImage TransparentBottomLeftColor(const QImage& picture) {
    if (picture.isNull()) return {};
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // Read before the loop, because the loop clears this pixel too.
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}
