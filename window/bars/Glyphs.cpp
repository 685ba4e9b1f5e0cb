#include "window/bars/Glyphs.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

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
    static const bool done = [] {
        Q_INIT_RESOURCE(korvid);
        return true;
    }();
    (void)done;
}

namespace {

// Draws an SVG at the sizes the bars and menus ask for (16 and its double
// for high-density screens).
QIcon RenderIcon(const QString& resource, std::initializer_list<int> sizes) {
    QSvgRenderer renderer(resource);
    if (!renderer.isValid()) return QIcon();
    QIcon icon;
    for (const int size : sizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

TImageList::TImageList() {
    InitResources();
    for (const TGlyphDef& glyph : Glyphs)
        Icons.push_back(
            RenderIcon(QString::fromLatin1(glyph.Resource), {GlyphSize, 2 * GlyphSize}));
}

QIcon TImageList::Icon(int index) const {
    if (index < 0 || index >= Count()) return QIcon();
    return Icons[static_cast<std::size_t>(index)];
}

QIcon ApplicationIcon() {
    InitResources();
    return RenderIcon(QStringLiteral(":/icons/korvid.svg"), {16, 32, 48, 64, 128});
}
