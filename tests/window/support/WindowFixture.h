#pragma once

#include "RecordingDialogs.h"
#include "window/main/MainEnvironment.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

class TfmMain;

// A main window's surroundings in a temporary folder: a settings file
// beside a pretend executable, a home folder, a drive test that answers as
// a writable disk unless told otherwise, and recording dialogs.
class TWindowFixture {
public:
    TWindowFixture();

    QTemporaryDir Root;
    TRecordingDialogs Dialogs;
    TVolumeFacts Volume; // what the drive test reports
    QStringList Queried; // folders the drive test was asked about
    int AboutShown = 0;
    TWriteOptions TagWrites; // how the window's tag writes go, faults and all
    // Where the window runs its reads of ID3v2 tags; empty: threads of
    // their own, as on the desktop.
    std::function<void(std::function<void()> job)> Background;
    // Where Help › Handbook looks (the fixture's share/handbook/index.html,
    // which no test makes unless it wants a handbook).
    QStringList HandbookPages;

    QString SettingsFile() const;
    // The batch journal's folder (made by the first batch), never the user's.
    QString JournalFolder() const;
    QString Home() const;
    // The path of name in the home folder.
    QString Home(const QString& name) const;
    TMainEnvironment Environment();
    // A window on this fixture; the list's folder is loaded when it returns.
    std::unique_ptr<TfmMain> Open(bool show = true);
};

// Writes a small MPEG-1 Layer III file: a few silent frames and, when title
// is given, an ID3v1 tag.
void WriteMp3File(const QString& path, const QString& title = QString(), int frames = 8);

// Waits until the window's list has loaded its folder and the status bar
// has counted it.
bool WaitForList(TfmMain& window);
