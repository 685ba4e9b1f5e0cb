/*
 * Builds the surroundings a main window needs inside a temporary folder, opens a window on them
 * and waits until its list has settled. Tests set the fixture's fields first, Environment gathers
 * them into one object, and Open hands that to a new window. What the window asks or reports
 * through the callbacks lands back in the fixture, where the test can read it.
 */
#include "WindowFixture.h"

#include "SourcePlurals.h"
#include "TestFiles.h"
#include "window/main/MainWindow.h"
#include "window/shell/ShellList.h"

#include <QDir>
#include <QFile>
#include <QTest>

TWindowFixture::TWindowFixture() {
    // As the program has them from its start: "1 file", not "1 file(s)".
    InstallSourcePlurals();
    Volume.Examined = true;
    Volume.FileSystemType = 0xEF53; // ext4
    QDir(Root.path()).mkpath(QStringLiteral("bin"));
    QDir(Root.path()).mkpath(QStringLiteral("home"));
    HandbookPages = {Root.filePath(QStringLiteral("share/handbook/index.html"))};
}

QString TWindowFixture::SettingsFile() const {
    return Root.filePath(QStringLiteral("bin/korvid.ini"));
}

QString TWindowFixture::JournalFolder() const {
    return Root.filePath(QStringLiteral("state/korvid"));
}

QString TWindowFixture::Home() const {
    return Root.filePath(QStringLiteral("home"));
}

QString TWindowFixture::Home(const QString& name) const {
    return Home() + QLatin1Char('/') + name;
}

// The callbacks capture this and Dialogs is passed by address, so the fixture must outlive every
// window made from the result.
TMainEnvironment TWindowFixture::Environment() {
    TMainEnvironment environment;
    environment.SettingsFileName = SettingsFile();
    environment.HomeFolder = Home();
    environment.VolumeQuery = [this](const QString& folder) {
        Queried << folder;
        // Volume is read at each query, so a test can change the answer while a window is open.
        return Volume;
    };
    environment.Dialogs = &Dialogs;
    environment.ShowAbout = [this](QWidget*) { ++AboutShown; };
    environment.HandbookPages = HandbookPages;
    environment.TagWrites = TagWrites;
    environment.Background = Background;
    // encodeName turns the path into the file system's own bytes, which the std::string then
    // carries.
    environment.JournalFolder = QFile::encodeName(JournalFolder()).toStdString();
    return environment;
}

std::unique_ptr<TfmMain> TWindowFixture::Open(bool show) {
    auto window = std::make_unique<TfmMain>(Environment());
    if (show) {
        window->show();
        // A window that never gets exposed gives a null pointer, so the caller must check before
        // using it.
        if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    }
    WaitForList(*window);
    return window;
}

bool WaitForList(TfmMain& window) {
    // Polls while running the event loop, for at most 10 seconds; false means the listing had not
    // arrived by then.
    const bool loaded = QTest::qWaitFor([&] { return window.ShellList->IsLoaded(); }, 10000);
    // The refresh that follows the listing is queued behind it.
    QTest::qWait(20);
    return loaded;
}

void WriteMp3File(const QString& path, const QString& title, int frames) {
    // MPEG-1 Layer III, 128 kbit/s, 44100 Hz, joint stereo, no CRC: 417
    // bytes a frame. The header's original bit stays clear.
    fixtures::FrameSpec shape;
    shape.Original = false;
    // The default of eight frames gives 8 × 417 = 3336 bytes of audio.
    fixtures::Bytes bytes = fixtures::ConstantRateAudio(shape, frames);
    // Null and empty differ here: the default QString() writes no tag, while an empty but non-null
    // title writes a tag without a title.
    if (!title.isNull()) {
        fixtures::TagSpec tag;
        tag.Title = title.toLatin1().toStdString();
        tag.Genre = 12; // Other
        bytes = fixtures::Concat({bytes, fixtures::TagBlock(tag)});
    }
    WriteFileBytes(path, bytes);
}
