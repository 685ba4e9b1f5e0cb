/*
 * Gathers the main window's paths from Qt and the process's environment variables, and leaves the
 * members it does not set at their defaults.
 */
#include "window/main/MainEnvironment.h"

#include "editor/journal/JournalStore.h"
#include "window/main/Handbook.h"
#include "window/settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdlib>

// The application object must exist before this is called, since the executable's path and folder
// are asked of it.
TMainEnvironment DesktopEnvironment(TDialogService& dialogs) {
    TMainEnvironment environment;
    environment.SettingsFileName =
        SettingsFileLocation(SettingsPlaceOf(QCoreApplication::applicationFilePath()));
    environment.HomeFolder = QDir::homePath();
    environment.Dialogs = &dialogs;
    environment.HandbookPages =
        HandbookPlaces(QCoreApplication::applicationDirPath(),
                       QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
    environment.JournalFolder = JournalFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    return environment;
}
