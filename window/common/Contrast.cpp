#include "window/common/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// The sRGB transfer function undone, for one channel in 0..1.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The hue of a grey is undefined (-1); any will do, its saturation is 0.
double HueOf(const QColor& hsl) {
    return std::max(0.0, double(hsl.hslHueF()));
}

// The colour as a screen shows it: eight bits a channel. A ratio reached
// only between two of those steps is not reached on the screen.
QColor WithLightness(const QColor& colour, double lightness) {
    const QColor hsl = colour.toHsl();
    QColor result;
    result.setHslF(HueOf(hsl), hsl.hslSaturationF(), std::clamp(lightness, 0.0, 1.0),
                   colour.alphaF());
    return QColor::fromRgba(result.rgba());
}

// Moves the lightness of colour from its own towards target (0 or 1) just
// far enough to reach ratio against background, if that side can reach it.
// Luminance grows with lightness at a fixed hue and saturation, so a
// bisection finds the least change.
bool Reach(const QColor& colour, const QColor& background, double ratio, double target,
           QColor& result) {
    if (ContrastRatio(WithLightness(colour, target), background) < ratio) return false;
    double near = colour.toHsl().lightnessF();
    double far = target;
    for (int step = 0; step < 24; ++step) {
        const double middle = (near + far) / 2;
        if (ContrastRatio(WithLightness(colour, middle), background) >= ratio)
            far = middle;
        else
            near = middle;
    }
    // Rounding to a step may fall short by a hair; the next step does not.
    for (result = WithLightness(colour, far); ContrastRatio(result, background) < ratio;
         result = WithLightness(colour, far))
        far += target > near ? 1.0 / 255 : -1.0 / 255;
    return true;
}

} // namespace

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDark(const QColor& background) {
    return ContrastRatio(Qt::white, background) > ContrastRatio(Qt::black, background);
}

QColor ReadableOn(const QColor& colour, const QColor& background, double ratio) {
    if (ContrastRatio(colour, background) >= ratio) return colour;
    const double first = IsDark(background) ? 1.0 : 0.0;
    QColor result;
    if (Reach(colour, background, ratio, first, result) ||
        Reach(colour, background, ratio, 1.0 - first, result))
        return result;
    QColor extreme = ContrastRatio(Qt::white, background) >= ContrastRatio(Qt::black, background)
                         ? QColor(Qt::white)
                         : QColor(Qt::black);
    extreme.setAlphaF(colour.alphaF());
    return extreme;
}

QColor MarkOn(const QColor& mark, const QColor& base) {
    if (!IsDark(base)) return mark;
    const QColor hsl = mark.toHsl();
    const double lightness = std::min(1.0, base.toHsl().lightnessF() + 0.14);
    QColor dark;
    dark.setHslF(HueOf(hsl), std::min(double(hsl.hslSaturationF()), 0.55), lightness,
                 mark.alphaF());
    return dark.toRgb();
}
