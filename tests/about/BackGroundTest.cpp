// The background painter, checked on forms rendered into images pixel by pixel.
#include "about/BackGround.h"

#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QtTest>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

// A form that counts its own paint events and may draw a marker on top.
class TTestForm : public QWidget {
public:
    // Counts calls of the form's own paintEvent, which shows whether the event still reaches the
    // form while a background painter is attached.
    int Paints = 0;
    bool DrawMarker = false;
    // Orange with full alpha: it equals a pixel read from an RGB32 image, and its red and green
    // parts cannot come from the default blue to black gradient.
    static constexpr QRgb Marker = 0xFFFF8000;

protected:
    void paintEvent(QPaintEvent*) override {
        ++Paints;
        // An empty form has nothing to open a QPainter on. The event has been counted by then, so
        // an empty form still reports its paint.
        if (DrawMarker && !rect().isEmpty()) {
            QPainter painter(this);
            painter.fillRect(0, 0, 2, 2, QColor::fromRgb(Marker));
        }
    }
};

// Paints the form at once, without showing it. The magenta fill marks pixels that nobody touched.
// render() draws the window background too, so where the background painter leaves a place alone,
// FormColor shows, not magenta.
QImage Render(QWidget& form) {
    QImage image(form.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    form.render(&image);
    return image;
}

QRgb FormColor(const QWidget& form) {
    return form.palette().color(QPalette::Window).rgb();
}

QImage SolidImage(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Every pixel of `image` at (x, y) encodes its own position, so a drawn copy
// shows where each of its pixels came from.
QImage PositionCodedPicture(int width, int height) {
    // Red and green hold the position modulo 256 and blue holds the overflow: (300, 10) becomes
    // red 44, green 10, blue 16. Positions stay distinct while both sides are at most 4096.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + (y / 256)));
    return image;
}

// A shown, exposed form with nothing left to paint, so that the next paint
// event comes from a change made after this.
void ShowAndSettle(TTestForm& form) {
    // A failed check in here returns from this helper alone, so the caller has to ask
    // currentTestFailed() before it goes on. The wait at the end lets late paint events arrive
    // before the caller notes its count.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(form.Paints > 0);
    QCoreApplication::processEvents();
    QTest::qWait(20);
}

} // namespace

using TColorList = QList<QPair<int, int>>; // (position along the gradient, expected blue)
Q_DECLARE_METATYPE(TdxfFillStyle)

class BackGroundTest : public QObject {
    Q_OBJECT

private slots:
    void bandColor_data();
    void bandColor();
    void gradient_data();
    void gradient();
    void zeroHeightDrawsNothingButFormStillPaints();
    void formPaintsOverTheBackground();
    void pictureIsTiledFromTheCorner();
    void zeroSizedPictureCountsAsNone();
    void animationShowsTheNextImageEachTick();
    void animationTimerTicksOnItsOwn();
    void withoutImagesATickDoesNothing();
    void zeroSizedFramesPaintNothing();
    void shrunkListIsBroughtBackIntoRange();
    void listThatGoesAwayIsForgotten();
    void speed_data();
    void speed();
    void colorSetters_data();
    void colorSetters();
    void secondPainterIsRefused();
    void ownerMustBeAForm_data();
    void ownerMustBeAForm();
    void removingThePainterGivesTheEventsBack();
    void painterGoesWithItsForm();
    void registryCountsEveryEntry();
};

void BackGroundTest::bandColor_data() {
    QTest::addColumn<TColor>("begin");
    QTest::addColumn<TColor>("end");
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("extent");
    QTest::addColumn<TColor>("expected");

    // Row p gets (end - begin) * p / extent + begin for each channel. The last band is p = extent
    // - 1, so the end colour itself is not reached: 255 - 255 * 239 / 240 = 1.06, stored as 1.
    QTest::newRow("blue to black, first band") << clBlue << clBlack << 0 << 240 << clBlue;
    QTest::newRow("blue to black, middle")
        << clBlue << clBlack << 120 << 240 << RGBColor(0, 0, 127);
    QTest::newRow("blue to black, last band")
        << clBlue << clBlack << 239 << 240 << RGBColor(0, 0, 1);
    // (250 - 10) * 1 / 3 + 10 = 90; -200 / 3 + 200 = 133.3; 100 / 3 + 30 = 63.3
    QTest::newRow("every channel, one third")
        << RGBColor(10, 200, 30) << RGBColor(250, 0, 130) << 1 << 3 << RGBColor(90, 133, 63);
    // 480 / 3 + 10 = 170; -400 / 3 + 200 = 66.7; 200 / 3 + 30 = 96.7
    QTest::newRow("every channel, two thirds")
        << RGBColor(10, 200, 30) << RGBColor(250, 0, 130) << 2 << 3 << RGBColor(170, 66, 96);
    QTest::newRow("high byte ignored") << (clBlue | 0xFF000000u) << clBlack << 0 << 2 << clBlue;
    // An extent of 0 would otherwise be a division by zero.
    QTest::newRow("no extent gives the begin colour") << clNavy << clBlack << 0 << 0 << clNavy;
}

void BackGroundTest::bandColor() {
    QFETCH(TColor, begin);
    QFETCH(TColor, end);
    QFETCH(int, p);
    QFETCH(int, extent);
    QFETCH(TColor, expected);
    QCOMPARE(BandColor(begin, end, p, extent), expected);
}

void BackGroundTest::gradient_data() {
    QTest::addColumn<TdxfFillStyle>("style");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<int>("lastBandStart");
    QTest::addColumn<TColorList>("blues");

    QTest::newRow("vertical, height 240") << fsVert << QSize(357, 240) << 240 << 1 << 239
                                          << TColorList{{0, 255}, {120, 127}, {239, 1}};
    QTest::newRow("vertical, height 300")
        << fsVert << QSize(357, 300) << 150 << 2 << 298 << TColorList{{0, 255}, {299, 1}};
    // The numbers of a row depend on each other: 1000 pixels in bands of 7 give 142 full bands and
    // a rest of 6, so 143 bands, the last one starting at 142 * 7 = 994.
    QTest::newRow("horizontal, width 1000")
        << fsHorz << QSize(1000, 40) << 143 << 7 << 994 << TColorList{{0, 255}, {999, 1}};
    // With few rows the steps are coarse: the last row has 255 - 255 * 4 / 5 = 51.
    QTest::newRow("vertical, height 5: one band per row")
        << fsVert << QSize(20, 5) << 5 << 1 << 4 << TColorList{{0, 255}, {4, 51}};
}

// Renders a form with a painter and reads the bands back from the pixels: their
// number, thickness and colours, and that each band spans the whole form.
void BackGroundTest::gradient() {
    QFETCH(TdxfFillStyle, style);
    QFETCH(QSize, size);
    QFETCH(int, bands);
    QFETCH(int, thickness);
    QFETCH(int, lastBandStart);
    QFETCH(TColorList, blues);

    TTestForm form;
    form.resize(size);
    // The form owns the painter and deletes it along with itself, so the tests create it with new
    // and mostly never delete it.
    auto* painter = new TdxfBackGround(&form);
    painter->BkColor().SetFillStyle(style);
    const QImage image = Render(form);

    const bool vertical = style == fsVert;
    const int extent = vertical ? size.height() : size.width();
    const int across = vertical ? size.width() : size.height();
    // Turns a position along the gradient and one across it into x and y, so the same checks serve
    // both fill styles.
    const auto pixel = [&](int along, int other) {
        return vertical ? image.pixel(other, along) : image.pixel(along, other);
    };

    // A band start is a row or column whose colour differs from the one before. This works because
    // neighbouring bands differ in blue by at least 1: even with 240 bands the step is 255 / 240 =
    // 1.06. Equal neighbours would merge and the count would come out too low.
    QList<int> starts;
    for (int p = 0; p < extent; ++p) {
        const QRgb here = pixel(p, 0);
        QCOMPARE(qRed(here), 0);
        QCOMPARE(qGreen(here), 0);
        for (int q = 1; q < across; ++q)
            QCOMPARE(pixel(p, q), here);
        if (p == 0 || here != pixel(p - 1, 0)) starts.append(p);
    }
    QCOMPARE(starts.size(), bands);
    QCOMPARE(starts.last(), lastBandStart);
    // Compares distances between starts, which leaves out the last band. That one may be thinner,
    // as with the 6 pixels from 994 to 999.
    for (int i = 0; i + 1 < starts.size(); ++i)
        QCOMPARE(starts[i + 1] - starts[i], thickness);
    for (const auto& [position, blue] : blues)
        QCOMPARE(qBlue(pixel(position, 0)), blue);
}

void BackGroundTest::zeroHeightDrawsNothingButFormStillPaints() {
    // Turns any warning into a failure, so an attempt to paint on something empty cannot pass with
    // just a message in the log.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    TTestForm form;
    form.resize(357, 0);
    QCOMPARE(form.height(), 0);
    auto* painter = new TdxfBackGround(&form);

    // The canvas is taller than the form on purpose: whatever the painter drew for a height of 0
    // would be seen on it.
    QImage canvas(357, 10, QImage::Format_RGB32);
    canvas.fill(Qt::magenta);
    {
        // The block ends the QPainter before the pixels are read.
        QPainter onCanvas(&canvas);
        painter->DoPaint(onCanvas);
    }
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            QCOMPARE(canvas.pixel(x, y), QColor(Qt::magenta).rgb());

    // Qt sends no paint event to an empty form on its own; a sent one still
    // reaches the form's own painting.
    QPaintEvent event(QRect(0, 0, 357, 0));
    // sendEvent delivers the event before it returns, so the count can be checked right away. The
    // event stays on the stack, as sendEvent does not take ownership.
    QCoreApplication::sendEvent(&form, &event);
    QCOMPARE(form.Paints, 1);
}

void BackGroundTest::formPaintsOverTheBackground() {
    TTestForm form;
    form.DrawMarker = true;
    form.resize(100, 100);
    new TdxfBackGround(&form);
    const QImage image = Render(form);
    QCOMPARE(image.pixel(0, 0), TTestForm::Marker);
    QCOMPARE(image.pixel(1, 1), TTestForm::Marker);
    // The first row below the 2 by 2 marker. At height 100 a band is one row thick, so row 2 is
    // band 2 with blue 255 - 5.1, stored as 249. The single paint counted below shows that the
    // background costs no second paint of the form.
    QCOMPARE(image.pixel(0, 2), ToQColor(BandColor(clBlue, clBlack, 2, 100)).rgb());
    QCOMPARE(form.Paints, 1);
}

void BackGroundTest::pictureIsTiledFromTheCorner() {
    TTestForm form;
    form.resize(357, 240);
    auto* painter = new TdxfBackGround(&form);
    const QImage picture = PositionCodedPicture(193, 193);
    painter->SetBkPicture(picture);
    const QImage image = Render(form);
    // Four copies, at (0, 0), (193, 0), (0, 193) and (193, 193), cut at the edges.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 357; ++x)
            QCOMPARE(image.pixel(x, y), picture.pixel(x % 193, y % 193));
}

void BackGroundTest::zeroSizedPictureCountsAsNone() {
    // Qt cannot hold a picture without pixels: a zero-sized one is the null image,
    // so the gradient shows.
    TTestForm form;
    form.resize(40, 40);
    auto* painter = new TdxfBackGround(&form);
    painter->SetBkPicture(QImage(0, 193, QImage::Format_RGB32));
    QVERIFY(painter->BkPicture().isNull());
    QCOMPARE(Render(form).pixel(5, 0), ToQColor(clBlue).rgb());
}

void BackGroundTest::animationShowsTheNextImageEachTick() {
    TTestForm form;
    form.resize(20, 20);
    auto* painter = new TdxfBackGround(&form);
    painter->SetBkPicture(SolidImage(5, 5, Qt::gray)); // animation comes first
    // The list is declared after the form and so destroyed before it. Such tests rely on the
    // painter letting go of a list that dies first.
    TdxfImageList frames(8, 8);
    const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (const QColor& color : colors)
        frames.Add(SolidImage(8, 8, color));
    painter->BkAnimate().SetImageList(&frames);
    // Handing over the list also gives it the form's colour as background colour.
    QCOMPARE(frames.BkColor().rgb(), FormColor(form));

    const int shown[] = {0, 1, 2, 3, 0, 1};
    for (int step = 0; step < 6; ++step) {
        // Ticks are made by hand, so the number of steps is exact: nothing in this loop runs the
        // event loop, and the painter's own timer cannot add one. After image 3 the index wraps to
        // 0.
        if (step > 0) painter->AnimateTimer();
        const QImage image = Render(form);
        const QRgb expected = colors[shown[step]].rgb();
        // The frame is tiled: the corner tile and a cut-off tile show the same image.
        QCOMPARE(image.pixel(0, 0), expected);
        // With tiles of 8 pixels, (17, 19) lies in the third column and row, which the 20 pixel
        // form cuts off after 4 pixels.
        QCOMPARE(image.pixel(17, 19), expected);
    }
}

void BackGroundTest::animationTimerTicksOnItsOwn() {
    TTestForm form;
    auto* painter = new TdxfBackGround(&form);
    TdxfImageList frames(4, 4);
    frames.Add(SolidImage(4, 4, Qt::red));
    frames.Add(SolidImage(4, 4, Qt::green));
    // Speed 1000 means a tick each millisecond instead of the default 301. The form is never
    // shown, so the ticking does not depend on visibility, but it needs the event loop that
    // QTRY_COMPARE runs.
    painter->BkAnimate().SetSpeed(1000);
    painter->BkAnimate().SetImageList(&frames);
    QVERIFY(painter->BkAnimate().FrameTimer().isActive());
    QTRY_COMPARE(painter->BkAnimate().FrameIndex(), 1);
}

void BackGroundTest::withoutImagesATickDoesNothing() {
    TTestForm form;
    auto* painter = new TdxfBackGround(&form);
    TdxfImageList empty(8, 8);
    // The cast gives both entries the same pointer type, without which the braced list has no type
    // to deduce. Null and empty lists behave alike: there is no next image, so the index stays 0.
    for (TdxfImageList* list : {static_cast<TdxfImageList*>(nullptr), &empty}) {
        painter->BkAnimate().SetImageList(list);
        painter->AnimateTimer();
        QCOMPARE(painter->BkAnimate().FrameIndex(), 0);
    }
}

void BackGroundTest::zeroSizedFramesPaintNothing() {
    TTestForm form;
    form.resize(30, 30);
    auto* painter = new TdxfBackGround(&form);
    TdxfImageList frames(0, 0);
    frames.Add(SolidImage(4, 4, Qt::red));
    frames.Add(SolidImage(4, 4, Qt::green));
    painter->BkAnimate().SetImageList(&frames);
    const QImage image = Render(form);
    // A list that holds images takes the place of the gradient even when its frames have no area,
    // so the bare form colour shows. Tiling in steps of 0 would never reach the edge, hence the
    // paint must notice the size. The index still moves on.
    for (const QPoint& at : {QPoint(0, 0), QPoint(15, 15), QPoint(29, 29)})
        QCOMPARE(image.pixel(at), FormColor(form));
    painter->AnimateTimer();
    QCOMPARE(painter->BkAnimate().FrameIndex(), 1);
}

void BackGroundTest::shrunkListIsBroughtBackIntoRange() {
    TTestForm form;
    form.resize(10, 10);
    auto* painter = new TdxfBackGround(&form);
    TdxfImageList frames(5, 5);
    for (const QColor color : {Qt::red, Qt::green, Qt::blue, Qt::yellow})
        frames.Add(SolidImage(5, 5, color));
    painter->BkAnimate().SetImageList(&frames);
    for (int i = 0; i < 3; ++i)
        painter->AnimateTimer();
    QCOMPARE(painter->BkAnimate().FrameIndex(), 3);

    // The higher index goes first, because deleting image 2 would move image 3 down to its place.
    frames.Delete(3);
    frames.Delete(2);
    // No image 3 any more: the paint shows nothing of the list and ends.
    QCOMPARE(Render(form).pixel(2, 2), FormColor(form));
    painter->AnimateTimer();
    QCOMPARE(painter->BkAnimate().FrameIndex(), 0);
    QCOMPARE(Render(form).pixel(2, 2), QColor(Qt::red).rgb());
}

void BackGroundTest::listThatGoesAwayIsForgotten() {
    TTestForm form;
    form.resize(10, 10);
    auto* painter = new TdxfBackGround(&form);
    auto frames = std::make_unique<TdxfImageList>(5, 5);
    frames->Add(SolidImage(5, 5, Qt::red));
    painter->BkAnimate().SetImageList(frames.get());
    QCOMPARE(Render(form).pixel(0, 0), QColor(Qt::red).rgb());

    // The list is destroyed while the painter still uses it. Afterwards ImageList() must be null
    // and the gradient returns, as if no list had been set.
    frames.reset();
    QCOMPARE(painter->BkAnimate().ImageList(), nullptr);
    painter->AnimateTimer(); // must not touch the destroyed list
    QCOMPARE(Render(form).pixel(3, 0), ToQColor(clBlue).rgb());

    painter->SetBkPicture(SolidImage(3, 3, Qt::green));
    // Column 3 is the start of the second tile of the 3 pixel picture. With the list forgotten,
    // the picture is next in line before the gradient.
    QCOMPARE(Render(form).pixel(3, 0), QColor(Qt::green).rgb());
}

void BackGroundTest::speed_data() {
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("interval");

    // The interval in milliseconds is 1001 - speed: 700 gives 301, 1 gives 1000 and 1000 gives 1.
    // Speeds outside 1 to 1000 are moved to the nearer end first, so the interval stays at 1 or
    // more.
    QTest::newRow("default") << TdxfBkAnimate::DefaultSpeed << 700 << 301;
    QTest::newRow("slowest") << 1 << 1 << 1000;
    QTest::newRow("fastest") << 1000 << 1000 << 1;
    QTest::newRow("zero becomes 1") << 0 << 1 << 1000;
    QTest::newRow("negative becomes 1") << -40 << 1 << 1000;
    QTest::newRow("5000 becomes 1000") << 5000 << 1000 << 1;
}

void BackGroundTest::speed() {
    QFETCH(int, speed);
    QFETCH(int, stored);
    QFETCH(int, interval);
    TTestForm form;
    auto* painter = new TdxfBackGround(&form);
    // A new painter has the interval of the default speed before anybody calls SetSpeed.
    QCOMPARE(painter->BkAnimate().FrameTimer().interval(), 301);
    painter->BkAnimate().SetSpeed(speed);
    QCOMPARE(painter->BkAnimate().Speed(), stored);
    QCOMPARE(painter->BkAnimate().FrameTimer().interval(), interval);
}

void BackGroundTest::colorSetters_data() {
    QTest::addColumn<int>("setting"); // 0 begin, 1 end, 2 fill style
    QTest::addColumn<bool>("changes");

    QTest::newRow("BeginColor, same value") << 0 << false;
    QTest::newRow("EndColor, same value") << 1 << false;
    QTest::newRow("FillStyle, same value") << 2 << false;
    QTest::newRow("BeginColor, new value") << 0 << true;
    QTest::newRow("EndColor, new value") << 1 << true;
    QTest::newRow("FillStyle, new value") << 2 << true;
}

// A changed setting repaints the form in gradient mode; an equal one does not.
void BackGroundTest::colorSetters() {
    QFETCH(int, setting);
    QFETCH(bool, changes);
    TTestForm form;
    form.resize(64, 64);
    auto* painter = new TdxfBackGround(&form);
    ShowAndSettle(form);
    // The checks inside ShowAndSettle leave only that helper when they fail, so the test has to
    // stop here itself.
    if (QTest::currentTestFailed()) return;
    const int paints = form.Paints;

    TdxfBkColor& colors = painter->BkColor();
    switch (setting) {
    case 0:
        // The equal values are the defaults of a new painter: blue, black and vertical. If a
        // default changes, the rows for an equal value must change with it.
        colors.SetBeginColor(changes ? clNavy : clBlue);
        break;
    case 1:
        colors.SetEndColor(changes ? clNavy : clBlack);
        break;
    default:
        colors.SetFillStyle(changes ? fsHorz : fsVert);
        break;
    }
    if (changes) {
        // The repaint comes through the event loop, so it is waited for. In the other case a fixed
        // wait gives an unwanted repaint time to show up before the counts are compared.
        QTRY_VERIFY(form.Paints > paints);
    } else {
        QTest::qWait(50);
        QCOMPARE(form.Paints, paints);
    }
}

void BackGroundTest::secondPainterIsRefused() {
    TTestForm form;
    form.resize(20, 20);
    auto* first = new TdxfBackGround(&form);
    // Begin and end are the same green, so the form is one flat colour that no default painter
    // gives. It proves later that the first painter still works after the refusal.
    first->BkColor().SetBeginColor(RGBColor(0, 255, 0));
    first->BkColor().SetEndColor(RGBColor(0, 255, 0));
    try {
        // The constructor throws, so new frees the memory and no pointer is left to delete.
        // Destroying the QObject base also takes the half-made painter off the form's list of
        // children, which is why one child remains.
        new TdxfBackGround(&form);
        QFAIL("a second painter was accepted");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromUtf8(error.what()),
                 QStringLiteral("Form should have only a single TdxfBackGround"));
    }
    QCOMPARE(form.findChildren<TdxfBackGround*>().size(), 1);
    QCOMPARE(Render(form).pixel(10, 10), qRgb(0, 255, 0));

    // The form still carries exactly one registration: removing the first
    // painter leaves none.
    delete first;
    // The registry counts repeated entries, so an entry left by the refused painter would keep
    // HasForm true here.
    QVERIFY(!BkCount.HasForm(&form));
    QCOMPARE(Render(form).pixel(10, 10), FormColor(form));
}

void BackGroundTest::ownerMustBeAForm_data() {
    QTest::addColumn<int>("kind"); // 0 child widget, 1 plain object, 2 no owner
    QTest::newRow("a control on a form") << 0;
    QTest::newRow("an object that is no widget") << 1;
    QTest::newRow("no owner") << 2;
}

void BackGroundTest::ownerMustBeAForm() {
    QFETCH(int, kind);
    TTestForm form;
    auto* control = new QWidget(&form);
    QObject object;
    // The casts bring the three kinds to one pointer type. The control belongs to the form, while
    // the plain object lives on the stack.
    QObject* owner = kind == 0 ? static_cast<QObject*>(control) : kind == 1 ? &object : nullptr;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, new TdxfBackGround(owner));
    // findChildren searches the whole tree, so this also finds a painter left under the control. A
    // refused owner must keep neither a child nor an entry in the registry.
    QVERIFY(form.findChildren<TdxfBackGround*>().isEmpty());
    QVERIFY(object.findChildren<TdxfBackGround*>().isEmpty());
    QVERIFY(!BkCount.HasForm(control));
    // The form itself is still free to take a painter.
    new TdxfBackGround(&form);
    QVERIFY(BkCount.HasForm(&form));
}

void BackGroundTest::removingThePainterGivesTheEventsBack() {
    TTestForm form;
    form.DrawMarker = true;
    form.resize(20, 20);
    auto* painter = new TdxfBackGround(&form);
    QCOMPARE(Render(form).pixel(10, 10), ToQColor(BandColor(clBlue, clBlack, 10, 20)).rgb());
    delete painter;
    QVERIFY(!BkCount.HasForm(&form));
    const QImage image = Render(form);
    // Without the painter the plain window colour is back, and the marker shows that the form
    // still gets its own paint events.
    QCOMPARE(image.pixel(10, 10), FormColor(form));
    QCOMPARE(image.pixel(0, 0), TTestForm::Marker);
    // The form can take a new painter afterwards.
    new TdxfBackGround(&form);
    // The new painter starts from the default colours: row 10 of 20 is halfway, with blue 127.
    QCOMPARE(Render(form).pixel(10, 10), ToQColor(BandColor(clBlue, clBlack, 10, 20)).rgb());
}

void BackGroundTest::painterGoesWithItsForm() {
    auto form = std::make_unique<TTestForm>();
    // The registry compares addresses only; keep the form's as a number so
    // that asking about it after the form is gone reads no freed memory.
    volatile std::uintptr_t address = reinterpret_cast<std::uintptr_t>(form.get());
    const auto formAt = [&address] { return reinterpret_cast<const QWidget*>(address); };
    QPointer<TdxfBackGround> painter = new TdxfBackGround(form.get());
    QVERIFY(BkCount.HasForm(formAt()));
    form.reset();
    // QPointer turns null when its object is destroyed, so this shows that the form deleted the
    // painter. The painter in turn has to take its entry out of the registry, or a later form at
    // the same address would seem taken.
    QVERIFY(painter.isNull());
    QVERIFY(!BkCount.HasForm(formAt()));
}

void BackGroundTest::registryCountsEveryEntry() {
    // A registry of its own, apart from the shared BkCount. The entries for a go 1, 2, 1, 0, and
    // the extra removal must not touch the entry for b.
    TdxfBkCount registry;
    QWidget a;
    QWidget b;
    registry.AddForm(&a);
    registry.AddForm(&a);
    registry.AddForm(&b);
    registry.RemoveForm(&a);
    QVERIFY(registry.HasForm(&a));
    registry.RemoveForm(&a);
    QVERIFY(!registry.HasForm(&a));
    registry.RemoveForm(&a); // nothing to remove: nothing happens
    QVERIFY(registry.HasForm(&b));
}

QTEST_MAIN(BackGroundTest)
#include "BackGroundTest.moc"
