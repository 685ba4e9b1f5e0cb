// A transparent label whose text can be drawn with a raised 3-D effect: a light
// copy of the text up and to the left, a dark copy down and to the right, and
// the text itself on top.
#pragma once

#include <QLabel>

enum TTextStyle {
    tsNone,   ///< plain text
    tsRaised, ///< text standing out of the surface
};

class TRaisedLabel : public QLabel {
    Q_OBJECT

public:
    explicit TRaisedLabel(QWidget* parent = nullptr);

    TTextStyle TextStyle() const { return FTextStyle; }
    void SetTextStyle(TTextStyle style);
    /// The lighter variant of the effect: a paler shadow.
    bool LightTextStyle() const { return FLightTextStyle; }
    void SetLightTextStyle(bool light);

    /// Colour of the text itself (the palette's window text colour).
    QColor FontColor() const;
    void SetFontColor(const QColor& color);

    /// Colours of the light and the dark copy of the raised effect.
    QColor HighlightColor() const;
    QColor ShadowColor() const;

    /// Width in pixels that the text needs on one line. The effect's extra pixel
    /// may be cut off at the edge; it is not counted.
    int TextWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TTextStyle FTextStyle = tsNone;
    bool FLightTextStyle = false;
};
