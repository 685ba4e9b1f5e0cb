#pragma once

#include <QIcon>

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

// The image list: one icon per glyph, in index order.
class TImageList {
public:
    // Loads every glyph of the table; a glyph that cannot be drawn gives an
    // empty icon (IsNull) rather than stopping the window.
    TImageList();
    int Count() const { return static_cast<int>(Icons.size()); }
    // The icon of index, or an empty icon for an index outside the list.
    QIcon Icon(int index) const;

private:
    std::vector<QIcon> Icons;
};

// The program's own icon, for the window and the desktop.
QIcon ApplicationIcon();
