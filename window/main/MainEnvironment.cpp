#include "MainEnvironment.h"

#include "Settings.h"

#include <QCoreApplication>
#include <QDir>

TMainEnvironment DesktopEnvironment(TDialogService& dialogs) {
    TMainEnvironment environment;
    environment.SettingsFileName =
        SettingsFileLocation(SettingsPlaceOf(QCoreApplication::applicationFilePath()));
    environment.HomeFolder = QDir::homePath();
    environment.Dialogs = &dialogs;
    return environment;
}
