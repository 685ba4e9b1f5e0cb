// The window among the odd things a music folder can hold: names that are
// not UTF-8, that hold a line break or fill the 255 bytes a name may have,
// links that loop or lead nowhere, a FIFO, a socket and device nodes, a
// folder nobody may read. Clicking each must neither hang nor crash: an
// audio file is shown, anything else clears the display without a word,
// and the window goes on showing the next file. And a save whose file went
// away, or turned read-only, after it was shown reports the file and keeps
// the edits.

#include "TagWindowDriver.h"
#include "WindowFixture.h"
#include "WriteFaults.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"
#include "window/main/MainWindow.h"
#include "window/shell/ShellList.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using R = TInfoRowId;
using TKind = TRecordingDialogs::TKind;

namespace {

fixtures::TagSpec Tag(const std::string& title) {
    fixtures::TagSpec tag;
    tag.Title = title;
    tag.Genre = 12;
    return tag;
}

// Makes the entry called `name` (raw bytes) in `folder`; an empty text when
// made, else why not.
using TMake = std::function<QString(const QByteArray& folder, const QByteArray& name)>;

QString Errno(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

TMake AudioFile(const char* title) {
    return [title](const QByteArray& folder, const QByteArray& name) {
        const fixtures::Bytes bytes = Mp3WithTag(Tag(title));
        // Written through the raw name, which QFile may not spell back.
        const QByteArray path = folder + '/' + name;
        FILE* out = std::fopen(path.constData(), "wb");
        if (!out) return Errno("fopen");
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        std::fclose(out);
        return written ? QString() : Errno("fwrite");
    };
}

TMake Link(const QByteArray& target) {
    return [target](const QByteArray& folder, const QByteArray& name) {
        const QByteArray to = target.startsWith('/') ? target : folder + '/' + target;
        return symlink(to.constData(), (folder + '/' + name).constData()) == 0 ? QString()
                                                                               : Errno("symlink");
    };
}

TMake Fifo() {
    return [](const QByteArray& folder, const QByteArray& name) {
        return mkfifo((folder + '/' + name).constData(), 0644) == 0 ? QString() : Errno("mkfifo");
    };
}

TMake Socket() {
    return [](const QByteArray& folder, const QByteArray& name) {
        const QByteArray path = folder + '/' + name;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= int(sizeof address.sun_path)) return QStringLiteral("path too long");
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) return Errno("socket");
        const int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        const QString why = bound == 0 ? QString() : Errno("bind");
        close(fd);
        return why;
    };
}

// The zero device reads without end: opening it would hang an analysis.
TMake ZeroDevice() {
    return [](const QByteArray& folder, const QByteArray& name) {
        return mknod((folder + '/' + name).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0
                   ? QString()
                   : Errno("mknod");
    };
}

TMake LockedFolder() {
    return [](const QByteArray& folder, const QByteArray& name) {
        const QByteArray path = folder + '/' + name;
        if (mkdir(path.constData(), 0755) != 0) return Errno("mkdir");
        const QString inside = AudioFile("Hidden")(path, "inside.mp3");
        if (!inside.isEmpty()) return inside;
        return chmod(path.constData(), 0) == 0 ? QString() : Errno("chmod");
    };
}

} // namespace

class TStrangeFoldersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> Fixture;
    std::unique_ptr<TfmMain> Window;

    QByteArray HomeBytes() const { return QFile::encodeName(Fixture->Home()); }
    TRecordingDialogs& Dialogs() { return Fixture->Dialogs; }

    void Open() {
        Window = Fixture->Open();
        QVERIFY(Window);
    }

    // The window shows the plain file: what each case comes back to.
    void ShowsPlainFile() {
        QVERIFY(ClickListItem(*Window, QStringLiteral("plain.mp3")));
        QCOMPARE(Window->GetEditState(), esTagged);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Plain"));
    }

private slots:
    void init() {
        Fixture = std::make_unique<TWindowFixture>();
        QVERIFY(AudioFile("Plain")(HomeBytes(), "plain.mp3").isEmpty());
        QVERIFY(AudioFile("Other")(HomeBytes(), "other.mp3").isEmpty());
    }
    void cleanup() {
        Window.reset();
        // QTemporaryDir can neither enter a folder left unreadable nor name
        // a file whose name is not UTF-8; the standard library takes bytes.
        chmod((HomeBytes() + "/locked.mp3").constData(), 0755);
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(Fixture->Root.path()).toStdString(), ignored);
        Fixture.reset();
    }

    void EachEntryShowsOrClears_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<TMake>("make");
        QTest::addColumn<QString>("title"); // empty: the display clears
        QTest::newRow("name with a line break")
            << QByteArray("two\nlines.mp3") << AudioFile("Line break") << "Line break";
        QTest::newRow("255-byte name")
            << QByteArray(251, 'n') + ".mp3" << AudioFile("Long") << "Long";
        QTest::newRow("name that is not UTF-8")
            << QByteArray("caf\xE9 \xFF.mp3") << AudioFile("Latin-1") << "Latin-1";
        QTest::newRow("link to itself") << QByteArray("loop.mp3") << Link("loop.mp3") << "";
        QTest::newRow("links in a ring") << QByteArray("ring1.mp3") << Link("ring1.mp3.next") << "";
        QTest::newRow("link to nowhere") << QByteArray("dangling.mp3") << Link("missing") << "";
        QTest::newRow("FIFO") << QByteArray("pipe.mp3") << Fifo() << "";
        QTest::newRow("socket") << QByteArray("sock.mp3") << Socket() << "";
        QTest::newRow("zero device") << QByteArray("zero.mp3") << ZeroDevice() << "";
        QTest::newRow("link to the zero device")
            << QByteArray("dev.mp3") << Link("/dev/zero") << "";
        QTest::newRow("unreadable folder") << QByteArray("locked.mp3") << LockedFolder() << "";
    }
    void EachEntryShowsOrClears() {
        QFETCH(QByteArray, name);
        QFETCH(TMake, make);
        QFETCH(QString, title);
        const QString why = make(HomeBytes(), name);
        if (!why.isEmpty()) QSKIP(qPrintable(QStringLiteral("cannot make the entry: ") + why));
        if (name == "ring1.mp3")
            QVERIFY(Link("ring1.mp3")(HomeBytes(), "ring1.mp3.next").isEmpty());
        Open();
        ShowsPlainFile();

        // The list shows every entry, a name that is not UTF-8 with U+FFFD
        // in place of its stray bytes; a click reaches the file by its bytes.
        const QString shown = QString::fromUtf8(name);
        QVERIFY2(ClickListItem(*Window, shown), "the entry is not listed");
        QVERIFY(Window->ShellList->SelectedCount() == 1);
        if (title.isEmpty()) {
            QCOMPARE(Window->GetEditState(), esNone);
            QCOMPARE(RowText(*Window, R::irTitle), QString());
        } else {
            QCOMPARE(Window->GetEditState(), esTagged);
            QCOMPARE(RowText(*Window, R::irTitle), title);
        }
        QVERIFY(Dialogs().Calls.empty());
        ShowsPlainFile();
    }

    // Opening a folder nobody may read: the list shows it empty or stays
    // where it was; either way the window goes on.
    void OpeningAnUnreadableFolder() {
        QVERIFY(LockedFolder()(HomeBytes(), "locked.mp3").isEmpty());
        // Root reads any folder: look as "nobody", which needs the way there.
        QVERIFY(chmod(QFile::encodeName(Fixture->Root.path()).constData(), 0755) == 0);
        QVERIFY(chmod(HomeBytes().constData(), 0755) == 0);
        Open();
        {
            fixtures::Unwritable nobody((HomeBytes() + "/locked.mp3").toStdString());
            if (!nobody.Active()) QSKIP(nobody.Reason().c_str());
            Window->ShellList->SetPath(Fixture->Home(QStringLiteral("locked.mp3")));
            QTest::qWait(300);
            QCOMPARE(Window->ShellList->ItemCount(), 0);
            ClickListSpace(*Window);
            QCOMPARE(Window->GetEditState(), esNone);
        }
        QVERIFY(Window->ShellList->SetPath(Fixture->Home()));
        QVERIFY(WaitForList(*Window));
        ShowsPlainFile();
    }

    // Edits on a shown file that then turns read-only: the save reports the
    // file with the reason and keeps the edits; the file is not changed, and
    // Undo shows the file's own tag. (A file that goes clears the rows: see
    // the tag editing tests.)
    void SaveAfterTheFileTurnedReadOnly() {
        const QString path = Fixture->Home(QStringLiteral("other.mp3"));
        const QByteArray before = ReadFileBytes(path);
        // "nobody" must reach the file to be refused by its mode.
        QVERIFY(chmod(QFile::encodeName(Fixture->Root.path()).constData(), 0755) == 0);
        QVERIFY(chmod(HomeBytes().constData(), 0755) == 0);
        Open();
        QVERIFY(ClickListItem(*Window, QStringLiteral("other.mp3")));
        QVERIFY(TypeIntoRow(*Window, R::irTitle, QStringLiteral("Kept")));
        QCOMPARE(Window->GetEditState(), esModified);

        Dialogs().Answers = {true};
        {
            fixtures::Unwritable readOnly(QFile::encodeName(path).toStdString());
            if (!readOnly.Active()) QSKIP(readOnly.Reason().c_str());
            QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        }
        QCOMPARE(Dialogs().Calls.size(), std::size_t(2));
        QCOMPARE(Dialogs().Calls[1].Kind, TKind::Warning);
        const QString text = Dialogs().Calls[1].Text;
        QVERIFY2(text.startsWith(QStringLiteral("Error writing ID3 tag to \"%1\"").arg(path)),
                 qPrintable(text));
        QVERIFY2(text.contains(QString::fromLocal8Bit(strerror(EACCES))), qPrintable(text));
        QCOMPARE(Window->GetEditState(), esModified);
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Kept"));
        QCOMPARE(ReadFileBytes(path), before);

        // The record is still the file's as read: Undo shows its own tag, not
        // the texts that were not written.
        QVERIFY(ClickCommand(*Window, "bbUndoTagEdit"));
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Other"));
        QCOMPARE(Window->GetEditState(), esTagged);
        ShowsPlainFile();
    }
};

QTEST_MAIN(TStrangeFoldersTest)
#include "StrangeFoldersTest.moc"
