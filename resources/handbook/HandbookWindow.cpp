#include "resources/handbook/HandbookWindow.h"

#include "resources/handbook/SampleMusic.h"
#include "window/bars/BarManager.h"
#include "window/batch/BatchDialog.h"
#include "window/common/DialogService.h"
#include "window/export/ExportDialog.h"
#include "window/main/MainCommands.h"
#include "window/main/MainWindow.h"
#include "window/shell/FolderTreeModel.h"
#include "window/shell/ShellList.h"
#include "window/shell/ShellTree.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// How long the window may take for anything it is waited for.
constexpr int Patience = 20000;

// Answers every question with No and reports on standard error, so that
// nothing the pictures need waits for a person.
class TQuietDialogs : public TDialogService {
public:
    bool Confirm(QWidget*, const QString& text) override {
        Report("question", text);
        return false;
    }
    void Warning(QWidget*, const QString& text) override { Report("warning", text); }
    void Error(QWidget*, const QString& text) override { Report("error", text); }

private:
    static void Report(const char* kind, const QString& text) {
        std::fprintf(stderr, "make_handbook: the window shows a %s: %s\n", kind, qPrintable(text));
    }
};

// Runs the event loop until ready() holds; false when it did not in time.
bool WaitFor(const std::function<bool()>& ready) {
    QDeadlineTimer deadline(Patience);
    while (!ready()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // What the last event changed is painted before the picture is taken.
    QCoreApplication::processEvents();
    return true;
}

// Runs `open` (which shows a modal dialog of class T and returns when it has
// closed), takes the dialog's picture once ready(dialog) holds, and closes
// it. A null picture when the dialog never came or was never ready.
template <class T>
QImage ModalPicture(const std::function<void()>& open, const std::function<bool(T&)>& ready) {
    QImage picture;
    QDeadlineTimer deadline(Patience);
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (deadline.hasExpired()) poll.stop();
            return;
        }
        if (!ready(*dialog) && !deadline.hasExpired()) return;
        poll.stop();
        if (ready(*dialog)) picture = dialog->grab().toImage();
        dialog->reject();
    });
    poll.start();
    open();
    return picture;
}

QString WithoutAccessLetter(QString caption) {
    caption.replace(QLatin1String("&&"), QLatin1String("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (caption.endsWith(QLatin1String("..."))) caption.chop(3);
    return caption;
}

// The key of the command that `action` stands for, as this platform binds
// it, whether the command holds it now or only while the tag is edited.
QString CommandKey(const QAction& action) {
    for (const MainCommands::TCommand& command : MainCommands::Commands)
        if (action.objectName() == QLatin1String(command.Item.Name)) {
            const QList<QKeySequence> keys = MainCommands::CommandKeys(command);
            return keys.isEmpty() ? QString() : keys.first().toString(QKeySequence::NativeText);
        }
    return QString();
}

// The menus' commands with keys, in the menus' order.
std::vector<THandbookKey> MenuKeys(const TfmMain& window) {
    std::vector<THandbookKey> keys;
    for (const TMenuDef& def : MainCommands::Menus) {
        QMenu* menu = window.BarManager->Menu(QString::fromLatin1(def.Item));
        if (!menu) continue;
        for (const QAction* action : menu->actions())
            if (const QString key = action->isSeparator() ? QString() : CommandKey(*action);
                !key.isEmpty())
                keys.push_back(
                    {WithoutAccessLetter(menu->title()), WithoutAccessLetter(action->text()), key});
    }
    return keys;
}

} // namespace

THandbookWindow TakeHandbookWindow() {
    THandbookWindow taken;
    // A home folder of its own, with music in it.
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/korvid-handbook-XXXXXX"));
    if (!root.isValid()) {
        taken.Error = QStringLiteral("no temporary folder for the sample files");
        return taken;
    }
    const QString music = root.filePath(QStringLiteral("Music"));
    for (const char* folder : {"Documents", "Music", "Pictures"})
        if (!MakeSampleFolder(root.filePath(QString::fromLatin1(folder)), &taken.Error))
            return taken;
    if (!WriteSampleMusic(music, &taken.Error)) return taken;

    TQuietDialogs dialogs;
    TMainEnvironment environment;
    environment.SettingsFileName = root.filePath(QStringLiteral("settings/korvid.ini"));
    environment.HomeFolder = root.path();
    environment.Dialogs = &dialogs;
    environment.JournalFolder =
        QFile::encodeName(root.filePath(QStringLiteral("state"))).toStdString();
    environment.Start.Kind = TStartTarget::stFile;
    environment.Start.Folder = music;
    environment.Start.FileNames = {QString::fromUtf8(SampleShownFile)};

    TfmMain window(environment);
    window.show();
    const QString shown = QDir(music).filePath(QString::fromUtf8(SampleShownFile));
    if (!WaitFor([&] {
            return window.ShellList->IsLoaded() && window.GetCurrentFileName() == shown &&
                   window.GetEditState() == esTagged;
        })) {
        taken.Error = QStringLiteral("the window did not show %1").arg(shown);
        return taken;
    }
    // The tree shows the sample's home alone: the pictures are installed
    // with the package, and the build machine's other folders are nobody's
    // business.
    TShellTree* tree = window.ShellTree;
    const QModelIndex home = tree->Model()->index(root.path());
    tree->setRootIndex(home);
    tree->setRootIsDecorated(true);
    // The tree reads the folders it shows off the UI thread.
    if (tree->Model()->canFetchMore(home)) tree->Model()->fetchMore(home);
    WaitFor([&] { return tree->Model()->IsRead(home); });
    tree->scrollTo(tree->currentIndex());
    WaitFor([] { return true; });
    taken.Pictures.push_back({QStringLiteral("main-window.png"), window.grab().toImage()});
    taken.Keys = MenuKeys(window);

    // The album's tracks, as a batch would take them.
    window.ShellList->CurrentView()->setFocus();
    window.ShellList->SelectAll();
    window.ShellList->Selection()->select(window.ShellList->ItemIndex(QStringLiteral("Live")),
                                          QItemSelectionModel::Deselect |
                                              QItemSelectionModel::Rows);
    const QImage batch = ModalPicture<TBatchDialog>([&] { window.bbTagFilesClick(&window); },
                                                    [](TBatchDialog&) { return true; });
    const QImage exporting =
        ModalPicture<TExportDialog>([&] { window.bbExportListClick(&window); },
                                    [](TExportDialog& dialog) { return !dialog.PreviewPending(); });
    window.close();
    if (batch.isNull() || exporting.isNull()) {
        taken.Error = QStringLiteral("the %1 dialog did not open")
                          .arg(batch.isNull() ? QStringLiteral("Tag Selected Files")
                                              : QStringLiteral("Export List"));
        return taken;
    }
    taken.Pictures.push_back({QStringLiteral("tag-files.png"), batch});
    taken.Pictures.push_back({QStringLiteral("export-list.png"), exporting});
    return taken;
}
