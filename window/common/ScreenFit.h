#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

class QWidget;

// Windows that fit the screens they open on. A placement stored on a large
// monitor, a screen unplugged since, a desktop font that makes the design's
// sizes grow past the screen: each must still open whole, in reach of the
// title bar, and no larger than the screen's free area (without panels and
// docks). The rectangles are those of the frame: the window with the title
// bar and borders the window manager puts around it.

// Where a frame goes to lie whole on one of the areas: on the area it
// overlaps most (the first one when it overlaps none, as on a screen that
// is gone), no larger than that area, and moved no further than it must.
// A frame that lies whole on an area already stays as it is. With no areas
// the frame is returned unchanged.
QRect FitOnAreas(const QRect& frame, const QList<QRect>& areas);

// A frame of the size centred on the area, no larger than it.
QRect CentredOn(const QSize& frame, const QRect& area);

// What the window manager adds around the window's inside: the real frame
// once the window is shown, before that an allowance for a title bar and
// borders as the style draws them.
QMargins FrameMargins(const QWidget& window);

// The free areas of every screen, the primary one first.
QList<QRect> ScreenAreas();
