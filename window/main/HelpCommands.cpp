// The Help menu: the handbook, opened by the desktop's browser, the About
// window and Qt's own About box.

#include "window/main/MainWindow.h"

#include "window/common/DialogService.h"
#include "window/common/PosixPath.h"
#include "window/main/Handbook.h"

#include <QUrl>

// Looks the page up anew at each click, so a handbook installed while the program runs is found.
void TfmMain::bbHandbookClick(QObject* /*Sender*/) {
    const QString page = FindHandbook(Environment.HandbookPages);
    if (page.isEmpty()) {
        QStringList places;
        for (const QString& place : Environment.HandbookPages)
            places << ShownPath(place);
        Environment.Dialogs->Warning(this,
                                     tr("The handbook is not installed. It was looked for at:\n%1")
                                         .arg(places.join(QLatin1Char('\n'))));
        return;
    }
    // The page was found, so a false answer means that it could not be opened, and the warning
    // names it.
    if (!Environment.Dialogs->OpenLink(this, QUrl::fromLocalFile(page)))
        Environment.Dialogs->Warning(
            this, tr("No program opened the handbook \"%1\".").arg(ShownPath(page)));
}

void TfmMain::bbAboutClick(QObject* /*Sender*/) {
    // DesktopEnvironment leaves ShowAbout empty, and calling an empty std::function throws
    // std::bad_function_call; until the caller sets it, the command does nothing.
    if (Environment.ShowAbout) Environment.ShowAbout(this);
}

void TfmMain::bbAboutQtClick(QObject* /*Sender*/) {
    Environment.Dialogs->AboutQt(this);
}
