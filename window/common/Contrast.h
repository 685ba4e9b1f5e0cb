#pragma once

#include <QColor>

// Colours that stay readable on whatever palette the desktop sets: the
// contrast rules of WCAG 2 as pure functions over colours. Every colour the
// program chooses itself (the purple of the inspector's headings, warnings,
// the marks of the batch grid and the file list, the glyphs of the bars)
// goes through ReadableOn against what it is drawn on.

// Text must stand out at 4.5:1 (WCAG 2, level AA for normal text); the
// lines and shapes of a glyph at 3:1 (WCAG 2, non-text contrast).
constexpr double TextContrast = 4.5;
constexpr double GraphicContrast = 3.0;

// The relative luminance of an sRGB colour: 0 for black to 1 for white.
double RelativeLuminance(const QColor& colour);

// (lighter + 0.05) / (darker + 0.05) of the two luminances: 1 for equal
// colours up to 21 for black on white; the order does not matter.
double ContrastRatio(const QColor& a, const QColor& b);

// Whether text on background is better light than dark: white stands out
// more against it than black does.
bool IsDark(const QColor& background);

// colour, when it reaches ratio against background; otherwise the colour of
// the same hue and saturation whose lightness is changed least to reach it,
// lighter on a dark background and darker on a light one (the other way
// when that way cannot reach it). When no lightness reaches the ratio, the
// one that comes closest (white or black). The alpha is kept.
QColor ReadableOn(const QColor& colour, const QColor& background, double ratio = TextContrast);

// The variant of a pale mark colour (a cell tinted to say "changed") for a
// view whose base is dark: the same hue, muted, a little lighter than the
// base, so that the mark shows without glaring and light text reads on
// it. On a light base the mark is returned as it is.
QColor MarkOn(const QColor& mark, const QColor& base);
