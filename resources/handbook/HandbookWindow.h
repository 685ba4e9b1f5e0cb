#pragma once

#include "resources/handbook/HandbookPages.h"

#include <QImage>
#include <QString>

#include <vector>

// Runs the real main window, on whatever platform the application was
// started on (offscreen in the build), over a folder of generated files, and
// takes what the handbook shows of it: pictures of the window and of the
// dialogs of Tag Selected Files and Export List, and the keys its menus
// show.
struct THandbookPicture {
    QString File; // "main-window.png"
    QImage Image;
};

struct THandbookWindow {
    std::vector<THandbookPicture> Pictures;
    std::vector<THandbookKey> Keys;
    QString Error; // empty when everything was taken
};

// Needs a QApplication; the files live in a temporary folder of their own.
THandbookWindow TakeHandbookWindow();
