// Pictures whose transparent colour is the colour of their bottom-left pixel.
#pragma once

#include <QImage>

/// A copy of `picture` in which every pixel of the bottom-left pixel's colour is
/// transparent. A null picture gives a null image.
QImage TransparentBottomLeftColor(const QImage& picture);
