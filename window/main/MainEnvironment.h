#pragma once

#include "analysis/TagWriter.h"
#include "window/main/StartArguments.h"
#include "window/settings/SettingsMedium.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QWidget;
class TDialogService;

// Everything the main window takes from outside: where its settings live,
// where a first start opens, what the command line asks to open, how the
// settings medium is examined, and the services that show dialogs and the
// About window. The program entry fills it for the desktop; tests fill it
// for a temporary folder.
struct TMainEnvironment {
    // The settings file (normally SettingsFileLocation of the executable).
    QString SettingsFileName;
    // The folder a first start shows.
    QString HomeFolder;
    // The folder or file of the command line, opened once the window is
    // first shown, over the folder of the last session.
    TStartTarget Start;
    // Examines the settings file's medium for the drive test.
    TVolumeQuery VolumeQuery = QueryVolume;
    // Shows the window's message dialogs; must outlive the window.
    TDialogService* Dialogs = nullptr;
    // Where the handbook's front page may be, tried in order (Handbook.h).
    QStringList HandbookPages;
    // Opens the About window modally over the given parent.
    std::function<void(QWidget* parent)> ShowAbout;
    // How tag writes wait for a file another program is writing (briefly:
    // the window does not answer meanwhile) and reach the disk; tests put
    // their faults in here.
    TWriteOptions TagWrites;
    // The folder of the batch journal, shared with mirolta (JournalFolder of
    // editor/JournalStore.h); empty: no batch can be written or undone.
    // The path's own bytes: a home folder whose name is not UTF-8 must lead
    // the window to the journal mirolta writes.
    std::string JournalFolder;
    // Where the window runs the reads of the shown file's ID3v2 tag, which
    // may take as long as a stalled network share makes them: each job on
    // a thread of its own when empty; tests hold the jobs to run them when
    // they choose.
    std::function<void(std::function<void()> job)> Background;
};

// The surroundings of the installed program: the settings file of the
// running executable (SettingsFileLocation), the user's home folder, this system's drive test and
// the given dialogs. The About window is left for the caller to set.
TMainEnvironment DesktopEnvironment(TDialogService& dialogs);
