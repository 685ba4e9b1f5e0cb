// The About window: its components, what closes it, what its links open, and a
// picture of it for review (build/screenshots/about.png).
#include "about/About.h"
#include "about/BackGround.h"
#include "about/RaisedLabel.h"
#include "about/UrlLabel.h"

#include <QDir>
#include <QFontInfo>
#include <QPointer>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

// Build settings of the tests, different from the defaults, so that a text
// taken from the wrong place shows.
TAboutSettings TestSettings() {
    return {QStringLiteral("maker@example.net"), QStringLiteral("Copyright © Test Maker"),
            QStringLiteral("https://app.example.net/"),
            QStringLiteral("https://mirolta.example.net/")};
}

// Services that record what the window asks for instead of asking the desktop.
struct TRecorder {
    QList<QUrl> Opened;
    QStringList Warnings;
    bool OpenSucceeds = true;

    // The functions keep a pointer to this recorder, so it must outlive the window that holds them
    // and must not be copied or moved meanwhile. That is why the tests declare the recorder before
    // the window.
    TAboutServices Services() {
        TAboutServices services;
        // OpenSucceeds is read at the time of the click, not when the services are made.
        services.OpenLink = [this](const QUrl& url) {
            Opened.append(url);
            return OpenSucceeds;
        };
        services.ShowWarning = [this](QWidget*, const QString& text) { Warnings.append(text); };
        // QFAIL records the failure and returns from the lambda only; the test that caused the
        // call goes on.
        services.ShowModal = [](QDialog&) { QFAIL("nothing should be shown modally here"); };
        return services;
    }
};

// An About window shown (not modally) the way ShowAboutWindow prepares it.
std::unique_ptr<TfmAbout> ShowWindow(TRecorder& recorder) {
    // The title bar goes before the window is shown, because changing the window flags of a
    // visible widget hides it. Returns null when the window does not appear in time, so each
    // caller checks the pointer before using it.
    auto window = std::make_unique<TfmAbout>(TestSettings(), recorder.Services());
    window->HideTitleBar();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    return window;
}

// Looks among the direct children only and gives null when none has the name. Callers that cast
// the result get null for a wrong type as well, so one check covers both.
QWidget* Component(const TfmAbout& window, const QString& name) {
    return window.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

// Draws the window with its children into memory, which works for a window that was never shown.
// The format has no alpha, so pixels from two such images compare by colour alone.
QImage Render(QWidget& window) {
    QImage image(window.size(), QImage::Format_RGB32);
    window.render(&image);
    return image;
}

// From the bottom to the top: a later sibling is drawn over an earlier one and is hit first by the
// mouse.
const QStringList StackingOrder = {
    QStringLiteral("imLogo"),    QStringLiteral("AuthorEMail"),   QStringLiteral("bvBottom"),
    QStringLiteral("bvTop"),     QStringLiteral("laProductName"), QStringLiteral("laCopyright"),
    QStringLiteral("laVersion"), QStringLiteral("laTM"),          QStringLiteral("imLogoTitle"),
    QStringLiteral("laBasedOn"), QStringLiteral("MiroltaUrl"),    QStringLiteral("AppURL"),
};

const QColor Blue(0, 0, 255);
const QColor Navy(0, 0, 128);
const QColor Black(0, 0, 0);

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is
// not a test itself: it makes the rows for the slot of the same name, which then runs once for
// each row.
class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void labels_data();
    void labels();
    void picturesAndBevels_data();
    void picturesAndBevels();
    void componentsAreStackedInOrder();
    void windowHasNoTitleBarAndKeepsItsSize();
    void windowIsCentredOnTheScreen();
    void backgroundIsThePaperPicture();
    void metricCompatibleFontsAreInstalled();
    void markCoversNoLetter();
    void longTextsWidenTheirLabelInsideTheWindow();
    void anyKeyCloses_data();
    void anyKeyCloses();
    void clicks_data();
    void clicks();
    void links_data();
    void links();
    void linkThatCannotBeOpenedIsReported();
    void addressesTheBuildLeavesUnsetAreNotShownAsLinks();
    void labelsAndPicturesAreTransparent();
    void raisedTextIsDrawn();
    void eachOpeningMakesItsOwnWindow();
    void defaultServicesShowModally();
    void screenshot();
};

// The box is the place the layout gives the label before any widening for long text. The family is
// the one the label asks for, which need not be the font the system finds, and the height is a
// pixel size.
void AboutTest::labels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("light");
    QTest::addColumn<Qt::Alignment>("alignment");

    // Typed as Qt::Alignment, not as the bare flag, because the value streamed into a row must
    // have exactly the type of its column. The single flags in the rows below are wrapped for the
    // same reason.
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    QTest::newRow("AuthorEMail") << "AuthorEMail" << QRect(182, 219, 71, 16) << "maker@example.net"
                                 << "Arial" << 13 << false << Blue << true << topLeft;
    QTest::newRow("laProductName")
        << "laProductName" << QRect(94, 20, 242, 84) << "Tarvo    ID3 Tag Editor"
        << "Times New Roman" << 37 << true << Navy << false << Qt::Alignment(Qt::AlignCenter);
    QTest::newRow("laCopyright") << "laCopyright" << QRect(115, 201, 200, 16)
                                 << "Copyright © Test Maker"
                                 << "MS Sans Serif" << 13 << false << Black << true << topLeft;
    QTest::newRow("laVersion") << "laVersion" << QRect(162, 138, 107, 24) << "Version 1.0"
                               << "Arial" << 21 << false << Black << true << topLeft;
    QTest::newRow("laTM") << "laTM" << QRect(168, 20, 26, 19) << "TM"
                          << "Times New Roman" << 16 << true << Navy << true
                          << Qt::Alignment(Qt::AlignHCenter | Qt::AlignTop);
    QTest::newRow("laBasedOn") << "laBasedOn" << QRect(155, 167, 58, 16) << "Based on"
                               << "MS Sans Serif" << 13 << false << Black << true << topLeft;
    QTest::newRow("MiroltaUrl") << "MiroltaUrl" << QRect(217, 167, 61, 16) << "Mirolta"
                                << "Arial" << 13 << false << Blue << true << topLeft;
    QTest::newRow("AppURL") << "AppURL" << QRect(106, 118, 228, 16) << "https://app.example.net/"
                            << "Arial" << 13 << false << Blue << true << topLeft;
}

void AboutTest::labels() {
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(int, height);
    QFETCH(bool, bold);
    QFETCH(QColor, color);
    QFETCH(bool, light);
    QFETCH(Qt::Alignment, alignment);

    TfmAbout window(TestSettings());
    // Null both for a missing component and for one of another class. The link labels pass too, as
    // they are raised labels with an address.
    auto* label = qobject_cast<TRaisedLabel*>(Component(window, name));
    QVERIFY2(label, qPrintable(name));
    QCOMPARE(label->text(), text);
    QCOMPARE(label->font().family(), family);
    QCOMPARE(label->font().pixelSize(), height);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->FontColor(), color);
    QCOMPARE(label->TextStyle(), tsRaised);
    QCOMPARE(label->LightTextStyle(), light);
    QCOMPARE(label->alignment(), alignment);
    // The product name is the one label that may break into lines; it must therefore keep its box
    // however long the text is.
    QCOMPARE(label->wordWrap(), name == QLatin1String("laProductName"));
    QVERIFY(!label->autoFillBackground());

    // The box of the layout, unless the text needs more room on its line: then
    // the label widens over the same line, keeping the box inside it.
    const QRect actual = label->geometry();
    // Three cases: the mark, whose left edge moves with the product name; a label that wraps or
    // fits, which stays exactly in its box; and one with a longer text, which grows sideways.
    if (name == QLatin1String("laTM")) {
        // Its left edge follows the product word; see markCoversNoLetter.
        QCOMPARE(actual.size(), box.size());
        QCOMPARE(actual.top(), box.top());
    } else if (label->wordWrap() || label->TextWidth() <= box.width()) {
        QCOMPARE(actual, box);
    } else {
        // For AppURL the box covers x 106 to 333. If its text took 240 pixels, the label would
        // have to be 240 wide, begin at 106 or further left, end at 333 or further right, and keep
        // its top and height.
        QCOMPARE(actual.top(), box.top());
        QCOMPARE(actual.height(), box.height());
        QVERIFY2(actual.left() <= box.left() && actual.right() >= box.right(),
                 qPrintable(QStringLiteral("%1 moved away from its box").arg(name)));
        QCOMPARE(actual.width(), label->TextWidth());
    }
}

void AboutTest::picturesAndBevels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    QTest::newRow("imLogo") << "imLogo" << QRect(19, 20, 32, 32);
    QTest::newRow("imLogoTitle") << "imLogoTitle" << QRect(20, 44, 29, 15);
    QTest::newRow("bvBottom") << "bvBottom" << QRect(93, 115, 248, 3);
    QTest::newRow("bvTop") << "bvTop" << QRect(93, 186, 248, 3);
}

void AboutTest::picturesAndBevels() {
    QFETCH(QString, name);
    QFETCH(QRect, box);
    TfmAbout window(TestSettings());
    QWidget* component = Component(window, name);
    QVERIFY2(component, qPrintable(name));
    QCOMPARE(component->geometry(), box);
    // The bevel rows have no picture to look at and pass with the geometry alone. For the
    // pictures, the pixmap must be as large as its box, so that nothing is scaled or cut, and
    // needs an alpha channel to let the paper through.
    if (auto* picture = qobject_cast<QLabel*>(component)) {
        QCOMPARE(picture->pixmap().size(), box.size());
        QVERIFY(picture->pixmap().hasAlphaChannel());
    }
}

void AboutTest::componentsAreStackedInOrder() {
    TfmAbout window(TestSettings());
    QStringList order;
    // The children list holds siblings in stacking order, the lowest first, and raising or
    // lowering a widget moves it in the list. Children that are not widgets are left out, as they
    // take no part in the stacking.
    for (QObject* child : window.children())
        if (child->isWidgetType()) {
            order.append(child->objectName());
            // Keys go to the window itself: no component takes the focus.
            QCOMPARE(static_cast<QWidget*>(child)->focusPolicy(), Qt::NoFocus);
        }
    QCOMPARE(order, StackingOrder);
    // The pieces that overlap: the "TM" over the product name, the title over the logo.
    const QPoint mark = Component(window, QStringLiteral("laTM"))->geometry().center();
    QCOMPARE(window.childAt(mark)->objectName(), QStringLiteral("laTM"));
    // The point lies in both pictures: the logo covers x 19 to 50 and y 20 to 51, the title x 20
    // to 48 and y 44 to 58. Only the stacking decides which one is found.
    QCOMPARE(window.childAt(34, 48)->objectName(), QStringLiteral("imLogoTitle"));
}

void AboutTest::windowHasNoTitleBarAndKeepsItsSize() {
    TfmAbout window(TestSettings());
    QCOMPARE(window.objectName(), QStringLiteral("fmAbout"));
    QCOMPARE(window.windowTitle(), QStringLiteral("About Tarvo ID3 Tag Editor"));
    QCOMPARE(window.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(window.font().pixelSize(), 11);
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowCloseButtonHint));

    // The flags are saved after the first call and compared after the second, so calling
    // HideTitleBar twice has to be harmless. Both calls come before the window is shown.
    window.HideTitleBar();
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    const Qt::WindowFlags frameless = window.windowFlags();
    window.HideTitleBar(); // no frame left: nothing changes
    QCOMPARE(window.windowFlags(), frameless);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(357, 240));
    // Without a frame the outer and inner rectangles are the same. An equal minimum and maximum
    // size is what stops the user from resizing the window.
    QCOMPARE(window.frameGeometry(), window.geometry());
    QCOMPARE(window.minimumSize(), window.maximumSize());
}

void AboutTest::windowIsCentredOnTheScreen() {
    TRecorder recorder;
    const auto window = ShowWindow(recorder);
    QVERIFY(window);
    const QPoint centre = window->screen()->geometry().center();
    // The distance is the sum of the horizontal and the vertical difference. Two pixels leave room
    // for rounding by one in each direction, since an odd width such as 357 cannot be halved
    // exactly.
    QVERIFY2((window->geometry().center() - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("window at %1,%2")
                            .arg(window->geometry().center().x())
                            .arg(window->geometry().center().y())));
}

void AboutTest::backgroundIsThePaperPicture() {
    TfmAbout window(TestSettings());
    TdxfBackGround* painter = window.BackGround();
    QVERIFY(painter);
    // Colours and animation speed are checked as settings only; what the window really shows is
    // the tiled picture, compared pixel by pixel further down.
    QCOMPARE(painter->HostForm(), &window);
    QCOMPARE(painter->BkColor().BeginColor(), clBlue);
    QCOMPARE(painter->BkColor().EndColor(), clBlack);
    QCOMPARE(painter->BkColor().FillStyle(), fsVert);
    QCOMPARE(painter->BkAnimate().Speed(), 700);
    QCOMPARE(painter->BkAnimate().ImageList(), nullptr);
    QCOMPARE(painter->BkPicture().size(), QSize(193, 193));
    QVERIFY(painter->BkPicture().colorCount() <= 256);

    // Two by two tiles of paper fill the window.
    const QImage image = Render(window);
    // Brought to the format of the rendered window, so that equal colours give equal pixel values.
    const QImage paper = painter->BkPicture().convertToFormat(QImage::Format_RGB32);
    // One point in each of the four tiles, away from the components. The remainder leads back into
    // the first tile: (195, 3) is compared with paper pixel (2, 3), and (350, 236) with (157, 43).
    for (const QPoint& at : {QPoint(2, 2), QPoint(195, 3), QPoint(4, 230), QPoint(350, 236)})
        QCOMPARE(image.pixel(at), paper.pixel(at.x() % 193, at.y() % 193));
}

// QFontInfo tells which font is really used, while the family checked in labels() is only the one
// asked for and would match even with the font missing. A substitute with other letter widths
// would upset the measured positions.
void AboutTest::metricCompatibleFontsAreInstalled() {
    TfmAbout window(TestSettings());
    const auto resolved = [&](const char* name) {
        return QFontInfo(Component(window, QString::fromLatin1(name))->font()).family();
    };
    const QString serif = resolved("laProductName");
    const QString sans = resolved("laVersion");
    QVERIFY2(serif == QLatin1String("Times New Roman") ||
                 serif == QLatin1String("Liberation Serif"),
             qPrintable(serif + QStringLiteral(": is fonts-liberation2 installed?")));
    QVERIFY2(sans == QLatin1String("Arial") || sans == QLatin1String("Liberation Sans"),
             qPrintable(sans + QStringLiteral(": is fonts-liberation2 installed?")));
}

// The "TM" sits in the gap after the product word, over no letter of the
// product name, next to the word and on its line.
void AboutTest::markCoversNoLetter() {
    TfmAbout window(TestSettings());
    QWidget* mark = Component(window, QStringLiteral("laTM"));
    const QRect box = mark->geometry();
    // The mark is hidden so that the picture shows what lies beneath it. Its box is read first,
    // and the same rectangle is then searched for letters.
    mark->hide();
    const QImage image = Render(window);
    const auto isLetter = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        // Pure navy has blue 128 and red 0 and passes easily. The margin of 60 keeps paper, where
        // the two are closer together, from counting as a letter.
        return qBlue(pixel) > qRed(pixel) + 60; // navy, or its blend with the paper
    };
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            QVERIFY2(!isLetter(x, y), qPrintable(QStringLiteral("letter at %1,%2").arg(x).arg(y)));
    // The search above would also pass with the mark far from any text. So the 8 columns to its
    // left must hold some letter, over the mark's 19 rows and 20 more below, because the small
    // mark sits at the top of the taller word.
    int letters = 0;
    for (int y = box.top(); y <= box.bottom() + 20; ++y)
        for (int x = box.left() - 8; x < box.left(); ++x)
            letters += isLetter(x, y) ? 1 : 0;
    QVERIFY2(letters > 0, "the mark is not next to the product word");
}

void AboutTest::longTextsWidenTheirLabelInsideTheWindow() {
    TAboutSettings settings = TestSettings();
    settings.AuthorEMail = QStringLiteral("someone.with.a.rather.long.name@mail.example.net");
    settings.Copyright =
        QStringLiteral("Copyright © 2001-2024 Someone With A Long Name And Partners Ltd.");
    TfmAbout window(settings);
    for (const char* name : {"AuthorEMail", "laCopyright"}) {
        auto* label = qobject_cast<TRaisedLabel*>(Component(window, QString::fromLatin1(name)));
        const QRect box = label->geometry();
        // More than the wider of the two layout boxes, which are 71 and 200 pixels, so both labels
        // must have grown.
        QVERIFY2(box.width() > 200, name);
        QVERIFY2(QRect(0, 0, 357, 240).contains(box), name);
        // Either the whole text fits, or the label already spans the full 357 pixels of the window
        // and can grow no more.
        QVERIFY2(box.width() == 357 || box.width() >= label->TextWidth(), name);
    }
}

void AboutTest::anyKeyCloses_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter)
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers();
    QTest::newRow("an arrow") << int(Qt::Key_Left) << Qt::KeyboardModifiers();
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
    QTest::newRow("Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers();
    QTest::newRow("F1") << int(Qt::Key_F1) << Qt::KeyboardModifiers();
    // A modifier pressed alone is a key press like the others and carries its own modifier flag.
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::ControlModifier);
    // The event goes straight to the window, so no window manager takes the combination first and
    // the window has to close by its own key handling.
    QTest::newRow("Alt+F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::AltModifier);
}

void AboutTest::anyKeyCloses() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    TRecorder recorder;
    const auto window = ShowWindow(recorder);
    QVERIFY(window);
    // Only the press is sent: the window must be gone without waiting for the release. Sending it
    // to the window handle lets Qt pass the key on as it would a real one.
    QTest::keyPress(window->windowHandle(), Qt::Key(key), modifiers);
    QVERIFY(!window->isVisible());
    // QDialog by itself answers Escape with Rejected, so this holds only if the window handles the
    // key before that.
    QCOMPARE(window->result(), int(QDialog::Accepted));
    QVERIFY(recorder.Opened.isEmpty());
}

void AboutTest::clicks_data() {
    QTest::addColumn<QString>("name"); // empty: the bare window surface
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("closes");

    // The title picture and the two bevels are the places where a click leaves the window open; on
    // the others any of the three buttons closes it.
    const struct {
        const char* name;
        bool closes;
    } places[] = {
        {"", true},          {"imLogo", true},      {"laProductName", true}, {"laTM", true},
        {"laVersion", true}, {"laCopyright", true}, {"laBasedOn", true},     {"imLogoTitle", false},
        {"bvBottom", false}, {"bvTop", false},
    };
    const struct {
        const char* name;
        Qt::MouseButton button;
    } buttons[] = {
        {"left", Qt::LeftButton}, {"right", Qt::RightButton}, {"middle", Qt::MiddleButton}};
    // Ten places with three buttons make 30 rows. The empty name stands for the surface and is
    // replaced in the row's title only.
    for (const auto& place : places)
        for (const auto& button : buttons)
            QTest::addRow("%s, %s button", *place.name ? place.name : "window surface", button.name)
                << QString::fromLatin1(place.name) << int(button.button) << place.closes;
    // Six more rows: on a link the right and the middle button neither open nor close anything.
    // The left button is left to links().
    for (const char* link : {"AuthorEMail", "MiroltaUrl", "AppURL"})
        for (const auto& button : {buttons[1], buttons[2]})
            QTest::addRow("%s, %s button", link, button.name)
                << QString::fromLatin1(link) << int(button.button) << false;
}

// Clicks go to the window at a point, as the mouse would, so what is hit is
// decided by the window's own stacking of components.
void AboutTest::clicks() {
    QFETCH(QString, name);
    QFETCH(int, button);
    QFETCH(bool, closes);
    TRecorder recorder;
    const auto window = ShowWindow(recorder);
    QVERIFY(window);
    QPoint at(5, 5);
    if (!name.isEmpty()) {
        QWidget* target = Component(*window, name);
        QVERIFY(target);
        // The centre is free for most components. For the product name it is about (214, 61), well
        // below the "TM", whose rows end at 38.
        at = target->geometry().center();
        // Click where nothing else lies on top of the component.
        if (name == QLatin1String("imLogo")) at = QPoint(30, 30);
        // Makes sure the point reaches the component meant. Otherwise a change in the layout could
        // let the row pass on a neighbour that behaves the same.
        QCOMPARE(window->childAt(at), target);
    } else {
        QCOMPARE(window->childAt(at), nullptr);
    }
    QTest::mouseClick(window->windowHandle(), Qt::MouseButton(button), {}, at);
    QCOMPARE(!window->isVisible(), closes);
    // A dialog that was not closed also reports Rejected, its initial result. The visibility check
    // before this one is what tells that it is still open.
    QCOMPARE(window->result(), int(closes ? QDialog::Accepted : QDialog::Rejected));
    QVERIFY(recorder.Opened.isEmpty());
}

void AboutTest::links_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("hint");
    // The subject has its spaces written as %20. This link shows no hint, while the two web links
    // show their address.
    QTest::newRow("AuthorEMail") << "AuthorEMail"
                                 << "mailto:maker@example.net?subject=Tarvo%20ID3%20Tag%20Editor"
                                 << "";
    QTest::newRow("MiroltaUrl") << "MiroltaUrl"
                                << "https://mirolta.example.net/"
                                << "https://mirolta.example.net/";
    QTest::newRow("AppURL") << "AppURL"
                            << "https://app.example.net/"
                            << "https://app.example.net/";
}

void AboutTest::links() {
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(QString, hint);
    TRecorder recorder;
    const auto window = ShowWindow(recorder);
    QVERIFY(window);
    auto* link = qobject_cast<TUrlLabel*>(Component(*window, name));
    QVERIFY(link);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link->toolTip(), hint);
    QCOMPARE(link->font().underline(), false);

    const QPoint at = link->geometry().center();
    QCOMPARE(window->childAt(at), link);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    // Checked before first() is called, as that needs a list that is not empty; a failed
    // comparison leaves the test here.
    QCOMPARE(recorder.Opened.size(), 1);
    // The default form of toString would turn %20 back into spaces, so the comparison asks for the
    // encoded form.
    QCOMPARE(recorder.Opened.first().toString(QUrl::FullyEncoded), target);
    QVERIFY(window->isVisible());
    QVERIFY(recorder.Warnings.isEmpty());

    // A press that leaves the link before the button comes up opens nothing.
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
    // The release falls on the bare surface at (5, 5), where a whole click would close the window.
    // The count stays at 1 from the click before, and the window must stay open, as the press
    // belonged to the link.
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(recorder.Opened.size(), 1);
    QVERIFY(window->isVisible());
}

void AboutTest::addressesTheBuildLeavesUnsetAreNotShownAsLinks() {
    TRecorder recorder;
    TAboutSettings settings = TestSettings();
    settings.AuthorEMail.clear();
    settings.AppUrl.clear();
    settings.MiroltaUrl.clear();
    TfmAbout window(settings, recorder.Services());
    // The window has to be on screen for the checks that follow: isVisible is false for every
    // child of a hidden window, so the first two would pass without proving anything.
    window.HideTitleBar();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The labels whose captions are their addresses have nothing to show.
    QVERIFY(!Component(window, QStringLiteral("AuthorEMail"))->isVisible());
    QVERIFY(!Component(window, QStringLiteral("AppURL"))->isVisible());
    // "Based on Mirolta" still reads whole, as plain text.
    auto* mirolta = qobject_cast<TUrlLabel*>(Component(window, QStringLiteral("MiroltaUrl")));
    QVERIFY(mirolta->isVisible());
    QCOMPARE(mirolta->text(), QStringLiteral("Mirolta"));
    QCOMPARE(mirolta->FontColor(), Black);
    QVERIFY(mirolta->cursor().shape() != Qt::PointingHandCursor);
    QVERIFY(mirolta->toolTip().isEmpty());
    const QPoint at = mirolta->geometry().center();
    QCOMPARE(window.childAt(at), mirolta);
    // With no address the label behaves like the plain ones: a left click opens nothing and closes
    // the window.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    QVERIFY(recorder.Opened.isEmpty());
    QVERIFY(!window.isVisible());
}

void AboutTest::linkThatCannotBeOpenedIsReported() {
    TRecorder recorder;
    recorder.OpenSucceeds = false;
    const auto window = ShowWindow(recorder);
    QVERIFY(window);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      Component(*window, QStringLiteral("AppURL"))->geometry().center());
    // One failed attempt gives one warning. The window stays open, so the user can still read the
    // address there.
    QCOMPARE(recorder.Warnings.size(), 1);
    QVERIFY2(recorder.Warnings.first().contains(QStringLiteral("https://app.example.net/")),
             qPrintable(recorder.Warnings.first()));
    QVERIFY(window->isVisible());
}

// Around their text, labels and the logo's transparent colour show the paper.
void AboutTest::labelsAndPicturesAreTransparent() {
    TfmAbout window(TestSettings());
    const QImage image = Render(window);
    const QImage paper = window.BackGround()->BkPicture().convertToFormat(QImage::Format_RGB32);
    // Finds the paper colour that belongs at a window point, by the same wrapping into the
    // 193-pixel tile as in the background test.
    const auto paperAt = [&](QPoint at) { return paper.pixel(at.x() % 193, at.y() % 193); };

    const QRect version = Component(window, QStringLiteral("laVersion"))->geometry();
    const QRect product = Component(window, QStringLiteral("laProductName"))->geometry();
    // A corner of each label's box, where no letter reaches, and the logo's lower left pixel: the
    // logo covers x 19 to 50 and y 20 to 51, and the title over it begins only at x 20.
    for (const QPoint& at : {version.bottomRight(), product.topLeft(), QPoint(19, 51)})
        QCOMPARE(image.pixel(at), paperAt(at));
    // The logo itself is there: its middle is not paper.
    QVERIFY(image.pixel(35, 30) != paperAt(QPoint(35, 30)));
}

void AboutTest::raisedTextIsDrawn() {
    // A plain grey surface in place of the paper, so that the colours found can come only from the
    // surface and the label.
    QWidget surface;
    surface.resize(80, 40);
    surface.setAutoFillBackground(true);
    QPalette grey = surface.palette();
    grey.setColor(QPalette::Window, QColor(200, 200, 200));
    surface.setPalette(grey);
    auto* label = new TRaisedLabel(&surface);
    label->setGeometry(10, 5, 60, 30);
    label->setText(QStringLiteral("H"));
    QFont font = label->font();
    // Large and bold, so that the strokes have solid pixels inside. Smoothed edges are blends, and
    // the exact text colour would not be found in thin strokes.
    font.setPixelSize(24);
    font.setBold(true);
    label->setFont(font);
    label->SetFontColor(QColor(0, 0, 128));

    // Collects each colour that occurs, wherever it is. The checks thus do not depend on where the
    // font puts the letter.
    const auto colorsIn = [&]() {
        QSet<QRgb> colors;
        const QImage image = Render(surface);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colors.insert(image.pixel(x, y));
        return colors;
    };
    QSet<QRgb> colors = colorsIn();
    QVERIFY(colors.contains(qRgb(0, 0, 128)));
    // The label starts without the raised style, so its highlight must not appear yet. This shows
    // that the colour found later comes from the style and not from the grey or from smoothing.
    QVERIFY(!colors.contains(label->HighlightColor().rgb()));

    label->SetTextStyle(tsRaised);
    colors = colorsIn();
    QVERIFY(colors.contains(qRgb(0, 0, 128)));
    QVERIFY(colors.contains(label->HighlightColor().rgb()));
    QVERIFY(colors.contains(label->ShadowColor().rgb()));

    // Copied before the light style is switched on, because the same getter gives another colour
    // afterwards.
    const QColor darkShadow = label->ShadowColor();
    label->SetLightTextStyle(true);
    QVERIFY(label->ShadowColor().lightness() > darkShadow.lightness());
    QVERIFY(colorsIn().contains(label->ShadowColor().rgb()));
}

void AboutTest::eachOpeningMakesItsOwnWindow() {
    // A QPointer turns null when its window is destroyed, so these tell whether a window is gone
    // without touching it.
    QList<QPointer<TfmAbout>> shown;
    QStringList products;
    TAboutServices services;
    // Stands in for the modal loop: it shows the window, closes it with Escape and returns, and
    // ShowAboutWindow then carries on as after a real one. It uses the locals by reference, which
    // is sound as it runs only during the two calls below.
    services.ShowModal = [&](QDialog& dialog) {
        auto* window = qobject_cast<TfmAbout*>(&dialog);
        QVERIFY(window);
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        // The window before this one is gone already.
        for (const auto& earlier : shown)
            QVERIFY(earlier.isNull());
        shown.append(window);
        products.append(
            qobject_cast<QLabel*>(Component(*window, QStringLiteral("laProductName")))->text());
        window->show();
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    };
    ShowAboutWindow(services, TestSettings());
    ShowAboutWindow(services, TestSettings());
    // Comes before the list is indexed. It also catches a check that failed early in the lambda,
    // since such a failure leaves only the lambda and the window would not have been added.
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[0].isNull());
    QVERIFY(shown[1].isNull());
    QCOMPARE(products[0], products[1]);
}

void AboutTest::defaultServicesShowModally() {
    QString modalName;
    // Has to be queued before ShowAboutWindow, which blocks. With a delay of zero it fires as soon
    // as the modal loop runs, and so acts from inside it.
    QTimer::singleShot(0, [&modalName]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal) {
            // The name is copied because the window no longer exists when it is compared.
            modalName = modal->objectName();
            QTest::keyClick(modal->windowHandle(), Qt::Key_Escape);
            return;
        }
        // Not shown modally: end the loop anyway, so that the test fails
        // instead of waiting for ever.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
    });
    // Returns only when the modal loop has ended.
    ShowAboutWindow();
    QCOMPARE(modalName, QStringLiteral("fmAbout"));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The window must be destroyed as well as closed: one that was only hidden would still be
    // among the top-level widgets.
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TfmAbout*>(window));
}

void AboutTest::screenshot() {
    // The one test that takes the settings of the build, so the picture shows the texts the
    // application will show and not those of the tests.
    TfmAbout window(TAboutSettings::FromBuild());
    window.HideTitleBar();
    const QImage image = Render(window);
    QCOMPARE(image.size(), QSize(357, 240));
    // The macro must be a string literal given by the build, as the next path joins it to
    // "/about.png" at compile time. The folder is made here, because saving an image does not
    // create one.
    QVERIFY(QDir().mkpath(QStringLiteral(KORVID_SCREENSHOT_DIR)));
    const QString path = QStringLiteral(KORVID_SCREENSHOT_DIR "/about.png");
    QVERIFY2(image.save(path), qPrintable(path));
}

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the test class is declared in this source file and not in a header.
QTEST_MAIN(AboutTest)
#include "AboutTest.moc"
