// What the file list's tag columns read of a file: the ID3v2 version the
// analysis saw at the start, and no more system calls than the analysis
// itself needs, counted by strace on this program reading a folder as the
// list does (run with --read-tags FOLDER).

#include "window/shell/FileTags.h"
#include "AudioFixtures.h"
#include "TempFolder.h"
#include "analysis/SharedFileFacts.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using fixtures::Bytes;
using fixtures::Concat;

Bytes Audio() {
    return fixtures::ConstantRateAudio({}, 8);
}

// Reads the tags of every file in `folder` as the list's tag jobs do: the
// listing has seen regular files, and the facts are shared.
int ReadTagsOf(const char* folder) {
    DIR* dir = ::opendir(folder);
    if (!dir) return 1;
    std::vector<QByteArray> paths;
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_type == DT_REG) paths.push_back(QByteArray(folder) + '/' + entry->d_name);
    ::closedir(dir);
    TSharedFileFacts facts;
    int audio = 0;
    for (const QByteArray& path : paths)
        audio += ReadFileTags(path, TFileTagReading(), &facts, true).Audio ? 1 : 0;
    return audio == int(paths.size()) ? 0 : 2;
}

// The system calls of this program reading the tags of `folder`; -1 when
// the run failed.
long CallsOfReading(const QString& folder, const QString& counts) {
    QProcess strace;
    strace.start(QStringLiteral("strace"),
                 {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-c"),
                  QStringLiteral("-o"), counts, QCoreApplication::applicationFilePath(),
                  QStringLiteral("--read-tags"), folder});
    if (!strace.waitForFinished(60000) || strace.exitCode() != 0) return -1;
    QFile table(counts);
    if (!table.open(QIODevice::ReadOnly)) return -1;
    // The table ends in "100.00 SECONDS USECS CALLS ERRORS total".
    QByteArray last;
    for (const QByteArray& line : table.readAll().split('\n'))
        if (line.contains(" total")) last = line;
    const QList<QByteArray> fields = last.simplified().split(' ');
    return fields.size() >= 5 ? fields[3].toLong() : -1;
}

} // namespace

class FileTagsTest : public QObject {
    Q_OBJECT

private slots:
    void versionOfTheLeadingID3v2Tag_data();
    void versionOfTheLeadingID3v2Tag();
    void aFileIsOpenedOnce();
};

void FileTagsTest::versionOfTheLeadingID3v2Tag_data() {
    QTest::addColumn<Bytes>("bytes");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<QString>("version");
    Bytes notSyncsafe = fixtures::ID3v2Tag(100);
    notSyncsafe[8] |= 0x80;
    QTest::newRow("none") << Audio() << true << QString();
    QTest::newRow("2.3") << Concat({fixtures::ID3v2Tag(500), Audio()}) << true << "2.3";
    QTest::newRow("2.4 with a footer")
        << Concat({fixtures::ID3v2Tag(500, true, 4), Audio()}) << true << "2.4";
    QTest::newRow("2.2, then a 2.4 tag")
        << Concat({fixtures::ID3v2Tag(50, false, 2), fixtures::ID3v2Tag(60, false, 4), Audio()})
        << true << "2.2";
    // Not a header, so not stepped over: the frames are still found behind it.
    QTest::newRow("a size that is not syncsafe")
        << Concat({notSyncsafe, Audio()}) << true << QString();
    // Only audio gets its columns.
    QTest::newRow("a tag without audio")
        << Concat({fixtures::ID3v2Tag(500), fixtures::Filler(3000)}) << false << QString();
}

void FileTagsTest::versionOfTheLeadingID3v2Tag() {
    QFETCH(Bytes, bytes);
    QFETCH(bool, audio);
    QFETCH(QString, version);
    fixtures::TempFolder folder;
    const QByteArray path = QByteArray::fromStdString(folder.Write("a.mp3", bytes));
    for (const bool listedRegular : {false, true}) {
        const TFileTags tags = ReadFileTags(path, TFileTagReading(), nullptr, listedRegular);
        QCOMPARE(tags.Audio, audio);
        QCOMPARE(tags.ID3v2Text(), version);
    }
}

// Open, fstat, a read at the start, one of the last 128 bytes and close:
// the difference between 100 and 300 files leaves the start out.
void FileTagsTest::aFileIsOpenedOnce() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizers' allocator makes system calls of its own");
#endif
    if (std::system("strace -qq -o /dev/null true >/dev/null 2>&1") != 0)
        QSKIP("strace cannot trace a program here (not installed, or ptrace forbidden)");
    fixtures::TempFolder dir;
    fixtures::TagSpec tag;
    tag.Title = "Title";
    const Bytes bytes = Concat({fixtures::ID3v2Tag(500), Audio(), fixtures::TagBlock(tag)});
    std::filesystem::create_directories(dir.Path("fewer"));
    std::filesystem::create_directories(dir.Path("more"));
    for (int i = 0; i < 300; ++i) {
        if (i < 100) dir.Write("fewer/" + std::to_string(i) + ".mp3", bytes);
        dir.Write("more/" + std::to_string(i) + ".mp3", bytes);
    }
    const QString counts = QString::fromStdString(dir.Path("counts"));
    const long fewer = CallsOfReading(QString::fromStdString(dir.Path("fewer")), counts);
    const long more = CallsOfReading(QString::fromStdString(dir.Path("more")), counts);
    QVERIFY2(fewer > 0 && more > fewer,
             qPrintable(QStringLiteral("%1 and %2").arg(fewer).arg(more)));
    const double each = double(more - fewer) / 200;
    QVERIFY2(each <= 5.1, qPrintable(QStringLiteral("%1 calls a file").arg(each)));
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--read-tags") == 0) return ReadTagsOf(argv[2]);
    QCoreApplication app(argc, argv);
    FileTagsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FileTagsTest.moc"
