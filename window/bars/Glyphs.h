#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

#include <array>
#include <vector>

// The glyphs of the command bars, 16 by 16 pixels, drawn for this program as
// SVG files in the resource ":/glyphs". The index is what the command items
// refer to.
struct TGlyphDef {
    int Index;
    const char* Resource; // path inside the resource
    const char* Picture;  // what it shows
};

constexpr int GlyphSize = 16;
extern const std::array<TGlyphDef, 19> Glyphs;

// The image list: one icon per glyph, in index order, drawn for the face
// colour of the bars and menus that show them.
class TImageList {
public:
    // Loads every glyph of the table for face (see DrawGlyph); a glyph that
    // cannot be drawn gives an empty icon (IsNull) rather than stopping the
    // window.
    explicit TImageList(const QColor& face = Qt::white);
    // Draws every glyph anew for another face (the palette changed).
    void Render(const QColor& face);
    int Count() const { return static_cast<int>(Icons.size()); }
    // The icon of index, or an empty icon for an index outside the list.
    QIcon Icon(int index) const;

private:
    std::vector<QIcon> Icons;
};

// The glyph in the SVG resource drawn size pixels wide for a bar of colour
// face; a null image when it cannot be drawn. The glyphs are drawn for a
// light face. On a dark one, every part at a glyph's edge that would not
// stand out from the face at 3:1 (its dark letters, lines and outlines) is
// drawn in a lighter shade of its own colour that does; what lies inside
// the glyph keeps its colours, against the glyph's own fill (the black
// arrow on the yellow folder).
QImage DrawGlyph(const QString& resource, int size, const QColor& face);

// The program's own icon, for the window and the desktop.
QIcon ApplicationIcon();
