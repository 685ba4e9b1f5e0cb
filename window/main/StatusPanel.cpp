#include "window/main/StatusPanel.h"

#include <algorithm>

TStatusPanel::TStatusPanel(const QString& text, int designWidth, QWidget* parent)
    : QLabel(text, parent), DesignWidth(designWidth) {
    // Exactly the width asked for: the status bar neither squeezes a panel
    // below its text nor spreads spare room into it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

QSize TStatusPanel::sizeHint() const {
    // QLabel's own hint is its text in its font, with frame and margins.
    QSize hint = QLabel::sizeHint();
    hint.setWidth(std::max(hint.width(), DesignWidth));
    return hint;
}

QSize TStatusPanel::minimumSizeHint() const {
    return sizeHint();
}
