// The program entry: builds the application and its main window, wires the
// desktop's services into it, and runs until the window closes.

#include "DialogService.h"
#include "Glyphs.h"
#include "MainWindow.h"
#include "Settings.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString title = QApplication::translate("TfmMain", "Tarvo ID3 Tag Editor");
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    QApplication::setDesktopFileName(QStringLiteral("korvid"));
    QApplication::setWindowIcon(ApplicationIcon());

    TMessageBoxDialogs dialogs;
    TMainEnvironment environment;
    environment.SettingsFileName = SettingsFileNameFor(QApplication::applicationFilePath());
    environment.HomeFolder = QDir::homePath();
    environment.VolumeQuery = QueryVolume;
    environment.Dialogs = &dialogs;

    TfmMain fmMain(environment);
    fmMain.show();
    return QApplication::exec();
}
