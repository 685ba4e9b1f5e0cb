// Renders the main window offscreen to build/screenshots/main-window.png,
// and once more in German to main-window-de.png, so that the layout can be
// looked at without a display.

#include "SourcePlurals.h"
#include "WindowFixture.h"
#include "editor/tagpair/ShownId3v2.h"
#include "window/main/MainWindow.h"
#include "window/main/Translations.h"
#include "window/shell/ShellLink.h"
#include "window/shell/ShellList.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTest>
#include <QTreeView>

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/unsynchronizedlyricsframe.h>

namespace {

// The shown file's ID3v2 tag, as a tagger leaves one: the title the ID3v1
// tag has, a picture and lyrics, so that the picture shows the ID3v2
// category with its frames named.
bool AddId3v2(const QString& path) {
    TagLib::MPEG::File file(QFile::encodeName(path).constData(), false);
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
    tag->setTitle("Morning Tide");
    auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
    picture->setPicture(TagLib::ByteVector(5000, 'P'));
    tag->addFrame(picture);
    auto* lyrics = new TagLib::ID3v2::UnsynchronizedLyricsFrame;
    lyrics->setText("la la");
    tag->addFrame(lyrics);
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v3);
}

// A folder of four files, one of them shown in the inspector, pictured to
// `name` in the screenshot folder.
void Picture(const QString& name) {
    TWindowFixture fixture;
    const QString music = fixture.Home() + QStringLiteral("/Music");
    QVERIFY(QDir().mkpath(music + QStringLiteral("/Live")));
    const QStringList titles = {QStringLiteral("Morning Tide"), QStringLiteral("Salt Road"),
                                QStringLiteral("Northern Lights"), QString()};
    for (int i = 0; i < titles.size(); ++i)
        WriteMp3File(
            music +
                QStringLiteral("/%1 Track %2.mp3").arg(i + 1, 2, 10, QLatin1Char('0')).arg(i + 1),
            titles[i], 40 + 10 * i);
    WriteMp3File(music + QStringLiteral("/notes.txt"));
    QVERIFY(AddId3v2(music + QStringLiteral("/01 Track 1.mp3")));

    auto window = fixture.Open(false);
    window->ShellLink->SetPath(music);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(WaitForList(*window));
    QCOMPARE(window->ShellList->ItemCount(), 5); // the folder and four files
    // The first file picked, as a click picks it: its facts in the inspector.
    QTreeView* report = window->ShellList->ReportView();
    report->setCurrentIndex(report->model()->index(1, 0, report->rootIndex()));
    window->ShellListClick(window->ShellList);
    window->UpdateStatusBar();
    // Its ID3v2 tag is read off the window's thread.
    QVERIFY(QTest::qWaitFor(
        [&] { return window->GetShownId3v2()->State() == TShownId3v2::TState::Read; }));

    const QImage image = window->grab().toImage();
    QVERIFY(!image.isNull());
    QVERIFY(QDir().mkpath(QStringLiteral(KORVID_SCREENSHOT_DIR)));
    const QString file = QStringLiteral(KORVID_SCREENSHOT_DIR "/") + name;
    QVERIFY(image.save(file));
    qInfo("screenshot: %s", qPrintable(file));
}

} // namespace

class TScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void MainWindow() { Picture(QStringLiteral("main-window.png")); }

    void MainWindowInGerman() {
        // As the program loads them for LANGUAGE=de.
        InstallSourcePlurals();
        TTranslations german;
        QCOMPARE(german.Install({QStringLiteral("de")},
                                QStringLiteral(KORVID_TRANSLATIONS_BUILD_DIR),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
                 QStringLiteral("de"));
        Picture(QStringLiteral("main-window-de.png"));
    }
};

QTEST_MAIN(TScreenshotTest)
#include "ScreenshotTest.moc"
