#pragma once

#include <QString>
#include <QStringList>

// Where the handbook is found: the front page (index.html) of the HTML
// handbook the package ships, looked for in the places a copy of the program
// can have it.

// The places, in the order they are tried: beside the executable in a build
// folder (handbook/), under the prefix the executable is installed in
// (../share/korvid/handbook/), then in each of the system's data folders
// (korvid/handbook/, as XDG_DATA_DIRS lists them).
QStringList HandbookPlaces(const QString& executableFolder, const QStringList& dataFolders);

// The first of places that is a file; empty when none is.
QString FindHandbook(const QStringList& places);
