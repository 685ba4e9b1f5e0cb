#include "window/main/MainEnvironment.h"

#include "editor/journal/JournalStore.h"
#include "window/settings/Settings.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdlib>

TMainEnvironment DesktopEnvironment(TDialogService& dialogs) {
    TMainEnvironment environment;
    environment.SettingsFileName =
        SettingsFileLocation(SettingsPlaceOf(QCoreApplication::applicationFilePath()));
    environment.HomeFolder = QDir::homePath();
    environment.Dialogs = &dialogs;
    environment.JournalFolder = JournalFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    return environment;
}
