// The form background painter: a windowless component placed on a form that
// paints the form's whole client area behind its controls. It has three modes,
// tried in this order on every paint:
//   1. animation: the images of an image list, tiled, one image per timer tick;
//   2. picture: a picture, tiled from the top-left corner;
//   3. gradient: bands of colour from BeginColor towards EndColor.
// It does not subclass the form. It installs itself as an event filter on the
// form, paints the background when the form is about to paint and then lets
// the form's own painting run on top; a resize in gradient mode schedules a
// repaint at the new size.
#pragma once

#include "about/BkImageList.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <vector>

class QColor;
class QPainter;
class QWidget;
class TdxfBackGround;

/// A colour as a 32-bit value: red in the lowest byte, green in the second,
/// blue in the third. The highest byte is ignored.
using TColor = std::uint32_t;

constexpr TColor RGBColor(int red, int green, int blue) {
    return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(TColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(TColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(TColor c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clBlue = RGBColor(0, 0, 255);
constexpr TColor clNavy = RGBColor(0, 0, 128);

/// The opaque Qt colour of the three low bytes of `c`.
QColor ToQColor(TColor c);

/// Direction of the gradient, stored in one byte.
enum TdxfFillStyle : std::uint8_t {
    fsHorz = 0, ///< colour changes from left to right: the bands are vertical stripes
    fsVert = 1, ///< colour changes from top to bottom: the bands are horizontal stripes
};

/// Colour of the gradient band that starts at `p` on an edge `extent` pixels
/// long. For each of red, green and blue with `bc` and `ec` the channel values of
/// `begin` and `end`: trunc((ec - bc) * p / extent + bc), the product taken in
/// integers, the division and addition in floating point. Meant for
/// 0 <= p < extent, so the end colour itself is never reached; outside that
/// range each channel is clamped to 0..255, and an extent of 0 or less gives
/// `begin`.
TColor BandColor(TColor begin, TColor end, int p, int extent);

/// Band thickness of the gradient on an edge `extent` pixels long:
/// extent div 128, but at least 1.
int BandThickness(int extent);

/// The gradient settings of a painter. Every setter that changes a value makes
/// the owning painter run DoResize, which repaints the form in gradient mode; a
/// setter given the value already stored does nothing.
class TdxfBkColor {
public:
    explicit TdxfBkColor(TdxfBackGround* owner) : FOwnerBackGround(owner) {}

    TColor BeginColor() const { return FBeginColor; }
    void SetBeginColor(TColor value);
    TColor EndColor() const { return FEndColor; }
    void SetEndColor(TColor value);
    TdxfFillStyle FillStyle() const { return FFillStyle; }
    void SetFillStyle(TdxfFillStyle value);
    TdxfBackGround* OwnerBackGround() const { return FOwnerBackGround; }

private:
    template <typename T> void Change(T& field, T value);

    TColor FBeginColor = clBlue;
    TColor FEndColor = clBlack;
    TdxfFillStyle FFillStyle = fsVert;
    TdxfBackGround* FOwnerBackGround;
};

/// The animation settings of a painter. Its timer runs from creation to
/// destruction; a tick does something only while an image list with images is
/// set. The image list is not owned: when it is destroyed the reference is
/// forgotten and the painter falls back to picture or gradient mode.
class TdxfBkAnimate {
public:
    static constexpr int DefaultSpeed = 700;

    explicit TdxfBkAnimate(QWidget* hostForm);

    TdxfImageList* ImageList() const { return FImageList; }
    /// Sets the list whose images are the frames (nullptr for none). A new list
    /// gets the form's window colour as background colour, so that the masked
    /// parts of a frame show that colour.
    void SetImageList(TdxfImageList* list);

    int Speed() const { return FSpeed; }
    /// 1 (slowest) to 1000 (fastest); other values are forced into that range.
    /// The timer then ticks every 1001 - Speed milliseconds.
    void SetSpeed(int value);

    QTimer& FrameTimer() { return FFrameTimer; }
    const QTimer& FrameTimer() const { return FFrameTimer; }
    /// Index of the image that the next paint shows.
    int FrameIndex() const { return FFrameIndex; }
    QWidget* HostForm() const { return FHostForm; }

private:
    friend class TdxfBackGround;

    /// True when a list is set and holds at least one image.
    bool HasFrames() const;

    QPointer<TdxfImageList> FImageList;
    int FSpeed = DefaultSpeed;
    QTimer FFrameTimer;
    QImage FFrameBitmap;
    int FFrameIndex = 0;
    QWidget* FHostForm;
};

/// The painter. It belongs to its form (the form is its QObject parent) and
/// lives as long as the form unless deleted earlier. A form carries at most one
/// painter; the registry BkCount enforces that.
class TdxfBackGround : public QObject {
    Q_OBJECT

public:
    /// Places a painter on `owner`, which must be a form (a window widget).
    /// Throws std::invalid_argument when `owner` is not a form, and
    /// std::runtime_error("Form should have only a single TdxfBackGround") when
    /// the form already carries a painter; in both cases nothing is changed.
    explicit TdxfBackGround(QObject* owner);
    /// Deregisters the form; when the registry no longer holds it, the form's
    /// paint and resize events are given back.
    ~TdxfBackGround() override;

    TdxfBackGround(const TdxfBackGround&) = delete;
    TdxfBackGround& operator=(const TdxfBackGround&) = delete;

    QWidget* HostForm() const { return FHostForm; }
    TdxfBkColor& BkColor() { return FBkColor; }
    const TdxfBkColor& BkColor() const { return FBkColor; }
    const QImage& BkPicture() const { return FBkPicture; }
    /// Copies `picture`; a null image means none. Nothing is repainted.
    void SetBkPicture(const QImage& picture) { FBkPicture = picture; }
    TdxfBkAnimate& BkAnimate() { return FBkAnimate; }
    const TdxfBkAnimate& BkAnimate() const { return FBkAnimate; }

    /// Draws the background for the form's current client size onto `canvas`.
    /// The form's paint event runs this before the form's own painting.
    void DoPaint(QPainter& canvas);
    /// In gradient mode, schedules a repaint of the whole form so that the
    /// gradient is drawn anew at the form's size; in the tiling modes it does
    /// nothing. Runs on every resize of the form and after a colour setting
    /// changes.
    void DoResize();
    /// One tick of the animation: with frames to show, schedules a repaint and
    /// moves FrameIndex on to the next image (wrapping to 0).
    void AnimateTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QWidget* RequireFreeForm(QObject* owner);
    bool InGradientMode() const;
    void DrawFrame();
    void DrawGradient(QPainter& canvas, int width, int height) const;

    QWidget* FHostForm;
    TdxfBkColor FBkColor;
    QImage FBkPicture;
    TdxfBkAnimate FBkAnimate;
};

/// The registry of painted forms. A form may occur more than once.
class TdxfBkCount {
public:
    void AddForm(const QWidget* form) { FForms.push_back(form); }
    /// Removes the first entry equal to `form`; does nothing when there is none.
    void RemoveForm(const QWidget* form);
    bool HasForm(const QWidget* form) const;

private:
    std::vector<const QWidget*> FForms;
};

/// The one registry, alive from program start to program end.
extern TdxfBkCount BkCount;
