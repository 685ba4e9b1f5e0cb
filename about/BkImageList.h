// A list of equally sized images, the frames of a background animation.
// Qt has no image list of its own; this is the small part of one that the
// background painter needs.
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>

#include <vector>

class QPainter;

class TdxfImageList : public QObject {
    Q_OBJECT

public:
    /// A list of images `width` by `height` pixels. A zero size is allowed; such
    /// images draw nothing.
    TdxfImageList(int width, int height, QObject* parent = nullptr);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return static_cast<int>(FImages.size()); }

    /// Appends a copy of `image`, cut or padded with transparent pixels to the
    /// list's size, and returns its index.
    int Add(const QImage& image);
    /// Removes the image at `index`; does nothing for an index out of range.
    void Delete(int index);

    /// Colour drawn behind the transparent parts of an image; an invalid colour
    /// leaves them transparent.
    QColor BkColor() const { return FBkColor; }
    void SetBkColor(const QColor& color) { FBkColor = color; }

    /// Draws image `index` with its top-left corner at (x, y): first the
    /// background colour over the image's area, then the image. Draws nothing
    /// for an index out of range.
    void Draw(QPainter& canvas, int x, int y, int index) const;

private:
    int FWidth;
    int FHeight;
    std::vector<QImage> FImages;
    QColor FBkColor;
};
