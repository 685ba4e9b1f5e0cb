/*
 * Turns the raw arguments of the command line into the place where the window opens.
 * ParseStartArguments sorts options from paths without touching the disk; the paths then go to
 * ResolveStartTargets, which has ResolveStartTarget look at each one and merges the results into a
 * single folder with its selected files. Paths stay bytes until they are resolved, and problems
 * travel as translated text in the results.
 */
#include "window/main/StartArguments.h"

#include "window/common/PosixPath.h"

#include <QCoreApplication>

#include <cerrno>
#include <sys/stat.h>

namespace {

// The texts of the command line, translated in a context of their own.
struct TStartArgumentsTexts {
    Q_DECLARE_TR_FUNCTIONS(TStartArguments)
};

} // namespace

TStartArguments ParseStartArguments(const QList<QByteArray>& arguments) {
    TStartArguments result;
    QList<QByteArray> paths;
    QString error;
    bool optionsEnded = false;
    for (const QByteArray& argument : arguments) {
        // Only the first "--" is dropped. After it everything is a path, so "-- --help" asks for a
        // file named "--help".
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            result.Action = TStartAction::Help;
            return result;
        } else if (!optionsEnded && argument == "--version") {
            result.Action = TStartAction::Version;
            return result;
        } else if (!optionsEnded && argument.startsWith('-') && argument != "-") {
            // Go on: a later --help or --version still answers.
            if (error.isEmpty())
                error = TStartArgumentsTexts::tr("unknown option %1")
                            .arg(QString::fromLocal8Bit(argument));
        } else {
            // A lone "-" lands here too and is taken as a path.
            paths << argument;
        }
    }
    // Only the first unknown option is reported, and the paths gathered so far are not handed on.
    if (!error.isEmpty()) {
        result.Action = TStartAction::UsageError;
        result.Error = error;
        return result;
    }
    result.Paths = paths;
    return result;
}

QString StartUsage() {
    return TStartArgumentsTexts::tr(
        "Usage: korvid [OPTION]... [FOLDER | FILE...]\n"
        "Edit the ID3 version 1 tags of MPEG audio files.\n"
        "\n"
        "Opens FOLDER, or the folder of the first FILE with the FILEs of that\n"
        "folder selected and the first one shown; without either, the folder of\n"
        "the last session.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
        "\n"
        "The options of Qt (-platform, -style, ...) are taken as well.\n");
}

TStartTarget ResolveStartTarget(const QByteArray& path, const QString& workingFolder) {
    TStartTarget target;
    // The path keeps its bytes (the list takes names that are not UTF-8).
    const QString text = PathFromNative(path);
    // With no working folder given, a relative path goes to stat() as it is, which resolves it
    // against the current directory of the process.
    const bool relative = !path.startsWith('/') && !workingFolder.isEmpty();
    const QString absolute = CleanAbsolutePath(relative ? JoinPath(workingFolder, text) : text);
    // Ends the look at a path with a Problem; Folder and FileNames are still empty whenever it is
    // called.
    const auto problem = [&](const QString& why) {
        target.Kind = TStartTarget::stProblem;
        target.Problem =
            TStartArgumentsTexts::tr("Cannot open \"%1\": %2").arg(ShownPath(absolute), why);
        return target;
    };

    struct stat facts {};
    // The bytes as given, relative to the working folder, are what the
    // user meant; the cleaned text only names it.
    const QByteArray native = relative ? NativePath(workingFolder) + '/' + path : path;
    // errno is turned into text before the body of the lambda runs, so the calls made there cannot
    // overwrite it.
    if (::stat(native.constData(), &facts) != 0) return problem(ErrnoText(errno));
    if (S_ISDIR(facts.st_mode)) {
        target.Kind = TStartTarget::stFolder;
        target.Folder = absolute;
        return target;
    }
    if (!S_ISREG(facts.st_mode))
        return problem(TStartArgumentsTexts::tr("it is neither a folder nor a file"));
    // "/music/a.mp3" has its last slash at 6 and splits into "/music" and "a.mp3". For "/a.mp3"
    // the slash is at 0 and left(0) would be empty, so the root is named outright.
    const int slash = absolute.lastIndexOf(QLatin1Char('/'));
    target.Kind = TStartTarget::stFile;
    target.Folder = slash == 0 ? QStringLiteral("/") : absolute.left(slash);
    target.FileNames = QStringList{absolute.mid(slash + 1)};
    return target;
}

// With no paths the result keeps stNone, the usual start.
TStartTarget ResolveStartTargets(const QList<QByteArray>& paths, const QString& workingFolder) {
    TStartTarget result;
    QStringList leftOut;
    for (const QByteArray& path : paths) {
        const TStartTarget one = ResolveStartTarget(path, workingFolder);
        if (one.Kind == TStartTarget::stProblem) {
            leftOut << one.Problem;
        } else if (result.Kind == TStartTarget::stNone) {
            // The first path that opens fixes the folder; problems before it do not count.
            result = one;
        } else if (one.Folder != result.Folder) {
            const QString shown = one.Kind == TStartTarget::stFile
                                      ? JoinPath(one.Folder, one.FileNames.first())
                                      : one.Folder;
            leftOut << TStartArgumentsTexts::tr("\"%1\" is not in \"%2\"")
                           .arg(ShownPath(shown), ShownPath(result.Folder));
        } else if (one.Kind == TStartTarget::stFile) {
            // A folder followed by a file in it becomes a file target: "/music /music/a.mp3" opens
            // /music with a.mp3 selected. The folder given after the file changes nothing, and a
            // file given twice is listed once.
            result.Kind = TStartTarget::stFile;
            for (const QString& name : one.FileNames)
                if (!result.FileNames.contains(name)) result.FileNames << name;
        }
    }
    if (leftOut.isEmpty()) return result;
    // Only when nothing could be opened does the whole result become a problem; otherwise the text
    // goes along with the folder or files.
    if (result.Kind == TStartTarget::stNone) result.Kind = TStartTarget::stProblem;
    // Three paths left out give the first one's text and "(2 more not opened)". tr() fills in the
    // number before arg() inserts that text, so a "%n" in a file name stays as it is.
    const int more = static_cast<int>(leftOut.size()) - 1;
    result.Problem = more == 0 ? leftOut.first()
                               : TStartArgumentsTexts::tr("%1 (%n more not opened)", nullptr, more)
                                     .arg(leftOut.first());
    return result;
}
