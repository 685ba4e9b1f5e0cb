// The texts of the analysis library and the editor core where the window
// shows them: each one the library words, taken from the library itself,
// is found in the window's table and so reaches the translation, the parts
// it leaves open come back as they were (a reason inside a reason looked up
// in turn), and a text the table does not know is shown as it is.

#include "window/common/LibraryTexts.h"
#include "analysis/AnalysisReason.h"
#include "analysis/FrameHeader.h"
#include "analysis/InfoRows.h"
#include "analysis/Outcome.h"
#include "analysis/TagEncoding.h"
#include "analysis/TagFields.h"
#include "editor/batch/BatchCase.h"
#include "editor/batch/BatchFields.h"
#include "editor/batch/BatchPlan.h"
#include "editor/batch/NamePattern.h"
#include "editor/export/ExportPresets.h"
#include "editor/export/ExportTemplate.h"
#include "editor/files/FileSnapshot.h"
#include "editor/id3v2/Id3v2Check.h"
#include "editor/id3v2/Id3v2Read.h"
#include "editor/journal/JournalStore.h"
#include "editor/rename/RenameTemplate.h"
#include "editor/tag/Reasons.h"
#include "editor/tagpair/TagAgreement.h"
#include "editor/tagtext/TagTextModule.h"
#include "window/main/Translations.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <cerrno>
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
        }
        QVERIFY(QCoreApplication::installTranslator(&Marking));
    }
};

QTEST_MAIN(TLibraryTextsTest)
#include "LibraryTextsTest.moc"
