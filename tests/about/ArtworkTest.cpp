// The About window's artwork: the stored PNG files are what the generator
// draws, in the sizes and colour depths the window expects.
#include "Artwork.h"
#include "about/Picture.h"

#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <functional>

using TMaker = std::function<QImage()>;
// The macro lets a test table hold a TMaker, so a row can carry the drawing function itself and
// QFETCH can take it out again by type.
Q_DECLARE_METATYPE(TMaker)

namespace {

// Collects the distinct colours that the pixels show. The conversion to RGB32 resolves palette
// indexes and drops alpha, so unused palette entries do not count and two entries with equal
// colours count once. A null image gives an empty set.
QSet<QRgb> Colors(const QImage& image) {
    QSet<QRgb> colors;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            colors.insert(rgb.pixel(x, y));
    return colors;
}

} // namespace

class ArtworkTest : public QObject {
    Q_OBJECT

private slots:
    void storedFilesMatchTheGenerator_data();
    void storedFilesMatchTheGenerator();
    void logoAndTitleAreTransparentAtTheBottomLeftColor_data();
    void logoAndTitleAreTransparentAtTheBottomLeftColor();
    void titleHoldsOnlySixteenBitColors();
    void paperIsLightEnoughToWriteOn();
    void transparencyOfANullPicture();
};

void ArtworkTest::storedFilesMatchTheGenerator_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<TMaker>("make");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("maxColors");
    // A maxColors of 256 also switches on the check for a palette format in the test. The title
    // row, with 65536, is exempt from it.
    QTest::newRow("logo") << "logo.png" << TMaker(MakeLogoArtwork) << QSize(32, 32) << 256;
    QTest::newRow("title") << "title.png" << TMaker(MakeTitleArtwork) << QSize(29, 15) << 65536;
    QTest::newRow("paper") << "paper.png" << TMaker(MakePaperArtwork) << QSize(193, 193) << 256;
}

// Rebuild the target about_artwork after changing the generator.
void ArtworkTest::storedFilesMatchTheGenerator() {
    QFETCH(QString, file);
    QFETCH(TMaker, make);
    QFETCH(QSize, size);
    QFETCH(int, maxColors);
    // KORVID_ARTWORK_DIR must be a string literal, because it is joined to the slash while
    // compiling.
    const QString path = QStringLiteral(KORVID_ARTWORK_DIR "/") + file;
    const QImage stored(path);
    // A file that is missing or unreadable loads as a null image. Checking this first reports the
    // path instead of a puzzling size mismatch.
    QVERIFY2(!stored.isNull(), qPrintable(path));
    const QImage drawn = make();
    QCOMPARE(stored.size(), size);
    QCOMPARE(drawn.size(), size);
    QVERIFY(Colors(stored).size() <= maxColors);
    if (maxColors == 256) QCOMPARE(stored.format(), QImage::Format_Indexed8);

    // A rounding step of the floating point may differ by one between machines.
    const QImage a = stored.convertToFormat(QImage::Format_RGB32);
    const QImage b = drawn.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The worst of the three channels decides, and alpha is left out. For (100, 50, 0)
            // against (102, 49, 0) the difference is 2 and passes; a red of 103 would fail.
            const int difference =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
            QVERIFY2(difference <= 2,
                     qPrintable(
                         QStringLiteral("%1 differs at %2,%3: remake it").arg(file).arg(x).arg(y)));
        }
}

void ArtworkTest::logoAndTitleAreTransparentAtTheBottomLeftColor_data() {
    QTest::addColumn<TMaker>("make");
    QTest::newRow("logo") << TMaker(MakeLogoArtwork);
    QTest::newRow("title") << TMaker(MakeTitleArtwork);
}

void ArtworkTest::logoAndTitleAreTransparentAtTheBottomLeftColor() {
    QFETCH(TMaker, make);
    const QImage picture = make().convertToFormat(QImage::Format_RGB32);
    // The corner must hold the key colour, since the loop expects exactly the key-coloured pixels
    // to come back with alpha 0. RGB32 pixels read back with alpha 255, so whole values can be
    // compared.
    QCOMPARE(picture.pixel(0, picture.height() - 1), ArtworkKeyColor);
    const QImage transparent = TransparentBottomLeftColor(picture);
    int clear = 0;
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool key = picture.pixel(x, y) == ArtworkKeyColor;
            QCOMPARE(qAlpha(transparent.pixel(x, y)), key ? 0 : 255);
            (key ? clear : drawn) += 1;
        }
    // Both a picture and a background to see through.
    QVERIFY(drawn > picture.width() * picture.height() / 4);
    QVERIFY(clear > picture.width() * picture.height() / 8);
}

void ArtworkTest::titleHoldsOnlySixteenBitColors() {
    const QImage title = MakeTitleArtwork().convertToFormat(QImage::Format_RGB32);
    // RGB16 keeps 5, 6 and 5 bits for red, green and blue. A colour survives the trip there and
    // back only if those bits already describe it fully, so equality proves the claim for the
    // whole picture.
    const QImage roundTrip =
        title.convertToFormat(QImage::Format_RGB16).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(roundTrip, title);
    // Green letters with a white border.
    const QSet<QRgb> colors = Colors(title);
    QVERIFY(colors.contains(qRgb(255, 255, 255)));
    QVERIFY(std::any_of(colors.cbegin(), colors.cend(), [](QRgb c) {
        // Green must clearly dominate: with red and blue at 60 it has to exceed 160. White fails,
        // as 255 is below 2 * 255 + 40, so the border cannot pass for a letter.
        return qGreen(c) > 2 * qRed(c) + 40 && qGreen(c) > 2 * qBlue(c) + 40;
    }));
}

// The texture lies behind black, navy and blue text: it stays near white.
void ArtworkTest::paperIsLightEnoughToWriteOn() {
    const QImage paper = MakePaperArtwork().convertToFormat(QImage::Format_RGB32);
    int darkest = 255;
    for (int y = 0; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x)
            darkest = std::min(darkest, qGray(paper.pixel(x, y)));
    QVERIFY2(darkest >= 200, qPrintable(QString::number(darkest)));
    QVERIFY(Colors(paper).size() > 8); // some texture, not a flat sheet
}

// A null picture has no bottom left pixel to take a colour from, so the function has to hand back
// a null image.
void ArtworkTest::transparencyOfANullPicture() {
    QVERIFY(TransparentBottomLeftColor(QImage()).isNull());
}

QTEST_MAIN(ArtworkTest)
#include "ArtworkTest.moc"
