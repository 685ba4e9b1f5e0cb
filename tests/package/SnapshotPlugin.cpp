// A generic Qt plugin that the package test loads into the installed korvid
// (QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS=korvidsnapshot), so that the
// program runs as installed, offscreen, and is still looked at from inside:
// once a label of the main window's status bar shows the text of
// KORVID_SNAPSHOT_UNTIL, the plugin saves a picture of the window to
// KORVID_SNAPSHOT, prints the status bar's texts and ends the program with
// status 0; when the text has not come after 30 s, with status 3.

#include <QApplication>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int PollMilliseconds = 100;
constexpr int GiveUpMilliseconds = 30000;
// Time for the list's icons and the inspector to paint after the text came.
constexpr int SettleMilliseconds = 500;

class TSnapshotTaker : public QObject {
public:
    TSnapshotTaker()
        : Until(qEnvironmentVariable("KORVID_SNAPSHOT_UNTIL")),
          Picture(qEnvironmentVariable("KORVID_SNAPSHOT")) {
        Clock.start();
        connect(&Poll, &QTimer::timeout, this, &TSnapshotTaker::Look);
        Poll.start(PollMilliseconds);
    }

private:
    QString Until;
    QString Picture;
    QTimer Poll;
    QElapsedTimer Clock;

    static QMainWindow* MainWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<QMainWindow*>(widget); window && window->isVisible())
                return window;
        return nullptr;
    }

    static QStringList StatusTexts(QMainWindow* window) {
        QStringList texts;
        if (!window->statusBar()->currentMessage().isEmpty())
            texts << window->statusBar()->currentMessage();
        for (const QLabel* label : window->statusBar()->findChildren<QLabel*>())
            if (!label->text().isEmpty()) texts << label->text();
        return texts;
    }

    void Look() {
        QMainWindow* window = MainWindow();
        const bool arrived = window && StatusTexts(window).join(QLatin1Char('\n')).contains(Until);
        if (!arrived && Clock.elapsed() < GiveUpMilliseconds) return;
        Poll.stop();
        QTimer::singleShot(SettleMilliseconds, this, [this, arrived] { Finish(arrived ? 0 : 3); });
    }

    void Finish(int status) {
        QMainWindow* window = MainWindow();
        if (!window) {
            std::fprintf(stderr, "snapshot: no main window was shown\n");
            QCoreApplication::exit(3);
            return;
        }
        std::printf("window: %s\n", qPrintable(window->windowTitle()));
        for (const QString& text : StatusTexts(window))
            std::printf("status: %s\n", qPrintable(text));
        std::fflush(stdout);
        if (!Picture.isEmpty() && !window->grab().save(Picture, "PNG")) {
            std::fprintf(stderr, "snapshot: cannot write %s\n", qPrintable(Picture));
            status = 3;
        }
        if (status != 0)
            std::fprintf(stderr, "snapshot: the status bar did not show \"%s\"\n",
                         qPrintable(Until));
        QCoreApplication::exit(status);
    }
};

} // namespace

class TSnapshotPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "SnapshotPlugin.json")

public:
    // The application keeps the object and deletes it at its end.
    QObject* create(const QString& /*key*/, const QString& /*arguments*/) override {
        return new TSnapshotTaker;
    }
};

#include "SnapshotPlugin.moc"
