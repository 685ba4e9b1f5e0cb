#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The command line of korvid, `korvid [FOLDER | FILE...]`, and where it asks
// the window to open. A file manager's "Open With" hands over every file
// chosen (the desktop entry's %F).

enum class TStartAction { Run, Help, Version, UsageError };

struct TStartArguments {
    TStartAction Action = TStartAction::Run;
    // The folders and files to open, in the bytes the command line gave, in
    // its order; empty when none was given.
    QList<QByteArray> Paths;
    // For a usage error: what was wrong, for the terminal.
    QString Error;
};

// Reads the arguments after the program name, once the toolkit has taken
// its own options away. --help (-h) and --version win over anything else
// before "--", so that they answer even beside options only the toolkit
// knows; "--" ends the options. An unknown option is a usage error.
TStartArguments ParseStartArguments(const QList<QByteArray>& arguments);

// The text of --help.
QString StartUsage();

// Where the window opens for a path of the command line.
struct TStartTarget {
    enum TKind {
        stNone,    // no path was given: the usual start
        stFolder,  // show Folder
        stFile,    // show Folder, select FileNames in it, focus and show the first
        stProblem, // start as usual and show Problem in the status bar
    };
    TKind Kind = stNone;
    QString Folder;        // absolute and cleaned, every byte kept (PosixPath.h)
    QStringList FileNames; // the items in Folder, for File, every byte kept
    // What is wrong with the path, naming it; beside a folder or file, what
    // of the command line was left out.
    QString Problem;
};

// Looks at path (relative to workingFolder unless absolute): a folder opens
// as itself, a file (symbolic links followed) in its folder. A path that
// does not exist or cannot be reached, and one that is neither folder nor
// regular file give a Problem. A name that is not UTF-8 opens like any
// other.
TStartTarget ResolveStartTarget(const QByteArray& path, const QString& workingFolder);

// Where the window opens for all the paths of the command line: the first
// one that can be opened decides the folder (its own, or a file's); the
// files given in that folder are selected, the first of them shown. Paths
// that cannot be opened, and those in other folders, are left out and named
// in Problem.
TStartTarget ResolveStartTargets(const QList<QByteArray>& paths, const QString& workingFolder);
