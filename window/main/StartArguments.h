#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The command line of korvid, `korvid [FOLDER | FILE]`, and where it asks
// the window to open. A file manager's "Open With" hands over one path.

enum class TStartAction { Run, Help, Version, UsageError };

struct TStartArguments {
    TStartAction Action = TStartAction::Run;
    // The folder or file to open, in the bytes the command line gave; empty
    // when none was given.
    QByteArray Path;
    // For a usage error: what was wrong, for the terminal.
    QString Error;
};

// Reads the arguments after the program name, once the toolkit has taken
// its own options away. --help (-h) and --version win over anything else
// before "--", so that they answer even beside options only the toolkit
// knows; "--" ends the options. An unknown option or a second path is a
// usage error.
TStartArguments ParseStartArguments(const QList<QByteArray>& arguments);

// The text of --help.
QString StartUsage();

// Where the window opens for a path of the command line.
struct TStartTarget {
    enum TKind {
        stNone,    // no path was given: the usual start
        stFolder,  // show Folder
        stFile,    // show Folder, then focus and show FileName in it
        stProblem, // start as usual and show Problem in the status bar
    };
    TKind Kind = stNone;
    QString Folder;   // absolute and cleaned
    QString FileName; // the item in Folder, for File
    QString Problem;  // what is wrong with the path, naming it
};

// Looks at path (relative to workingFolder unless absolute): a folder opens
// as itself, a file (symbolic links followed) in its folder. A path that
// does not exist or cannot be reached, one that is neither folder nor
// regular file, and one whose bytes are no UTF-8 text (which the window
// cannot name) give a Problem.
TStartTarget ResolveStartTarget(const QByteArray& path, const QString& workingFolder);
