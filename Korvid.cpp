// The program entry: reads the command line, builds the application and its
// main window, wires the desktop's services into it, and runs until the
// window closes.

#include "about/About.h"
#include "analysis/TagWriter.h"
#include "editor/Product.h"
#include "window/bars/Glyphs.h"
#include "window/main/MainWindow.h"
#include "window/main/MessageBoxDialogs.h"
#include "window/main/StartArguments.h"
#include "window/main/Translations.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

#include <cstdio>

#ifndef KORVID_VERSION
#define KORVID_VERSION "0"
#endif

namespace {

QList<QByteArray> ArgumentsAfterProgram(int argc, char* argv[]) {
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    return arguments;
}

// The program's texts and Qt's in the user's language (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), for as long as `translations` lives.
void Translate(TTranslations& translations) {
    translations.Install(QLocale::system().uiLanguages(),
                         OwnTranslationFolder(QCoreApplication::applicationDirPath()),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// Answers --help and --version on the terminal; true when it did.
bool Answered(int& argc, char* argv[], const TStartArguments& arguments) {
    if (arguments.Action == TStartAction::Help) {
        // The help in the user's language needs an application, though no
        // display.
        const QCoreApplication core(argc, argv);
        TTranslations translations;
        Translate(translations);
        std::fputs(StartUsage().toLocal8Bit().constData(), stdout);
        return true;
    }
    if (arguments.Action == TStartAction::Version) {
        std::fputs("korvid " KORVID_VERSION "\n", stdout);
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    // A file-size limit must make a write fail with EFBIG, not kill the
    // program with half a tag written.
    IgnoreFileSizeSignal();
    // Help and version need no display, so they answer before the
    // application connects to one.
    if (Answered(argc, argv, ParseStartArguments(ArgumentsAfterProgram(argc, argv))))
        return std::fflush(stdout) == 0 ? 0 : 1;

    // The application takes Qt's own options out of argv.
    QApplication app(argc, argv);
    TTranslations translations;
    Translate(translations);
    const TStartArguments arguments = ParseStartArguments(ArgumentsAfterProgram(argc, argv));
    if (arguments.Action == TStartAction::UsageError) {
        const QString more =
            QCoreApplication::translate("Korvid", "Try 'korvid --help' for more information.");
        std::fprintf(stderr, "korvid: %s\n%s\n", arguments.Error.toLocal8Bit().constData(),
                     more.toLocal8Bit().constData());
        return 2;
    }

    const QString title = QString::fromUtf8(ProductTitle);
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    QApplication::setApplicationVersion(QStringLiteral(KORVID_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("korvid"));
    QApplication::setWindowIcon(ApplicationIcon());

    TMessageBoxDialogs dialogs;
    TMainEnvironment environment = DesktopEnvironment(dialogs);
    if (!arguments.Paths.isEmpty())
        environment.Start = ResolveStartTargets(arguments.Paths, QDir::currentPath());
    // The About window centres itself on the screen and is modal to the
    // whole application, so it needs nothing of the main window.
    environment.ShowAbout = [](QWidget*) { ShowAboutWindow(); };

    TfmMain fmMain(environment);
    fmMain.show();
    return QApplication::exec();
}
