#include "about/BackGround.h"

#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

TdxfBkCount BkCount;

QColor ToQColor(TColor c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

TColor BandColor(TColor begin, TColor end, int p, int extent) {
    if (extent <= 0) return begin & 0xFFFFFF;
    const auto channel = [p, extent](int bc, int ec) {
        // The product stays an integer; 64 bits keep it exact for any widget size.
        const std::int64_t product = static_cast<std::int64_t>(ec - bc) * p;
        const double value = std::trunc(static_cast<double>(product) / extent + bc);
        return static_cast<int>(std::clamp(value, 0.0, 255.0));
    };
    return RGBColor(channel(RedOf(begin), RedOf(end)), channel(GreenOf(begin), GreenOf(end)),
                    channel(BlueOf(begin), BlueOf(end)));
}

int BandThickness(int extent) {
    return std::max(1, extent / 128);
}

namespace {

// Tiles `tile` from the top-left corner over a width by height area. A tile
// without pixels draws nothing, so the loops always end.
void Tile(QPainter& canvas, const QImage& tile, int width, int height) {
    if (tile.width() <= 0 || tile.height() <= 0) return;
    for (int y = 0; y < height; y += tile.height())
        for (int x = 0; x < width; x += tile.width())
            canvas.drawImage(x, y, tile);
}

} // namespace

// --- TdxfBkColor --------------------------------------------------------------

template <typename T> void TdxfBkColor::Change(T& field, T value) {
    if (field == value) return;
    field = value;
    FOwnerBackGround->DoResize();
}

void TdxfBkColor::SetBeginColor(TColor value) {
    Change(FBeginColor, value);
}
void TdxfBkColor::SetEndColor(TColor value) {
    Change(FEndColor, value);
}
void TdxfBkColor::SetFillStyle(TdxfFillStyle value) {
    Change(FFillStyle, value);
}

// --- TdxfBkAnimate ------------------------------------------------------------

TdxfBkAnimate::TdxfBkAnimate(QWidget* hostForm) : FHostForm(hostForm) {
    SetSpeed(DefaultSpeed);
    FFrameTimer.start();
}

void TdxfBkAnimate::SetImageList(TdxfImageList* list) {
    if (list == FImageList) return;
    FImageList = list;
    if (list) list->SetBkColor(FHostForm->palette().color(QPalette::Window));
}

void TdxfBkAnimate::SetSpeed(int value) {
    FSpeed = std::clamp(value, 1, 1000);
    FFrameTimer.setInterval(1001 - FSpeed);
}

bool TdxfBkAnimate::HasFrames() const {
    return FImageList && FImageList->Count() > 0;
}

// --- TdxfBackGround -----------------------------------------------------------

QWidget* TdxfBackGround::RequireFreeForm(QObject* owner) {
    auto* form = qobject_cast<QWidget*>(owner);
    if (!form || !form->isWindow()) {
        const std::string what = owner ? owner->metaObject()->className() : "no owner";
        throw std::invalid_argument("TdxfBackGround needs a form as its owner, not " + what);
    }
    if (BkCount.HasForm(form))
        throw std::runtime_error("Form should have only a single TdxfBackGround");
    return form;
}

// Both checks run before the QObject base is built, so a refused painter never
// becomes a child of the form nor touches the registry.
TdxfBackGround::TdxfBackGround(QObject* owner)
    : QObject(RequireFreeForm(owner)), FHostForm(static_cast<QWidget*>(owner)), FBkColor(this),
      FBkAnimate(FHostForm) {
    connect(&FBkAnimate.FFrameTimer, &QTimer::timeout, this, &TdxfBackGround::AnimateTimer);
    BkCount.AddForm(FHostForm);
    FHostForm->installEventFilter(this);
}

TdxfBackGround::~TdxfBackGround() {
    BkCount.RemoveForm(FHostForm);
    if (!BkCount.HasForm(FHostForm)) FHostForm->removeEventFilter(this);
}

bool TdxfBackGround::InGradientMode() const {
    return !FBkAnimate.HasFrames() && FBkPicture.isNull();
}

void TdxfBackGround::DrawFrame() {
    const TdxfImageList& list = *FBkAnimate.FImageList;
    QImage& frame = FBkAnimate.FFrameBitmap;
    if (frame.width() != list.Width() || frame.height() != list.Height())
        frame = QImage(list.Width(), list.Height(), QImage::Format_ARGB32_Premultiplied);
    if (frame.isNull()) return;
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    list.Draw(painter, 0, 0, FBkAnimate.FFrameIndex);
}

void TdxfBackGround::DrawGradient(QPainter& canvas, int width, int height) const {
    const TColor begin = FBkColor.BeginColor();
    const TColor end = FBkColor.EndColor();
    const bool vertical = FBkColor.FillStyle() == fsVert;
    const int extent = vertical ? height : width;
    const int thickness = BandThickness(extent);
    for (int p = 0; p < extent; p += thickness) {
        const QRect band =
            vertical ? QRect(0, p, width, thickness) : QRect(p, 0, thickness, height);
        canvas.fillRect(band, ToQColor(BandColor(begin, end, p, extent)));
    }
}

void TdxfBackGround::DoPaint(QPainter& canvas) {
    const int width = FHostForm->width();
    const int height = FHostForm->height();
    canvas.save();
    canvas.setClipRect(QRect(0, 0, width, height), Qt::IntersectClip);
    if (FBkAnimate.HasFrames()) {
        DrawFrame();
        Tile(canvas, FBkAnimate.FFrameBitmap, width, height);
    } else if (!FBkPicture.isNull()) {
        Tile(canvas, FBkPicture, width, height);
    } else {
        DrawGradient(canvas, width, height);
    }
    canvas.restore();
}

void TdxfBackGround::DoResize() {
    // The tiles start at the top-left corner and do not depend on the size, so
    // only the gradient has to be drawn anew.
    if (InGradientMode()) FHostForm->update();
}

void TdxfBackGround::AnimateTimer() {
    if (!FBkAnimate.HasFrames()) return;
    FHostForm->update();
    FBkAnimate.FFrameIndex = (FBkAnimate.FFrameIndex + 1) % FBkAnimate.FImageList->Count();
}

bool TdxfBackGround::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FHostForm) {
        switch (event->type()) {
        case QEvent::Paint:
            // Qt sends no paint event to an empty widget; a synthetic one gets
            // no painter, since there is nothing to draw on.
            if (!FHostForm->rect().isEmpty()) {
                QPainter canvas(FHostForm);
                DoPaint(canvas);
            }
            break;
        case QEvent::Resize:
            DoResize();
            break;
        default:
            break;
        }
    }
    // Never consume the event: the form's own painting and resizing run next.
    return QObject::eventFilter(watched, event);
}

// --- TdxfBkCount --------------------------------------------------------------

void TdxfBkCount::RemoveForm(const QWidget* form) {
    const auto it = std::find(FForms.begin(), FForms.end(), form);
    if (it != FForms.end()) FForms.erase(it);
}

bool TdxfBkCount::HasForm(const QWidget* form) const {
    return std::find(FForms.begin(), FForms.end(), form) != FForms.end();
}
