// From the seven tag rows to the fields Save stores: numbers read from
// text, genre names, cutting at whole characters, and what is refused.

#include "TagFields.h"

#include <QTest>

using R = TInfoRowId;

// The data tables below carry std::string columns, and QTest finds a column's type through Qt's
// metatypes, so this has to come before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(std::string)

namespace {

// Builds a full set of rows from the few a test names, using the row's enum value as its index.
// Rows left out stay as TInfoRowTexts makes them, and a row named twice keeps the later text.
TInfoRowTexts Rows(std::initializer_list<std::pair<R, std::string>> texts) {
    TInfoRowTexts rows;
    for (const auto& [row, text] : texts)
        rows[static_cast<std::size_t>(row)] = text;
    return rows;
}

} // namespace

// QTest pairs each slot with the _data slot of the same name and runs it once for every row of
// that table. A new case is therefore one more newRow, with its values in the order of the
// addColumn calls.
class TTagFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void TrackText_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<long long>("value");
        QTest::newRow("07") << std::string("07") << true << 7LL;
        QTest::newRow("blanks around") << std::string(" 12 ") << true << 12LL;
        QTest::newRow("plus") << std::string("+3") << true << 3LL;
        // Being a number and being in range are separate answers: -1 and 300 both read as numbers
        // here, while RefusedRows shows that a track outside 0 to 255 is turned down later.
        QTest::newRow("minus") << std::string("-1") << true << -1LL;
        QTest::newRow("300") << std::string("300") << true << 300LL;
        // The expected value is only a marker. At 10000000000 it is past the 1000000000 limit in
        // TrackText, so this row checks InRange instead of comparing Value.
        QTest::newRow("huge") << std::string("99999999999999999999999") << true << 10000000000LL;
        // Text that is no number must also leave Value at 0, for TrackText compares it on these
        // rows too.
        QTest::newRow("empty") << std::string() << false << 0LL;
        QTest::newRow("sign alone") << std::string("-") << false << 0LL;
        QTest::newRow("letters") << std::string("abc") << false << 0LL;
        QTest::newRow("number then letter") << std::string("7a") << false << 0LL;
        QTest::newRow("inner blank") << std::string("1 2") << false << 0LL;
    }
    void TrackText() {
        QFETCH(std::string, text);
        QFETCH(bool, isNumber);
        QFETCH(long long, value);
        const TTrackText track = ReadTrackText(text);
        QCOMPARE(track.IsNumber, isNumber);
        // A number too long to hold is still out of range, never wrapped.
        if (value < 1000000000LL)
            QCOMPARE(track.Value, value);
        else
            QVERIFY(!track.InRange());
    }

    void GenreNames_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("first") << std::string("Blues") << 0;
        QTest::newRow("last") << std::string("Dance Hall") << 125;
        // Names match by exact case, and whatever matches none, empty text included, gives 255.
        QTest::newRow("case counts") << std::string("dance hall") << 255;
        QTest::newRow("empty") << std::string() << 255;
        QTest::newRow("unknown") << std::string("Polka Metal") << 255;
    }
    void GenreNames() {
        QFETCH(std::string, text);
        QFETCH(int, code);
        QCOMPARE(int(GenreCodeOfText(text)), code);
    }

    void CommentLosesTwoBytesToATrack() {
        QCOMPARE(TagFieldCapacity(R::irComment, true), std::size_t(28));
        QCOMPARE(TagFieldCapacity(R::irComment, false), std::size_t(30));
        const std::string comment(30, 'c');
        const TTagFieldsResult with =
            TagFieldsFromRows(Rows({{R::irComment, comment}, {R::irTrack, "4"}}), TTagEncoding());
        QVERIFY(with.Ok);
        QCOMPARE(with.Fields.Comment, comment.substr(0, 28));
        QCOMPARE(int(with.Fields.Track), 4);
        // "x" is no number, so there is no track to make room for: the comment keeps all 30 bytes
        // and Track stays 0.
        const TTagFieldsResult without =
            TagFieldsFromRows(Rows({{R::irComment, comment}, {R::irTrack, "x"}}), TTagEncoding());
        QCOMPARE(without.Fields.Comment, comment);
        QCOMPARE(int(without.Fields.Track), 0);
    }

    void TextsAreEncodedAndCutAtWholeCharacters() {
        // Seventeen two-byte characters in UTF-8 are 34 bytes: a 30-byte
        // field keeps fifteen of them, never half of the sixteenth.
        const std::string title = "ДДДДДДДДДДДДДДДДД";
        // The year is cut as well, from five bytes to four, and cutting does not count as a fault:
        // Ok stays true.
        const TTagFieldsResult utf8 = TagFieldsFromRows(
            Rows({{R::irTitle, title}, {R::irYear, "2024!"}}), TTagEncoding("UTF-8"));
        QVERIFY(utf8.Ok);
        QCOMPARE(utf8.Fields.Title, title.substr(0, 30));
        QCOMPARE(utf8.Fields.Year, std::string("2024"));
        // The limit applies to encoded bytes. In windows-1251 each of these letters takes one
        // byte, so all seventeen fit in 30 and nothing is cut.
        const TTagFieldsResult cp1251 =
            TagFieldsFromRows(Rows({{R::irTitle, title}}), TTagEncoding("windows-1251"));
        QVERIFY(cp1251.Ok);
        QCOMPARE(cp1251.Fields.Title, std::string(17, '\xC4'));
        // Kept and Characters count characters, not bytes: 30 bytes at two each keep 15 of the 17.
        const TTagTextFit fit = FitTagText(TTagEncoding("UTF-8"), title, 30);
        QVERIFY(fit.Overlong());
        QCOMPARE(fit.Kept, std::size_t(15));
        QCOMPARE(fit.Characters, std::size_t(17));
    }

    void RefusedRows_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<std::string>("text");
        QTest::addColumn<std::string>("mentions");
        QTest::newRow("track 256")
            << int(R::irTrack) << std::string("256") << std::string("0 to 255");
        QTest::newRow("track -5") << int(R::irTrack) << std::string("-5")
                                  << std::string("0 to 255");
        QTest::newRow("cyrillic artist")
            << int(R::irArtist) << std::string("Мир") << std::string("ISO-8859-1");
        // One letter the encoding lacks is enough to refuse the row, even after text that fits.
        QTest::newRow("cyrillic comment")
            << int(R::irComment) << std::string("ok Ж") << std::string("ISO-8859-1");
    }
    void RefusedRows() {
        QFETCH(int, row);
        QFETCH(std::string, text);
        QFETCH(std::string, mentions);
        // Only one row is filled, so FaultRow has to name that one. The default encoding is the
        // ISO-8859-1 that the messages mention.
        const TTagFieldsResult result = TagFieldsFromRows(Rows({{R(row), text}}), TTagEncoding());
        QVERIFY(!result.Ok);
        QCOMPARE(int(result.FaultRow), row);
        QVERIFY2(result.Fault.find(mentions) != std::string::npos, result.Fault.c_str());
    }
};

QTEST_MAIN(TTagFieldsTest)
#include "TagFieldsTest.moc"
