#include "window/bars/Glyphs.h"

#include "window/common/Contrast.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>

// TImageList reads this table from front to back and Icon looks up by position, not by the Index
// field. An entry put in the middle would shift the icon of each one after it.
const std::array<TGlyphDef, 19> Glyphs = {{
    {0, ":/glyphs/00-up-folder.svg", "yellow folder with a black up-arrow"},
    {1, ":/glyphs/01-properties.svg", "sheet with lines and a hand"},
    {2, ":/glyphs/02-new-folder.svg", "open folder with a yellow sparkle"},
    {3, ":/glyphs/03-save-tag.svg", "the letters ID3 with a green tick"},
    {4, ":/glyphs/04-remove-tag.svg", "the letters ID3 with a red cross"},
    {5, ":/glyphs/05-undo-tag-edit.svg", "the letters ID3 with a blue curved back-arrow"},
    {6, ":/glyphs/06-refresh.svg", "sheet with two green circling arrows"},
    {7, ":/glyphs/07-select-all.svg", "a column of highlighted list lines"},
    {8, ":/glyphs/08-invert-selection.svg", "list lines with a red arrow"},
    {9, ":/glyphs/09-cut.svg", "blue scissors"},
    {10, ":/glyphs/10-copy.svg", "two overlapping sheets"},
    {11, ":/glyphs/11-paste.svg", "clipboard with a sheet"},
    {12, ":/glyphs/12-delete.svg", "red cross"},
    {13, ":/glyphs/13-icon-view.svg", "two large icons"},
    {14, ":/glyphs/14-small-icon-view.svg", "grid of small icons"},
    {15, ":/glyphs/15-list-view.svg", "list of small icons with text"},
    {16, ":/glyphs/16-report-view.svg", "table with a header line"},
    {17, ":/glyphs/17-about.svg", "blue i in a grey circle"},
    {18, ":/glyphs/18-tag-files.svg", "three stacked sheets, the front one marked ID3"},
}};

// The resource lives in this static library; nothing would pull it into
// the program without this reference. (The macro must stand outside any
// namespace.)
static void InitResources() {
    // The initialiser of a function-level static runs once, however many image lists or icons are
    // made.
    static const bool done = [] {
        Q_INIT_RESOURCE(korvid);
        return true;
    }();
    (void)done;
}

namespace {

// How far a dark glyph's shade is lifted: a little over the 3:1 that shapes
// need, so that a bar drawn with a slight gradient still keeps it.
constexpr double GlyphLift = GraphicContrast + 0.5;

QColor Over(const QColor& top, const QColor& bottom) {
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

// Whether a pixel (mostly) clear of the glyph lies within reach of x, y:
// there the glyph meets the bar.
bool AtEdge(const QImage& image, int x, int y, int reach) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) return true;
            if (qAlpha(image.pixel(px, py)) < 128) return true;
        }
    return false;
}

QImage Render(QSvgRenderer& renderer, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

// Draws an SVG at the sizes the bars and menus ask for (16 and its double
// for high-density screens).
QIcon RenderIcon(const QString& resource, std::initializer_list<int> sizes, const QColor& face) {
    QIcon icon;
    for (const int size : sizes) {
        const QImage image = DrawGlyph(resource, size, face);
        if (image.isNull()) return QIcon();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

QImage DrawGlyph(const QString& resource, int size, const QColor& face) {
    QSvgRenderer renderer(resource);
    if (!renderer.isValid()) return QImage();
    const QImage drawn = Render(renderer, size);
    if (!IsDark(face)) return drawn;
    QImage lifted = drawn;
    const int reach = std::max(1, size / GlyphSize);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor colour = drawn.pixelColor(x, y);
            // A pixel mostly clear is the edge's smoothing: it shows as the
            // bar does.
            if (colour.alpha() < 128) continue;
            const QColor shown = Over(colour, face);
            if (ContrastRatio(shown, face) >= GlyphLift || !AtEdge(drawn, x, y, reach)) continue;
            lifted.setPixelColor(x, y, ReadableOn(shown, face, GlyphLift));
        }
    return lifted;
}

TImageList::TImageList(const QColor& face) {
    InitResources();
    Render(face);
}

void TImageList::Render(const QColor& face) {
    Icons.clear();
    for (const TGlyphDef& glyph : Glyphs)
        Icons.push_back(
            RenderIcon(QString::fromLatin1(glyph.Resource), {GlyphSize, 2 * GlyphSize}, face));
}

QIcon TImageList::Icon(int index) const {
    // With 19 glyphs, 0 to 18 pass; -1 (an item without a glyph) and 19 give an empty icon.
    if (index < 0 || index >= Count()) return QIcon();
    return Icons[static_cast<std::size_t>(index)];
}

QIcon ApplicationIcon() {
    InitResources();
    // The program's icon has a face of its own.
    return RenderIcon(QStringLiteral(":/icons/korvid.svg"), {16, 32, 48, 64, 128}, Qt::white);
}
