#pragma once

class QFont;

// The window's design gives its sizes in pixels for an 8-point font (11
// pixels high at 96 dots per inch). Desktops use larger fonts, so those
// sizes are scaled by how much wider the desktop's font runs than the same
// font at 8 points; texts that fit the design then fit the window. A font
// smaller than that keeps the design's sizes.
double DesignScale(const QFont& font);

// A design size in pixels at the given scale.
int Scaled(int designPixels, double scale);
