/*
 * Paints the label's text in one pass or three, all with the same flags and differing in offset
 * and pen colour. The setters store their value and ask for a repaint; paintEvent then reads
 * style, palette, font and alignment afresh.
 */
#include "about/RaisedLabel.h"

#include <QPainter>

TRaisedLabel::TRaisedLabel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void TRaisedLabel::SetTextStyle(TTextStyle style) {
    FTextStyle = style;
    update();
}

void TRaisedLabel::SetLightTextStyle(bool light) {
    FLightTextStyle = light;
    update();
}

QColor TRaisedLabel::FontColor() const {
    return palette().color(QPalette::WindowText);
}

void TRaisedLabel::SetFontColor(const QColor& color) {
    // Changes a copy of the current palette, so the other colour roles keep their values.
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

// Fixed colours rather than the desktop theme's: the label is drawn over a
// picture that does not follow the theme either.
QColor TRaisedLabel::HighlightColor() const {
    return QColor(255, 255, 255);
}
QColor TRaisedLabel::ShadowColor() const {
    return FLightTextStyle ? QColor(176, 176, 176) : QColor(112, 112, 112);
}

int TRaisedLabel::TextWidth() const {
    return fontMetrics().horizontalAdvance(text());
}

// QLabel's own painting is not called: the text goes through drawText, so markup would appear as
// typed.
void TRaisedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    const QRect box = contentsRect();
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    if (FTextStyle == tsRaised) {
        painter.setPen(HighlightColor());
        painter.drawText(box.translated(-1, -1), flags, text());
        painter.setPen(ShadowColor());
        painter.drawText(box.translated(1, 1), flags, text());
    }
    // Drawn last, so that it covers the middle of both copies.
    painter.setPen(FontColor());
    painter.drawText(box, flags, text());
}
