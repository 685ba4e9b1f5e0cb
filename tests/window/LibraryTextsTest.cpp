// The texts of the analysis library and the editor core where the window
// shows them: each one the library words, taken from the library itself,
// is found in the window's table and so reaches the translation, the parts
// it leaves open come back as they were (a reason inside a reason looked up
// in turn), and a text the table does not know is shown as it is.

#include "window/common/LibraryTexts.h"
#include "analysis/AnalysisReason.h"
#include "analysis/ErrnoMessage.h"
#include "analysis/FrameHeader.h"
#include "analysis/InfoRows.h"
#include "analysis/Outcome.h"
#include "analysis/TagEncoding.h"
#include "analysis/TagFields.h"
#include "editor/batch/BatchCase.h"
#include "editor/batch/BatchFields.h"
#include "editor/batch/BatchPlan.h"
#include "editor/batch/Id3v2CopyBatch.h"
#include "editor/batch/Id3v2CopyPlan.h"
#include "editor/batch/Id3v2CopyRow.h"
#include "editor/batch/NamePattern.h"
#include "editor/export/ExportPresets.h"
#include "editor/export/ExportTemplate.h"
#include "editor/files/FileReplacement.h"
#include "editor/files/FileSnapshot.h"
#include "editor/id3v2/Id3v2Check.h"
#include "editor/id3v2/Id3v2Layout.h"
#include "editor/id3v2/Id3v2Read.h"
#include "editor/journal/JournalStore.h"
#include "editor/rename/RenameTemplate.h"
#include "editor/tag/Reasons.h"
#include "editor/tagpair/TagAgreement.h"
#include "editor/tagtext/TagTextModule.h"
#include "window/batch/CopyPreview.h"
#include "window/main/Translations.h"

#include "AudioFixtures.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>

namespace {

// Translates every text of the library's contexts into the text between
// marks, so that a test sees which texts the table found and how their
// parts were filled in.
class TMarkingTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        const QByteArray name(context);
        if (name != "FileFacts" && name != "LibraryNames" && name != "Reasons") return {};
        return QStringLiteral("[") + QString::fromUtf8(source) + QStringLiteral("]");
    }
};

QString Of(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A record whose rows have words in them: version, mode, rates, flags.
TAudioFileInfo Record(int version, int mode, std::int32_t bitRate) {
    TAudioFileInfo info;
    ResetAudioFileInfo(info);
    info.Version = static_cast<std::uint8_t>(version);
    info.Layer = 3;
    info.Mode = static_cast<std::uint8_t>(mode);
    info.SampleRate = 44100;
    info.BitRate = bitRate;
    info.Duration = 205;
    info.FileLength = 4194304;
    info.Copyright = true;
    return info;
}

// Every text the library words for the window, as the library words it.
QStringList LibraryWords() {
    QStringList words;
    // A path that cannot be opened says only what the C library says, in
    // its own translation.
    for (int kind = int(TOutcomeKind::NotFound); kind <= int(TOutcomeKind::Interrupted); ++kind)
        for (int error : {EACCES, 0})
            if (TOutcomeKind(kind) != TOutcomeKind::OpenFailed)
                words << Of(TOutcome{TOutcomeKind(kind), error, EIO}.Text());

    // A file that is no audio, by its size and how far the search looked.
    for (const auto& [kind, size] :
         {std::pair{TOutcomeKind::TooShort, 0}, std::pair{TOutcomeKind::TooShort, 1},
          std::pair{TOutcomeKind::TooShort, 5}, std::pair{TOutcomeKind::NoFramePair, 1500},
          std::pair{TOutcomeKind::NoFramePair, 5000}})
        words << Of(NoAudioReason(TOutcome{kind}, size, 2048, ','));

    const TTagEncoding latin1;
    words << Of(latin1.Encode("Жанна").Reason) << Of(latin1.Encode("\xFF").Reason);
    try {
        TTagEncoding("NOPE");
    } catch (const std::exception& error) {
        words << QString::fromUtf8(error.what());
    }
    for (const char* track : {"300", "32"})
        words << Of(ReadTrack(track, TTagInput::Options).Refusal);
    words << Of(ReadGenre("Nope", TTagInput::Options).Refusal);
    words << Of(GoneReason()) << Of(BusyReason())
          << Of(JournalFailureReason(TOutcome{TOutcomeKind::InUse}.Text()));

    for (const TInfoRow& row : InfoRows)
        words << Of(row.Caption);
    for (int version = 0; version <= 3; ++version)
        for (int mode = 0; mode <= 3; ++mode) {
            const TAudioFileInfo info = Record(version, mode, mode == 0 ? -1 : 128);
            const TTagEncoding encoding;
            const TFormatSettings format;
            const TInfoRowTexts texts = FormatInfoRows({info, 0, format, encoding});
            for (TInfoRowId id :
                 {TInfoRowId::irVersion, TInfoRowId::irMode, TInfoRowId::irSampleRate,
                  TInfoRowId::irBitRate, TInfoRowId::irDuration, TInfoRowId::irSize,
                  TInfoRowId::irCopyrighted, TInfoRowId::irOriginal})
                words << Of(texts[static_cast<std::size_t>(id)]);
        }

    for (const TBatchFieldRow& field : BatchFields())
        words << Of(field.Column);
    for (const TCaseRule& rule : CaseRules())
        words << Of(rule.Description);
    for (const TExportPreset& preset : ExportPresets)
        words << Of(preset.Description);

    for (const char* pattern : {"%X%", "%T%%A%", "%T% - %T%", "%T% - %A", "no fields"})
        words << Of(ParseNamePattern(pattern).Error);
    for (const char* templ : {"%T", "%NOSUCHMACRO%"})
        words << Of(RenameTemplateError(templ));
    for (const char* text :
         {"[nope]\n", "a line\n", "colour = red\n", "escape = bogus\n", "name = a\nname = b\n"})
        words << Of(ReadExportTemplate(text, "test").Error);

    TFileSnapshot before{1, 2, 1000, {100, 0}};
    TFileSnapshot other = before, longer = before, touched = before;
    other.Inode = 3;
    longer.Size = 1128;
    touched.Modified.Seconds = 200;
    for (const TFileSnapshot& now : {other, longer, touched})
        words << Of(SnapshotChange(before, now));

    TBatchRow row;
    At(row.Cells, TTagField::Genre) = "Nope";
    At(row.Cells, TTagField::Title) = std::string(40, 'x');
    At(row.Cells, TTagField::Artist) = "Жанна";
    // A track the tag cannot hold keeps the whole row from being written.
    At(row.Cells, TTagField::Track) = "300";
    const TRowCheck check = CheckBatchRow(row, latin1);
    for (const TCellCheck& cell : check.Cells)
        if (!cell.Reason.empty()) words << Of(cell.Reason);
    words << Of(check.Error);

    // What the ID3v1 tag cannot hold of an ID3v2 tag.
    TId3v2Fields id3v2;
    id3v2.HasTag = true;
    At(id3v2.Fields, TTagField::Track) = "32";
    At(id3v2.Fields, TTagField::Genre) = "Chiptune";
    At(id3v2.Fields, TTagField::Title) = "Жанна";
    const TTagComparison comparison = CompareTags({}, id3v2, latin1);
    for (const TFieldComparison& field : comparison.Fields)
        if (!field.Reason.empty()) words << Of(field.Reason);

    // A journal folder that cannot be one: a file stands on its way.
    QTemporaryDir home;
    QFile file(home.filePath(QStringLiteral("file")));
    if (file.open(QIODevice::WriteOnly)) file.close();

    // Why the inspector's ID3v2 category shows no tag: a file gone, a
    // folder, a version that is not read, a tag longer than is ever read.
    words << Of(ReadId3v2Tag(home.filePath(QStringLiteral("gone.mp3")).toStdString()).Error)
          << Of(ReadId3v2Tag(home.path().toStdString()).Error);
    const unsigned char version5[] = {'I', 'D', '3', 5, 0, 0, 0, 0, 0, 0};
    const unsigned char longest[] = {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
    for (const unsigned char* header : {version5, longest})
        words << Of(CheckId3v2Tag(header, sizeof version5).Refusal);
    // The tag and text module cannot load: no such file, or a library
    // that is not the module.
    words << Of(LoadTagTextModule(home.filePath(QStringLiteral("gone.so")).toStdString()).Error)
          << Of(LoadTagTextModule("libc.so.6").Error);
    words << Of(
        TJournalStore(home.filePath(QStringLiteral("file/korvid")).toStdString()).Status().Reason);
    return words;
}

// A file of the test's own, made for the user alone.
std::string Made(const QTemporaryDir& home, const char* name, const fixtures::Bytes& bytes) {
    QFile file(home.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return {};
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return QFile::encodeName(file.fileName()).toStdString();
}

// Every reason the copy of ID3v1 tags into ID3v2 tags hands to the window.
// Those the copy gives with little to set up are taken from it (a step of
// the write made to fail through the copy's test seam); the rest, of an
// undo, a completion or a fault only a crash or a full disk makes, as the
// copy words them.
QStringList CopyWords() {
    QStringList words;
    const std::string io = ErrnoMessage(EIO);
    const TTagEncoding latin1;

    TBlockFields id3v1;
    id3v1.HasTag = true;
    id3v1.Year = "19xx";
    id3v1.Genre = 200;
    for (const std::string& note : PlanId3v2Copy({}, id3v1, latin1, AsciiRuleOrNone()).Notes)
        words << Of(note);
    words << Of(PlanId3v2Copy({}, {}, latin1, AsciiRuleOrNone()).Error);

    // Tags that are not rewritten frame by frame, by their header.
    const unsigned char headers[][10] = {
        {'I', 'D', '3', 2, 0, 0, 0, 0, 0, 0},    {'I', 'D', '3', 5, 0, 0, 0, 0, 0, 0},
        {'I', 'D', '3', 3, 0, 0, 0x80, 0, 0, 0}, {'I', 'D', '3', 3, 0, 0x80, 0, 0, 0, 0},
        {'I', 'D', '3', 3, 0, 0x40, 0, 0, 0, 0}, {'I', 'D', '3', 3, 0, 0, 0, 0, 1, 0}};
    for (const auto& header : headers)
        words << Of(ReadId3v2Layout(header, sizeof header).Refusal);

    QTemporaryDir home;
    const fixtures::Bytes audio = fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 20);
    const fixtures::Bytes tag = fixtures::TagBlock(
        fixtures::TrackTag("Title", "Artist", "Album", "1980", "Comment", 3, 17));
    words << Of(
        ReadId3v2CopyRow(Made(home, "untagged.mp3", audio), 2048, latin1, AsciiRuleOrNone()).Error);

    // A file with no ID3v2 tag is written as a new copy renamed over it;
    // one whose tag has room, in place. Each step fails once.
    int made = 0;
    for (const auto& [step, inPlace] :
         {std::pair{"write", false}, std::pair{"copy", false}, std::pair{"keep", false},
          std::pair{"rename", false}, std::pair{"in place", true}}) {
        const std::string name = "file" + std::to_string(++made) + ".mp3";
        const std::string path =
            Made(home, name.c_str(),
                 inPlace ? fixtures::Concat({fixtures::ID3v2Tag(1024), audio, tag})
                         : fixtures::Concat({audio, tag}));
        TJournalStore journal(home.filePath(QStringLiteral("journal%1").arg(made)).toStdString());
        TId3v2CopyOptions options;
        const std::string failing = step;
        options.Fault = [failing](const char* now) { return failing == now ? EIO : 0; };
        const TBatchOutcome outcome = CopyToId3v2(
            {ReadId3v2CopyRow(path, 2048, latin1, AsciiRuleOrNone())}, journal, {}, options);
        // A journal that cannot be begun is a reason as well, and the
        // failures it keeps from coming are missed below.
        if (!outcome.Error.empty()) words << Of(outcome.Error);
        for (const TBatchFailure& failure : outcome.Failures)
            words << Of(failure.Reason);
    }
    // A name that leads nowhere, and a new copy's name taken already.
    TReplaceTarget target;
    words << Of(
        ResolveReplaceTarget(home.filePath(QStringLiteral("gone/x.mp3")).toStdString(), target));
    const std::string source = Made(home, "source.mp3", audio);
    Made(home, ".taken", {});
    TPosixFile file, out;
    struct stat st {};
    if (ResolveReplaceTarget(source, target).empty() && file.Open(source, O_RDONLY) == 0 &&
        file.Stat(st) == 0)
        words << Of(WriteReplacement(target, ".taken", {}, file, st, 0, out));

    for (const std::string& text : std::initializer_list<std::string>{
             "its ID3v2 tag cannot be written: " + io +
                 ", nor put back as it was (undo puts back the old tag)",
             "changed since it was read: its ID3v2 tag is not the one read",
             std::string("it has 2 names (hard links), and its new tag needs a new copy of the "
                         "file, which the other names would not lead to"),
             "its ID3v2 tag cannot be read: " + io,
             std::string("its ID3v2 tag takes 20 MB, more than the 16 MB read of a tag"),
             "its folder cannot be opened: " + io, "its name leads nowhere now: " + io,
             "a new copy of it cannot be made in its folder: " + io,
             "its copied audio cannot be compared: " + io,
             std::string("its copied audio differs from the original"),
             std::string("it was changed while it was copied"),
             std::string("its new copy cannot be examined"),
             "a new copy of it cannot keep its owner and group: " + io,
             "its extended attributes cannot be read: " + io,
             "a new copy of it cannot keep its extended attribute user.mime_type: " + io,
             "a new copy of it cannot keep its mode: " + io,
             std::string(
                 "its ID3v2 tag holds a compressed or encrypted comment frame, which cannot "
                 "be told from the comment to replace"),
             std::string("its ID3v2 tag is not where it was"),
             std::string("the frame TIT2 cannot be rendered"),
             std::string(
                 "the frames it replaces hold more than 512 KB, more than the journal keeps "
                 "to undo it"),
             "not written: " + TOutcome{TOutcomeKind::NotConfirmed, EIO}.Text(),
             "the batch stopped: " + TOutcome{TOutcomeKind::NotConfirmed, EIO}.Text(),
             "the folders of renamed files are not confirmed on disk: " + io,
             // The undo and the completion.
             std::string("changed since the batch"),
             std::string(
                 "changed since the batch: it is 1128 bytes long, not the 1000 bytes it had"),
             std::string("changed since the batch: it is 1128 bytes long, not the 1000 bytes the "
                         "batch left"),
             std::string(
                 "changed since the batch: its ID3v2 tag is neither the old one nor the one "
                 "the batch wrote"),
             std::string("changed since the batch: its ID3v2 tag is not the one the batch wrote"),
             std::string("the journal does not give back its old ID3v2 tag"),
             "its old ID3v2 tag cannot be put back: " + io,
             "its old file cannot be rebuilt: its new copy cannot be written: " + io,
             "its old file cannot be put back: " + io,
             "put back, but its folder is not confirmed on disk: " + io,
             "its new copy is not confirmed on disk: " + io,
             "written, but its folder is not confirmed on disk: " + io})
        words << Of(text);
    return words;
}

} // namespace

class TLibraryTextsTest : public QObject {
    Q_OBJECT

    TMarkingTranslator Marking;

private slots:
    void initTestCase() { QVERIFY(QCoreApplication::installTranslator(&Marking)); }
    void cleanupTestCase() { QCoreApplication::removeTranslator(&Marking); }

    void EveryTextOfTheLibraryIsInTheTable() {
        const QStringList words = LibraryWords();
        QVERIFY(words.size() > 100);
        for (const QString& text : words) {
            QVERIFY2(!text.isEmpty(), "the library gave no text where one was meant");
            // Numbers and dates are no words; what is left is marked whole.
            const QString shown = LibraryText(text);
            QVERIFY2(shown.startsWith(QLatin1Char('[')) && shown.endsWith(QLatin1Char(']')),
                     qPrintable(QStringLiteral("not in the table: ") + text));
        }
    }

    // "%1: %2", the table's last row, takes almost any text, and then shows
    // the part before ": " in English: each reason of the copy must have a
    // row of its own.
    void EveryReasonOfTheCopyHasARowOfItsOwn() {
        const QStringList words = CopyWords();
        for (const QString& text : words) {
            QVERIFY2(!text.isEmpty(), "the copy gave no reason where one was meant");
            const QString row = LibraryTextRow(text);
            QVERIFY2(!row.isEmpty() && row != QStringLiteral("%1: %2"),
                     qPrintable(QStringLiteral("no row of its own: ") + text));
            const QString shown = LibraryText(text);
            QVERIFY2(shown.startsWith(QLatin1Char('[')) && shown.endsWith(QLatin1Char(']')),
                     qPrintable(QStringLiteral("not in the table: ") + text));
        }
        // The reasons taken from the copy itself, each step's own.
        for (const char* reason :
             {"its new copy cannot be written: %1", "its audio cannot be copied: %1",
              "its new copy cannot be examined: %1", "its new copy cannot take its name: %1",
              "its ID3v2 tag cannot be written: %1", "its place cannot be found: %1",
              "a file named %1 is in its folder, where a new copy of it would go",
              "it has no ID3v1 tag to copy", "%1: '%2' is not a year",
              "%1: the genre code %2 has no name", "its ID3v2.%1 tag is not written",
              "the file ends inside its ID3v2 tag"}) {
            bool found = false;
            for (const QString& text : words)
                found = found || LibraryTextRow(text) == QLatin1String(reason);
            QVERIFY2(found, reason);
        }
    }

    void PartsComeBackAsTheyWere_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("errno text") << "cannot read: Permission denied"
                                    << "[cannot read: Permission denied]";
        QTest::newRow("reason in a reason") << "cannot read: the file ends early"
                                            << "[cannot read: [the file ends early]]";
        QTest::newRow("reason in a reason in a reason") << "line 3: unknown option 'colour'"
                                                        << "[line 3: [unknown option 'colour']]";
        QTest::newRow("a path is not looked up") << "'not found' is taken"
                                                 << "['not found' is taken]";
        QTest::newRow("a part holding a placeholder stays") << "'%2 %1' is taken"
                                                            << "['%2 %1' is taken]";
        QTest::newRow("a path holding \": \" before the reason")
            << "/music/a: b.mp3: not found"
            << "[/music/a: b.mp3: [not found]]";
        QTest::newRow("three reasons in one")
            << "changed since the batch: it is 1128 bytes long, neither the 1000 bytes it had "
               "nor the 1128 bytes the batch left"
            << "[changed since the batch: it is [1128 bytes] long, neither the [1000 bytes] it "
               "had nor the [1128 bytes] the batch left]";
        QTest::newRow("a field's name and its reason") << "Title: not found"
                                                       << "[[Title]: [not found]]";
        QTest::newRow("the module's reason, the loader's words as they are")
            << "cannot load the tag and text module: libc.so.6: it has no KorvidTagTextFunctions"
            << "[cannot load the tag and text module: [libc.so.6: [it has no "
               "KorvidTagTextFunctions]]]";
        QTest::newRow("the module looked for in two places")
            << "cannot load the tag and text module: libkorvid-tagtext.so: cannot open shared "
               "object file: No such file or directory (nor is there /usr/lib/korvid/x.so)"
            << "[cannot load the tag and text module: [libkorvid-tagtext.so: cannot open shared "
               "object file: No such file or directory (nor is there /usr/lib/korvid/x.so)]]";
        QTest::newRow("the longer reason before the shorter one")
            << "its ID3v2 tag cannot be written: Input/output error, nor put back as it was (undo "
               "puts back the old tag)"
            << "[its ID3v2 tag cannot be written: Input/output error, nor put back as it was "
               "(undo puts back the old tag)]";
        QTest::newRow("a failure of the copy holding a reason")
            << "not written: written but not confirmed on disk: Input/output error"
            << "[not written: [written but not confirmed on disk: Input/output error]]";
        QTest::newRow("an undo's reason holding the new copy's")
            << "its old file cannot be rebuilt: a file named .korvid-1-0.old is in its folder, "
               "where a new copy of it would go"
            << "[its old file cannot be rebuilt: [a file named .korvid-1-0.old is in its folder, "
               "where a new copy of it would go]]";
        QTest::newRow("a field left out of the copy") << "Year: '19xx' is not a year"
                                                      << "[[Year]: '19xx' is not a year]";
        QTest::newRow("sizes in an undo's reason")
            << "changed since the batch: it is 1128 bytes long, not the 1000 bytes it had"
            << "[changed since the batch: it is [1128 bytes] long, not the [1000 bytes] it had]";
        QTest::newRow("an attribute's name is not looked up")
            << "a new copy of it cannot keep its extended attribute not found: Input/output error"
            << "[a new copy of it cannot keep its extended attribute not found: Input/output "
               "error]";
        QTest::newRow("unknown text") << "Permission denied"
                                      << "Permission denied";
        QTest::newRow("a date") << "28.12.2028 20:58:58"
                                << "28.12.2028 20:58:58";
        QTest::newRow("empty") << ""
                               << "";
    }

    void PartsComeBackAsTheyWere() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(LibraryText(text), shown);
    }

    void ARealTranslationJoinsItsParts() {
        QCoreApplication::removeTranslator(&Marking);
        {
            TTranslations german;
            QCOMPARE(german.Install({QStringLiteral("de")},
                                    QStringLiteral(KORVID_TRANSLATIONS_BUILD_DIR), QString()),
                     QStringLiteral("de"));
            QCOMPARE(LibraryText(TOutcome{TOutcomeKind::ReadFailed, 0}.Text()),
                     QStringLiteral("Lesen nicht möglich: die Datei endet vorzeitig"));
            QCOMPARE(LibraryText(std::string_view("44100 Hz")), QStringLiteral("44100 Hz"));
            QCOMPARE(LibraryText(std::string_view("Joint-Stereo")), QStringLiteral("Joint Stereo"));
            // A reason whose count is a text of its own.
            QCOMPARE(LibraryText(NoAudioReason(TOutcome{TOutcomeKind::TooShort}, 5, 2048, '.')),
                     QStringLiteral("kein MPEG-Audio: nur 5 Byte"));
            // The copy's reasons, one holding another, a field's name.
            const QString io = QString::fromStdString(ErrnoMessage(EIO));
            QCOMPARE(LibraryText(std::string_view("it has no ID3v1 tag to copy")),
                     QStringLiteral("sie hat keinen ID3v1-Tag, der kopiert werden könnte"));
            QCOMPARE(
                LibraryText("not written: " + TOutcome{TOutcomeKind::NotConfirmed, EIO}.Text()),
                QStringLiteral("nicht geschrieben: geschrieben, aber nicht als gespeichert "
                               "bestätigt: ") +
                    io);
            QCOMPARE(
                LibraryText("its old file cannot be rebuilt: its new copy cannot be written: " +
                            ErrnoMessage(EIO)),
                QStringLiteral("die alte Datei kann nicht neu aufgebaut werden: ihre neue "
                               "Kopie kann nicht geschrieben werden: ") +
                    io);
            QCOMPARE(LibraryText(std::string_view("Year: '19xx' is not a year")),
                     QStringLiteral("Jahr: „19xx“ ist keine Jahreszahl"));
            // The copy's question gives them so, the file's path as it is.
            TId3v2CopyRow refused;
            refused.Id3v1.Path = "/music/a: b.mp3";
            refused.Error = "it has no ID3v1 tag to copy";
            TId3v2CopyRow noted;
            noted.Id3v1.Path = "/music/c.mp3";
            noted.Plan.Notes = {"Genre: the genre code 200 has no name"};
            const TTagCopyPreview preview = CopyPreviewOf({refused, noted});
            QCOMPARE(preview.Refused.size(), std::size_t{1});
            QCOMPARE(preview.Refused[0].Reason,
                     QStringLiteral("sie hat keinen ID3v1-Tag, der kopiert werden könnte"));
            QCOMPARE(preview.Notes,
                     std::vector<QString>{QStringLiteral(
                         "/music/c.mp3: Genre: der Genre-Code 200 hat keinen Namen")});
        }
        {
            TTranslations russian;
            QCOMPARE(russian.Install({QStringLiteral("ru")},
                                     QStringLiteral(KORVID_TRANSLATIONS_BUILD_DIR), QString()),
                     QStringLiteral("ru"));
            QCOMPARE(LibraryText(std::string_view("changed since the batch: its ID3v2 tag is "
                                                  "neither the old one nor the one the batch "
                                                  "wrote")),
                     QStringLiteral("изменён после пакетной операции: его тег ID3v2 ни прежний, "
                                    "ни записанный операцией"));
            QCOMPARE(LibraryText(std::string_view("Year: '19xx' is not a year")),
                     QStringLiteral("Год: «19xx» — это не год"));
        }
        QVERIFY(QCoreApplication::installTranslator(&Marking));
    }
};

QTEST_MAIN(TLibraryTextsTest)
#include "LibraryTextsTest.moc"
