// The file list's model on its own: paths kept as their bytes, the order of
// names, masks, a folder read off the UI thread with names that are not
// UTF-8, sorting, changes from outside (seen by the watcher, or by a
// re-reading when no watcher sees them) and the tag columns.

#include "window/shell/FolderModel.h"
#include "AudioFixtures.h"
#include "TestFiles.h"
#include "analysis/TagEncoding.h"
#include "window/common/PosixPath.h"
#include "window/shell/FileMask.h"
#include "window/shell/FileTags.h"
#include "window/shell/ListColumns.h"

#include <QFont>
#include <QItemSelectionModel>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Latin-1 "café" and windows-1251 "Привет": names from old media.
const QByteArray Latin1Name("caf\xE9.mp3");
// The dot after \xF2 ends the hex escape. A hex digit in its place would be read as part of the
// same escape and change the byte.
const QByteArray Cp1251Name("\xCF\xF0\xE8\xE2\xE5\xF2.mp3");

// A temporary folder made and removed through bytes: QTemporaryDir cannot
// remove a name that is not UTF-8.
class TByteFolder {
public:
    // mkdtemp fills in the X's of the array it is given, so the pattern has to be a writable local
    // array and not a pointer to a literal. The result points into that array; Path takes its own
    // copy before the array goes out of scope.
    TByteFolder() {
        char pattern[] = "/tmp/FolderModelTest-XXXXXX";
        Path = ::mkdtemp(pattern);
    }
    ~TByteFolder() {
        // The overload with an error_code reports a failed removal instead of throwing it out of a
        // destructor. remove_all deletes a symbolic link itself and does not follow it, so links
        // in the folder need no special care.
        std::error_code ignored;
        std::filesystem::remove_all(Path.toStdString(), ignored);
    }
    QByteArray File(const QByteArray& name) const { return Path + '/' + name; }
    bool Write(const QByteArray& name, const fixtures::Bytes& bytes) const {
        return WriteRawFile(File(name), bytes);
    }
    bool Write(const QByteArray& name, const QByteArray& text) const {
        return Write(name, fixtures::Bytes(text.begin(), text.end()));
    }
    // Opening with "ab" keeps the bytes already there and writes after them. fclose stands first
    // in the condition so that the file is closed even after a short write, and its result counts
    // because buffered bytes may reach the disk only then.
    bool Append(const QByteArray& name, const fixtures::Bytes& bytes) const {
        FILE* out = std::fopen(File(name).constData(), "ab");
        if (!out) return false;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        return std::fclose(out) == 0 && written;
    }

    QByteArray Path;
};

// TagColumns expects "128 kbps" and "00:00:00" for this audio, so another frame spec or a longer
// run needs those values changed too.
fixtures::Bytes Audio() {
    return fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 8);
}

// The block has to be the last thing in a file, since an ID3v1 tag is looked for at the end. Genre
// 12 is "Other" in the ID3v1 list, the text TagColumns expects.
fixtures::Bytes Tag(const std::string& title) {
    fixtures::TagSpec tag;
    tag.Title = title;
    tag.Genre = 12;
    return fixtures::TagBlock(tag);
}

// Names are taken in row order, so comparing the result with a list checks both which entries are
// there and how they are sorted.
QStringList Shown(const TFolderModel& model) {
    QStringList names;
    for (int row = 0; row < model.Count(); ++row)
        names << model.EntryAt(row).Shown;
    return names;
}

// The row is looked up by name at each call, so a test can sort the model or change the folder in
// between without keeping row numbers.
QString Cell(const TFolderModel& model, const QByteArray& name, TListColumn column) {
    return model.index(model.RowOfName(name), int(column)).data().toString();
}

// qWaitFor keeps running the event loop while it waits, which lets the result of the background
// reading reach the model. It gives up with false after five seconds. This serves the first
// listing; tests that cause a second one wait for ListingApplied instead, since a listing is there
// already.
bool WaitForListing(TFolderModel& model) {
    return QTest::qWaitFor([&] { return model.HasListing(); }, 5000);
}

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data, so the two names must change together. Tests that need files declare the folder
// before the model: locals are destroyed in reverse order, so the model is gone before its folder
// is removed.
class TFolderModelTest : public QObject {
    Q_OBJECT

private slots:
    void PathsKeepEveryByte_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("ASCII") << QByteArray("/music/a b.mp3") << true;
        QTest::newRow("UTF-8") << QByteArray("/m/\xD0\x96\xD0\xB0\xD0\xBD.mp3") << true;
        // These four bytes are U+1F3B5, beyond U+FFFF, so the QString holds them as a surrogate
        // pair that must be joined again on the way back to bytes.
        QTest::newRow("four-byte character") << QByteArray("/m/\xF0\x9F\x8E\xB5.mp3") << true;
        QTest::newRow("Latin-1") << "/m/" + Latin1Name << false;
        QTest::newRow("windows-1251") << "/m/" + Cp1251Name << false;
        // E9 opens a three-byte sequence and nothing follows it. Coming right after a valid
        // four-byte character, it checks that the bad byte is found at the correct place and the
        // good character is left whole.
        QTest::newRow("stray byte after a four-byte character")
            << QByteArray("/m/\xF0\x9F\x8E\xB5\xE9") << false;
        // C0 AF would decode to 0x2F, a slash, in two bytes where one is enough. UTF-8 forbids
        // such forms, and taking it for a slash would split the name.
        QTest::newRow("overlong slash") << QByteArray("/m/\xC0\xAF") << false;
        // ED A0 80 works out to U+D800, half of a surrogate pair, which UTF-8 may not encode.
        QTest::newRow("encoded surrogate") << QByteArray("/m/\xED\xA0\x80") << false;
        // E2 announces three bytes but the name ends after two.
        QTest::newRow("cut short") << QByteArray("/m/\xE2\x82") << false;
        // F4 90 80 80 works out to 0x110000, one past the last code point, although the lead byte
        // F4 is itself allowed.
        QTest::newRow("above U+10FFFF") << QByteArray("/m/\xF4\x90\x80\x80") << false;
    }
    void PathsKeepEveryByte() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QCOMPARE(IsUtf8(bytes), utf8);
        const QString path = PathFromNative(bytes);
        // The way to QString and back must give the same bytes for the invalid rows as well, where
        // plain decoding would turn different bytes into the same mark.
        QCOMPARE(NativePath(path), bytes);
        if (utf8) QCOMPARE(path, QString::fromUtf8(bytes));
        // Shown, the stray bytes are marks; the rest reads as it is.
        const QString shown = ShownPath(path);
        // The check works in both directions because no row contains a real U+FFFD: a mark appears
        // exactly when the bytes are not UTF-8.
        QCOMPARE(shown.contains(QChar::ReplacementCharacter), !utf8);
        QVERIFY(shown.startsWith(QStringLiteral("/m")));
        // Text operations keep the bytes too.
        QCOMPARE(NativePath(CleanAbsolutePath(path + QStringLiteral("/x/.."))), bytes);
        // JoinPath puts in the slash itself, as the path passed here has none at its end.
        QCOMPARE(NativePath(JoinPath(path, QStringLiteral("y"))), bytes + "/y");
    }

    // In each row a must come before b; the test also swaps them, so an order that answers the
    // same both ways fails.
    void NamesInTheOrderPeopleExpect_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // Character by character, '1' is less than '9' and track 10 would come first. Read as
        // numbers, 9 is less than 10.
        QTest::newRow("numbers by value") << "track 9.mp3"
                                          << "track 10.mp3";
        // Both numbers are 2, so " b" against " c" decides. If the zero counted, "02 c" would come
        // first, as '0' is less than '2'.
        QTest::newRow("leading zeros do not count") << "2 b.mp3"
                                                    << "02 c.mp3";
        // In code order 'B' (0x42) comes before 'a' (0x61), so this row fails if case is not
        // folded first.
        QTest::newRow("letters without regard to case") << "apple"
                                                        << "Banana";
        QTest::newRow("a prefix first") << "song"
                                        << "song 2";
        QTest::newRow("same but for case: code order") << "ABC"
                                                       << "abc";
        // Both are "a" with the number 1, a tie that code order breaks: '0' is less than '1', so
        // a01 goes first. Without such a last step two different names would compare as equal.
        QTest::newRow("same number: code order") << "a01"
                                                 << "a1";
    }
    void NamesInTheOrderPeopleExpect() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QVERIFY(CompareNames(a, b) < 0);
        QVERIFY(CompareNames(b, a) > 0);
        QCOMPARE(CompareNames(a, a), 0);
    }

    // Sort keys order names as CompareNames does (a large folder is sorted
    // by its keys, rows added later by CompareNames).
    void SortKeysAgreeWithTheNameOrder() {
        // The names are picked for the places where a key could go wrong: digit runs of eight,
        // nine and ten digits, zero written in several lengths, punctuation beside letters,
        // accented letters in both cases, names with replacement marks, and the empty name.
        const QStringList names = {"track 9.mp3",
                                   "track 10.mp3",
                                   "Track 010.mp3",
                                   "track 0.mp3",
                                   "track 000.mp3",
                                   "track.mp3",
                                   "track",
                                   "trackA",
                                   "tracka",
                                   "2",
                                   "02",
                                   "10",
                                   "1 2",
                                   "12",
                                   "a123456789b",
                                   "a1234567890b",
                                   "a99999999b",
                                   "a100000000b",
                                   "a0b",
                                   "a00b",
                                   "ab",
                                   "a-b",
                                   "a_b",
                                   "a.b",
                                   "a9.b",
                                   "\u00C9t\u00E9",
                                   "\u00E9t\u00E9",
                                   "etude",
                                   "\u00DF",
                                   "ss",
                                   QString::fromUtf8(Latin1Name),
                                   QString::fromUtf8(Cp1251Name),
                                   ""};
        // Every name meets every other in both orders, and itself, so a key that is right only one
        // way round is caught.
        for (const QString& a : names)
            for (const QString& b : names) {
                const int byNames = CompareNames(a, b);
                // Only the sign of a key comparison matters. Should "track 10.mp3" and "Track
                // 010.mp3" get equal keys, the names must follow code order: 'T' (0x54) is less
                // than 't' (0x74), so CompareNames has to give 1 for this pair as written.
                const int byKeys = NameSortKey(a).compare(NameSortKey(b));
                // Equal keys leave the order to code order, as the names do.
                if (byKeys != 0)
                    QVERIFY2((byKeys < 0) == (byNames < 0), qPrintable(a + " | " + b));
                else
                    QCOMPARE(byNames, a.compare(b) < 0 ? -1 : (a == b ? 0 : 1));
            }
    }

    void MasksMatchWholeNames_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::newRow("mp? any case") << "*.mp?"
                                      << "SONG.MP3" << true;
        // The mask fits "song.mp3" but ".bak" is left over, and a match has to use up the whole
        // name.
        QTest::newRow("whole name only") << "*.mp?"
                                         << "song.mp3.bak" << false;
        QTest::newRow("question mark is one character") << "?.mp3"
                                                        << "ab.mp3" << false;
        // The space after the semicolon must not become part of the second mask, or "*.wav" would
        // match nothing here.
        QTest::newRow("second of two masks") << "*.mp3; *.wav"
                                             << "a.WAV" << true;
        // The first star takes "x", the second has to grow over "xax" before the final b fits. A
        // matcher that does not retry with a longer star fails at the x after the first a.
        QTest::newRow("star needs to back up") << "*a*b"
                                               << "xaxaxb" << true;
        // The b of the mask fits the b in the name, but an x follows it. The last star cannot take
        // that x, because the b must be the name's last character.
        QTest::newRow("star cannot end early") << "*a*b"
                                               << "xaxbx" << false;
        QTest::newRow("empty filter lists every file") << ""
                                                       << "anything" << true;
        QTest::newRow("every file") << "*.mp3;*"
                                    << "noext" << true;
        // The mask is applied to the name as shown, where the bad byte is one replacement
        // character that the star takes like any other.
        QTest::newRow("a name shown with marks")
            << "*.mp3" << QString::fromUtf8(Latin1Name) << true;
    }
    void MasksMatchWholeNames() {
        QFETCH(QString, filter);
        QFETCH(QString, name);
        QFETCH(bool, matches);
        QCOMPARE(TFileMask(filter).Matches(name), matches);
    }

    // Names that are not UTF-8 are listed, shown with marks and their bytes
    // in the tooltip, and reached by their bytes; folders and links to
    // folders pass every mask and come first.
    void EveryEntryIsListedByItsBytes() {
        TByteFolder dir;
        for (const QByteArray& name : {Latin1Name, Cp1251Name, QByteArray("plain.mp3")})
            QVERIFY(dir.Write(name, Audio()));
        QVERIFY(dir.Write("notes.txt", QByteArray("x")));
        QVERIFY(::mkdir(dir.File("sub").constData(), 0755) == 0);
        // The target is relative and is resolved from the link's own folder, so zlink leads to the
        // sub made just above.
        QVERIFY(::symlink("sub", dir.File("zlink").constData()) == 0);

        TFolderModel model;
        model.SetMask(QStringLiteral("*.mp3"));
        // The spy is connected before SetFolder so that the signal of the first listing cannot be
        // missed.
        QSignalSpy applied(&model, &TFolderModel::ListingApplied);
        model.SetFolder(dir.Path);
        QCOMPARE(model.Count(), 0); // read in the background
        QVERIFY(WaitForListing(model));
        QCOMPARE(applied.count(), 1);
        // Three songs, sub and zlink; notes.txt does not fit the mask.
        QCOMPARE(model.Count(), 5);
        QCOMPARE(model.EntryAt(0).Name, QByteArray("sub"));
        QCOMPARE(model.EntryAt(1).Name, QByteArray("zlink"));
        QVERIFY(model.EntryAt(1).Folder);

        for (const QByteArray& name : {Latin1Name, Cp1251Name}) {
            const int row = model.RowOfName(name);
            // Rows 0 and 1 are the two folders, so a file can start at row 2 at the earliest.
            QVERIFY(row >= 2);
            QCOMPARE(model.PathAt(row), dir.File(name));
            const QModelIndex index = model.index(row, 0);
            QVERIFY(index.data().toString().contains(QChar::ReplacementCharacter));
            QVERIFY(index.data().toString().endsWith(QStringLiteral(".mp3")));
            QVERIFY(index.data(Qt::ToolTipRole).toString().contains(EscapedBytes(name)));
            QVERIFY(model.flags(index).testFlag(Qt::ItemIsEditable));
        }
        // The byte E9 is written out as the four characters \xE9, which keeps names apart that
        // look alike when shown with marks.
        QCOMPARE(EscapedBytes(Latin1Name), QStringLiteral("caf\\xE9.mp3"));
        QVERIFY(!model.index(model.RowOfName("plain.mp3"), 0).data(Qt::ToolTipRole).isValid());
        QCOMPARE(model.RowOfName("notes.txt"), -1);

        // The name as shown is never taken for the path: a rename writes the
        // new name's bytes and moves the row to its place.
        const int row = model.RowOfName(Latin1Name);
        // Rename gives 0 on success and an errno value otherwise, as the EEXIST below shows.
        // Nothing waits after the call, so the model must have moved the row by the time it
        // returns.
        QCOMPARE(model.Rename(row, "a.mp3"), 0);
        QVERIFY(::access(dir.File("a.mp3").constData(), F_OK) == 0);
        QVERIFY(::access(dir.File(Latin1Name).constData(), F_OK) != 0);
        QCOMPARE(model.EntryAt(2).Name, QByteArray("a.mp3"));
        // plain.mp3 exists, and a bare rename(2) would replace it without a word; the model has to
        // refuse instead.
        QCOMPARE(model.Rename(2, "plain.mp3"), EEXIST);
    }

    void SortingKeepsFoldersFirst() {
        TByteFolder dir;
        // With sizes 300, 100 and 200 for b, a and c, the order by size differs from the order by
        // name, so a sort that did nothing would show.
        QVERIFY(dir.Write("b.mp3", QByteArray(300, 'b')));
        QVERIFY(dir.Write("a.wav", QByteArray(100, 'a')));
        QVERIFY(dir.Write("c.mp3", QByteArray(200, 'c')));
        QVERIFY(::mkdir(dir.File("folder").constData(), 0755) == 0);
        TFolderModel model;
        model.SetFolder(dir.Path);
        QVERIFY(WaitForListing(model));
        QCOMPARE(Shown(model), QStringList({"folder", "a.wav", "b.mp3", "c.mp3"}));
        // Descending order turns the files round but not the folder, which stays in front in both
        // directions.
        model.sort(int(TListColumn::Size), Qt::DescendingOrder);
        QCOMPARE(Shown(model), QStringList({"folder", "b.mp3", "c.mp3", "a.wav"}));
        model.sort(int(TListColumn::Type), Qt::AscendingOrder);
        QCOMPARE(Shown(model), QStringList({"folder", "b.mp3", "c.mp3", "a.wav"}));
        QCOMPARE(Cell(model, "a.wav", TListColumn::Type), QStringLiteral("WAV File"));
        // A file that grows moves to its place in the size order.
        model.sort(int(TListColumn::Size), Qt::AscendingOrder);
        // a.wav grows from 100 to 1000 bytes, past 200 and 300, and so goes from first file to
        // last. The news comes through the event loop, so the order is polled for and not compared
        // at once.
        QVERIFY(dir.Write("a.wav", QByteArray(1000, 'a')));
        QTRY_COMPARE(Shown(model), QStringList({"folder", "c.mp3", "b.mp3", "a.wav"}));
    }

    // A new mask reads the folder again; rows still listed keep their
    // selection.
    void AMaskChangeKeepsTheSelection() {
        TByteFolder dir;
        for (const char* name : {"a.mp3", "b.mp3", "c.wav"})
            QVERIFY(dir.Write(name, QByteArray("x")));
        TFolderModel model;
        model.SetMask(QStringLiteral("*.mp3"));
        model.SetFolder(dir.Path);
        QVERIFY(WaitForListing(model));
        QItemSelectionModel selection(&model);
        // The selection holds only while the model inserts and removes single rows. A model reset
        // would make QItemSelectionModel drop it.
        selection.select(model.index(model.RowOfName("b.mp3"), 0), QItemSelectionModel::Select);
        QSignalSpy applied(&model, &TFolderModel::ListingApplied);
        model.SetMask(QStringLiteral("*.wav;*.mp3"));
        // SetMask returns before the new listing is in place, so the rows may be looked at only
        // after the signal.
        QVERIFY(applied.wait(5000));
        QCOMPARE(Shown(model), QStringList({"a.mp3", "b.mp3", "c.wav"}));
        QCOMPARE(selection.selectedIndexes().size(), 1);
        QCOMPARE(selection.selectedIndexes().first().row(), model.RowOfName("b.mp3"));
        model.SetMask(QStringLiteral("*.wav"));
        QVERIFY(applied.wait(5000));
        QCOMPARE(Shown(model), QStringList({"c.wav"}));
        // The selected row left the list with the new mask, and its selection must go with it, not
        // pass to the row that takes its place.
        QVERIFY(selection.selectedIndexes().isEmpty());
    }

    // Made, removed, renamed and written from outside: the watcher tells,
    // writes into a file included.
    void OutsideChangesAreSeen() {
        TByteFolder dir;
        QVERIFY(dir.Write("a.mp3", QByteArray("x")));
        QVERIFY(dir.Write("gone.mp3", QByteArray("x")));
        TFolderModel model;
        model.SetFolder(dir.Path);
        QVERIFY(WaitForListing(model));
        // The changes are made after the first listing is in, so that reading cannot have picked
        // them up.
        QVERIFY(dir.Write(Cp1251Name, QByteArray("new")));
        QVERIFY(::unlink(dir.File("gone.mp3").constData()) == 0);
        QVERIFY(::rename(dir.File("a.mp3").constData(), dir.File("b.mp3").constData()) == 0);
        QTRY_COMPARE(Shown(model), QStringList({"b.mp3", QString::fromUtf8(Cp1251Name)}));
        // The marks in the shown name no longer tell which bytes they stand for, so the row is
        // also looked up by its bytes.
        QVERIFY(model.RowOfName(Cp1251Name) >= 0);
        // One byte is there already and 99 are added, which gives the 100 expected below. No name
        // changes here, so news about names alone would not be enough.
        QVERIFY(dir.Append("b.mp3", fixtures::Bytes(99, 1)));
        QTRY_COMPARE(model.EntryAt(model.RowOfName("b.mp3")).Size, qint64(100));
    }

    // What no watcher sees (a network mount, inotify's watches used up)
    // appears when the folder is read again.
    void ReadingAgainFindsWhatTheWatcherMissed() {
        TByteFolder dir;
        QVERIFY(dir.Write("a.mp3", QByteArray("x")));
        TFolderModel model;
        // Watching is turned off before the folder is set, so no watch is in place when the files
        // change.
        model.SetWatching(false);
        model.SetFolder(dir.Path);
        QVERIFY(WaitForListing(model));
        QVERIFY(dir.Write("a.mp3", QByteArray("longer")));
        QVERIFY(dir.Write(Latin1Name, QByteArray("x")));
        // qWait runs the event loop, so a watcher left on by mistake would have time to report the
        // new file and make the count 2.
        QTest::qWait(200);
        QCOMPARE(model.Count(), 1);
        QSignalSpy applied(&model, &TFolderModel::ListingApplied);
        model.Reread();
        QVERIFY(applied.wait(5000));
        QCOMPARE(model.Count(), 2);
        // The row for a.mp3 was there before, so this checks that reading again also refreshes
        // known entries: 1 byte has become the 6 of "longer".
        QCOMPARE(model.EntryAt(model.RowOfName("a.mp3")).Size, qint64(6));
        // The expected text is made with the system locale, so the test does not depend on the
        // language of the machine.
        QCOMPARE(Cell(model, "a.mp3", TListColumn::Size), QLocale::system().formattedDataSize(6));
    }

    // The tag columns: a tagged file, one with only an ID3v2 tag in front,
    // text, and a FIFO that must not be opened; then a tag written from
    // outside.
    void TagColumns() {
        TByteFolder dir;
        QVERIFY(dir.Write("tagged.mp3", fixtures::Concat({Audio(), Tag("Song")})));
        QVERIFY(dir.Write("v2.mp3", fixtures::Concat({fixtures::ID3v2Tag(100), Audio()})));
        QVERIFY(dir.Write("text.mp3", QByteArray("not audio at all")));
        // A download cut short inside its first frame.
        fixtures::Bytes cut = Audio();
        cut.resize(300);
        QVERIFY(dir.Write("cut.mp3", cut));
        // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing
        // does here, so a reader that tried could hang and the wait for TagsRead would fail.
        QVERIFY(::mkfifo(dir.File("pipe.mp3").constData(), 0644) == 0);
        QVERIFY(::mkdir(dir.File("sub").constData(), 0755) == 0);
        TFolderModel model;
        TFileTagReading how;
        how.Encoding = std::make_shared<TTagEncoding>();
        model.SetTagReading(how);
        model.SetFolder(dir.Path);
        QVERIFY(WaitForListing(model));
        // The spy is set up before reading is switched on, so that even a very quick TagsRead is
        // counted.
        QSignalSpy read(&model, &TFolderModel::TagsRead);
        model.SetReadTags(true);
        QVERIFY(read.wait(5000));
        QVERIFY(model.TagsComplete());

        QCOMPARE(Cell(model, "tagged.mp3", TListColumn::Title), QStringLiteral("Song"));
        QCOMPARE(Cell(model, "tagged.mp3", TListColumn::Genre), QStringLiteral("Other"));
        QCOMPARE(Cell(model, "tagged.mp3", TListColumn::BitRate), QStringLiteral("128 kbps"));
        QCOMPARE(Cell(model, "tagged.mp3", TListColumn::ID3v2), QString());
        // A file without an ID3v1 tag gives its reason in the title column, while its other
        // columns are still filled from the audio and the ID3v2 tag.
        QCOMPARE(Cell(model, "v2.mp3", TListColumn::Title), QStringLiteral("no ID3v1 tag"));
        QCOMPARE(Cell(model, "v2.mp3", TListColumn::ID3v2), QStringLiteral("2.3"));
        QCOMPARE(Cell(model, "v2.mp3", TListColumn::Duration), QStringLiteral("00:00:00"));
        for (const char* name : {"text.mp3", "pipe.mp3"}) {
            QCOMPARE(Cell(model, name, TListColumn::Title), QStringLiteral("not MPEG audio"));
            QCOMPARE(Cell(model, name, TListColumn::BitRate), QString());
        }
        QCOMPARE(Cell(model, "cut.mp3", TListColumn::Title),
                 QStringLiteral("ends inside its first frames"));
        // Italics tell such a message from a real title with the same words; a row with a real
        // title returns no font at all.
        const QModelIndex marked = model.index(model.RowOfName("v2.mp3"), int(TListColumn::Title));
        QVERIFY(marked.data(Qt::FontRole).value<QFont>().italic());
        QVERIFY(!model.index(model.RowOfName("tagged.mp3"), int(TListColumn::Title))
                     .data(Qt::FontRole)
                     .isValid());
        QCOMPARE(Cell(model, "sub", TListColumn::Title), QString());

        // Sorted by title: tagged, then untagged, then not audio.
        model.sort(int(TListColumn::Title), Qt::AscendingOrder);
        // Only the first three rows are compared, which leaves open how the files that are not
        // audio are ordered among themselves.
        QCOMPARE(Shown(model).mid(0, 3), QStringList({"sub", "tagged.mp3", "v2.mp3"}));

        // The block lands after the last audio byte, where an ID3v1 tag belongs, so v2.mp3 now has
        // a title. "Later" sorts before "Song", which puts it ahead of tagged.mp3.
        QVERIFY(dir.Append("v2.mp3", Tag("Later")));
        QVERIFY(read.wait(5000));
        QTRY_COMPARE(Cell(model, "v2.mp3", TListColumn::Title), QStringLiteral("Later"));
        // The rows take their places once every tag is known.
        QCOMPARE(Shown(model).mid(0, 3), QStringList({"sub", "v2.mp3", "tagged.mp3"}));
    }
};

// The macro supplies main with the application object that the event loop and fonts need. The moc
// file is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TFolderModelTest)
#include "FolderModelTest.moc"
