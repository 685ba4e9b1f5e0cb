/*
 * Brings each image to the list's size once, in Add, so that Draw needs no scaling or cropping.
 */
#include "about/BkImageList.h"

#include <QPainter>

#include <algorithm>

TdxfImageList::TdxfImageList(int width, int height, QObject* parent)
    : QObject(parent), FWidth(std::max(0, width)), FHeight(std::max(0, height)) {}

int TdxfImageList::Add(const QImage& image) {
    QImage frame;
    if (FWidth > 0 && FHeight > 0) {
        frame = QImage(FWidth, FHeight, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image);
    }
    // With a zero width or height a null frame is stored, so the index still counts up; Draw skips
    // it.
    FImages.push_back(frame);
    return Count() - 1;
}

void TdxfImageList::Delete(int index) {
    // The images after it move down by one index.
    if (index >= 0 && index < Count()) FImages.erase(FImages.begin() + index);
}

void TdxfImageList::Draw(QPainter& canvas, int x, int y, int index) const {
    if (index < 0 || index >= Count() || FImages[index].isNull()) return;
    if (FBkColor.isValid()) canvas.fillRect(x, y, FWidth, FHeight, FBkColor);
    canvas.drawImage(x, y, FImages[index]);
}
