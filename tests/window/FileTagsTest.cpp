// What the file list's tag columns read of a file: a name its listing saw
// a regular file at is judged by what opens there, and a file costs the
// calls of its one opening and its reads, counted by strace on this
// program reading a folder as the list does (run with --read-tags FOLDER).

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
#include <sys/stat.h>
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
    void whatIsAtTheNameDecides_data();
    void whatIsAtTheNameDecides();
    void aFileIsOpenedOnce();
};

void FileTagsTest::whatIsAtTheNameDecides_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<QString>("version");
    QTest::newRow("audio with an ID3v2.4 tag") << "file" << true << "2.4";
    // Listed as a regular file, replaced since: the opening must not block,
    // nor the reading take the FIFO for audio.
    QTest::newRow("a FIFO") << "fifo" << false << QString();
    QTest::newRow("a folder") << "folder" << false << QString();
    QTest::newRow("nothing") << "missing" << false << QString();
}

void FileTagsTest::whatIsAtTheNameDecides() {
    QFETCH(QString, kind);
    QFETCH(bool, audio);
    QFETCH(QString, version);
    fixtures::TempFolder folder;
    const std::string path = folder.Path("a.mp3");
    if (kind == "file") folder.Write("a.mp3", Concat({fixtures::ID3v2Tag(500, true, 4), Audio()}));
    if (kind == "fifo") QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    if (kind == "folder") QVERIFY(std::filesystem::create_directory(path));
    for (const bool listedRegular : {false, true}) {
        const TFileTags tags = ReadFileTags(QByteArray::fromStdString(path), TFileTagReading(),
                                            nullptr, listedRegular);
        QCOMPARE(tags.Audio, audio);
        QCOMPARE(tags.ID3v2Text(), version);
    }
}

// Open, fstat, a read at the start, one of the last 128 bytes, one of the
// ID3v2 tag and close: the difference between 100 and 300 files leaves the
// start out.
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
    QVERIFY2(each <= 6.1, qPrintable(QStringLiteral("%1 calls a file").arg(each)));
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--read-tags") == 0) return ReadTagsOf(argv[2]);
    QCoreApplication app(argc, argv);
    FileTagsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FileTagsTest.moc"
