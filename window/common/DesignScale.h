#pragma once

class QFont;
class QFontMetrics;
class QString;

// The window's design gives its sizes in pixels for an 8-point font (11
// pixels high at 96 dots per inch). Desktops use larger fonts, so those
// sizes are scaled by how much wider the desktop's font runs than the same
// font at 8 points; texts that fit the design then fit the window. A font
// smaller than that keeps the design's sizes.
double DesignScale(const QFont& font);

// A design size in pixels at the given scale.
int Scaled(int designPixels, double scale);

// text with every digit replaced by the digit the font draws widest, so
// that a sample date or size is as wide as any of its kind can be.
QString WithWidestDigits(const QString& text, const QFontMetrics& metrics);

// The pixels text takes in font, rounded up: texts are laid out in
// fractions of a pixel, and a cell exactly as wide as the rounded advance
// would cut the last letter off with "…".
int TextPixels(const QFont& font, const QString& text);
