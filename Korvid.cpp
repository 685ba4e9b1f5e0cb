// The program entry: builds the application and its main window, wires the
// desktop's services into it, and runs until the window closes.

#include "About.h"
#include "DialogService.h"
#include "Glyphs.h"
#include "MainWindow.h"
#include "Product.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString title = QString::fromUtf8(ProductTitle);
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    QApplication::setDesktopFileName(QStringLiteral("korvid"));
    QApplication::setWindowIcon(ApplicationIcon());

    TMessageBoxDialogs dialogs;
    TMainEnvironment environment = DesktopEnvironment(dialogs);
    // The About window centres itself on the screen and is modal to the
    // whole application, so it needs nothing of the main window.
    environment.ShowAbout = [](QWidget*) { ShowAboutWindow(); };

    TfmMain fmMain(environment);
    fmMain.show();
    return QApplication::exec();
}
