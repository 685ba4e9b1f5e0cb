// Click-to-display: what one click on a file in the list costs, from the
// list's click event to the inspector holding the new rows (the file's
// analysis from disk plus the row fill), and the same with the inspector
// painted at once. Each iteration analyses the file again, as each click
// does.

#include "AudioFixtures.h"
#include "NoDialogs.h"
#include "analysis/InfoRows.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"
#include "window/main/MainWindow.h"
#include "window/shell/ShellList.h"

#include <QAbstractItemView>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// True only when the file opens and the full size goes in: write() returns -1 on an error, which
// the comparison turns into false as well.
bool WriteBytes(const QString& path, const fixtures::Bytes& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// The title must not be empty, because Click ends by checking that the inspector's title row has
// text.
fixtures::TagSpec Tag() {
    return fixtures::TrackTag("A title of some length", "An artist", "An album", "2001",
                              "A comment", 7, 17);
}

} // namespace

// Qt Test calls initTestCase once, then Click for each row of Click_data, then cleanupTestCase.
// One window and its two files therefore serve all four rows.
class TClickToDisplayBench : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;
    // Declared before Window, which is given its address, so that it is destroyed after it.
    TNoDialogs Dialogs;
    std::unique_ptr<TfmMain> Window;

    // Sends a real mouse click to the viewport, since visualRect gives viewport coordinates, then
    // checks that the window took the file up.
    void Select(const QString& name) {
        TShellList* list = Window->ShellList;
        QAbstractItemView* view = list->CurrentView();
        const QModelIndex index = list->ItemIndex(name);
        QVERIFY(index.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QVERIFY(Window->GetCurrentFileName().endsWith(name));
        QCOMPARE(Window->GetEditState(), esTagged);
    }

private slots:
    void initTestCase() {
        QVERIFY(Dir.isValid());
        QDir(Dir.path()).mkpath(QStringLiteral("bin"));
        QDir(Dir.path()).mkpath(QStringLiteral("music"));
        const QString music = Dir.filePath(QStringLiteral("music/"));
        // About four minutes at 128 kbit/s (3.8 MB), as a song is.
        QVERIFY(WriteBytes(
            music + "cbr.mp3",
            fixtures::Concat({fixtures::ConstantRateAudio({}, 9000), fixtures::TagBlock(Tag())})));
        QVERIFY(
            WriteBytes(music + "vbr.mp3",
                       fixtures::Concat({fixtures::XingAudio({}, 9000, fixtures::XingFrames, 9000),
                                         fixtures::TagBlock(Tag())})));
        // The settings file lies in bin, outside the listed music folder.
        TMainEnvironment environment;
        environment.SettingsFileName = Dir.filePath(QStringLiteral("bin/korvid.ini"));
        environment.HomeFolder = Dir.filePath(QStringLiteral("music"));
        environment.Dialogs = &Dialogs;
        Window = std::make_unique<TfmMain>(environment);
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
        // Select needs a valid index, so the listing must have ended first.
        QVERIFY(QTest::qWaitFor([&] { return Window->ShellList->IsLoaded(); }, 10000));
        QTest::qWait(50);
    }
    // Destroys the window here, while the application object, the dialogs and the temporary folder
    // still exist.
    void cleanupTestCase() { Window.reset(); }

    void Click_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("paint");
        QTest::newRow("constant rate, rows filled") << "cbr.mp3" << false;
        QTest::newRow("constant rate, painted") << "cbr.mp3" << true;
        QTest::newRow("Xing VBR, rows filled") << "vbr.mp3" << false;
        QTest::newRow("Xing VBR, painted") << "vbr.mp3" << true;
    }
    void Click() {
        QFETCH(QString, file);
        QFETCH(bool, paint);
        Select(file);
        // Select stays outside the measured loop, so the simulated mouse event is not timed; the
        // handler is called directly instead. repaint() paints before it returns, where update()
        // would only queue the painting past the measurement.
        QBENCHMARK {
            Window->ShellListClick(Window->ShellList);
            if (paint) Window->MpegInspector->viewport()->repaint();
        }
        // An empty title would mean that the loop had timed clicks that filled no rows.
        QVERIFY(!Window->MpegInspector->Text(InspectorIndex(TInfoRowId::irTitle)).isEmpty());
    }
};

QTEST_MAIN(TClickToDisplayBench)
#include "ClickToDisplay.moc"
