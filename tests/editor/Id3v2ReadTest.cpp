/*
 * Tests an ID3v2 reader through its ways in: bytes in memory, a path, an open file with its stat,
 * and a callback that hands out pieces of a file. The tags come from byte builders, from TagLib or
 * from mutagen, and Line flattens what was read into one string to compare. The whole read is held
 * against known lines, and the read of the texts alone against the whole read of the same tag.
 * TLoggedReader serves that second read, noting the pieces asked for and failing where told to.
 */
#include "editor/id3v2/Id3v2Read.h"

#include "Id3v2Fixtures.h"
#include "TagLibFixtures.h"
#include "TempFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

using namespace fixtures;

// Stands behind a tag as the audio. It must give the same bytes at every call, since a test below
// takes its size off a file's size to find where the tag ends.
Bytes Audio() {
    return ConstantRateAudio(FrameSpec{}, 4);
}

// The bytes of text must already be in the encoding named: 0 is ISO-8859-1, 1 is UTF-16 with a
// byte order mark (made by Utf16), 3 is UTF-8. Nothing is converted here.
Bytes Text(int major, const std::string& id, unsigned char encoding, const std::string& text,
           unsigned char format = 0) {
    return Id3v2Frame(major, id, TextBody(encoding, text), format);
}

// The fields read, as one line.
std::string Line(const TId3v2Tag& tag) {
    // Several genres are joined by commas, so two values in one frame stay apart from one value:
    // "Rock,Jazz".
    std::string genres;
    for (const std::string& genre : tag.Genres)
        genres += (genres.empty() ? "" : ",") + genre;
    // A missing text leaves its place between the bars empty and a missing year is 0, so a v2.4
    // tag with just a title reads "v2.4|Packed|||0|||". HasTag, Error, Size and OtherFrames are
    // not in the line, so tests check them on their own.
    return "v2." + std::to_string(tag.Version) + "|" + tag.Title + "|" + tag.Artist + "|" +
           tag.Album + "|" + std::to_string(tag.Year) + "|" + tag.Track + "|" + genres + "|" +
           tag.Comment;
}

TEST(Id3v2Read, ReadsTheFieldsWholeInEveryLayout) {
    // Language, an empty description ended by the zero, then the text. The zero is added as a
    // string of length one because a literal passed as a C string would end at it.
    const std::string comment = "eng" + std::string(1, '\0') + "a note";
    // Ten times the 30 bytes an ID3v1 title can hold, so a reader that cut to that length would
    // fail.
    const std::string longTitle(300, 'L');
    struct Case {
        const char* name;
        Bytes tag;
        std::string line;
    };
    // The expected lines show how raw the fields stay: the track keeps its total ("5/9") and
    // "(17)" becomes "17", not Rock, while "(8)Jazz" gives the name alone and a full date gives
    // its year. The ÿ in the unsynchronised cases is U+00FF, whose FF byte gets a zero put behind
    // it that the reader has to take out again. The "Next" frame shows that the walk goes on
    // correctly after such a frame.
    const Case cases[] = {
        {"v2.2",
         Id3v2TagOf(2, Concat({Text(2, "TT2", 0, "Title"), Text(2, "TP1", 0, "Artist"),
                               Text(2, "TAL", 0, "Album"), Text(2, "TYE", 0, "1987"),
                               Text(2, "TRK", 0, "5/9"), Text(2, "TCO", 0, "(8)Jazz"),
                               Text(2, "COM", 0, comment)})),
         "v2.2|Title|Artist|Album|1987|5/9|Jazz|a note"},
        {"v2.3 in UTF-16, cut by nothing",
         Id3v2TagOf(3, Concat({Text(3, "TIT2", 1, Utf16("Caf\xE9 " + longTitle)),
                               Text(3, "TYER", 0, "2001"), Text(3, "TCON", 0, "(17)")})),
         "v2.3|Café " + longTitle + "|||2001||17|"},
        {"v2.4 in UTF-8 with two genres",
         Id3v2TagOf(4, Concat({Text(4, "TIT2", 3, "\xD0\x96\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0"),
                               Text(4, "TDRC", 0, "2004-05-06"),
                               Text(4, "TCON", 3, std::string("Rock\0Jazz", 9))})),
         "v2.4|Жанна|||2004||Rock,Jazz|"},
        {"v2.3 compressed title",
         Id3v2TagOf(3,
                    Id3v2Frame(3, "TIT2", CompressedBody(3, TextBody(0, "Packed")), V23Compressed)),
         "v2.3|Packed|||0|||"},
        {"v2.4 compressed title",
         Id3v2TagOf(4, Id3v2Frame(4, "TIT2", CompressedBody(4, TextBody(0, "Packed")),
                                  V24Compressed | V24LengthGiven)),
         "v2.4|Packed|||0|||"},
        {"v2.3 unsynchronised",
         Id3v2TagOf(3, Unsynchronise(Text(3, "TIT2", 1, Utf16("\xFF\xFF"))), TagUnsynchronised),
         "v2.3|ÿÿ|||0|||"},
        {"v2.4 frame unsynchronised",
         Id3v2TagOf(4, Concat({Id3v2Frame(4, "TIT2", Unsynchronise(TextBody(1, Utf16("\xFF"))),
                                          V24Unsynchronised),
                               Text(4, "TPE1", 0, "Next")})),
         "v2.4|ÿ|Next||0|||"},
        // TagLib 1.13 skips the extended header and also ends its walk that
        // many bytes early: the padding keeps the frame within its reach.
        {"v2.4 extended header",
         Id3v2TagOf(4, Concat({SyncSafe(6), {1, 0}, Text(4, "TIT2", 0, "After")}),
                    TagExtendedHeader, 64),
         "v2.4|After|||0|||"},
        {"v2.4 with a footer", Id3v2TagOf(4, Text(4, "TIT2", 0, "Footed"), TagFooter),
         "v2.4|Footed|||0|||"},
    };
    for (const Case& c : cases) {
        // With audio behind the tag, the reader has to stop where the tag's header says, not at
        // the end of the bytes.
        const Bytes file = Concat({c.tag, Audio()});
        const TId3v2Tag tag = ReadId3v2TagFromBytes(file.data(), file.size());
        EXPECT_TRUE(tag.HasTag) << c.name;
        EXPECT_EQ(tag.Error, "") << c.name;
        EXPECT_EQ(Line(tag), c.line) << c.name;
    }
}

// The title inflates to 8 MB, twice the 4 MB allowed. HasTag and Version are still set and the
// fields stay empty, so a caller can tell a refused tag from a file that has none.
TEST(Id3v2Read, RefusesWithTheReasonBeforeTagLibReads) {
    const Bytes bomb = Id3v2TagOf(4, Id3v2Frame(4, "TIT2", CompressedBody(4, Bytes(8u << 20, 'A')),
                                                V24Compressed | V24LengthGiven));
    const Bytes file = Concat({bomb, Audio()});
    const TId3v2Tag tag = ReadId3v2TagFromBytes(file.data(), file.size());
    EXPECT_TRUE(tag.HasTag);
    EXPECT_EQ(tag.Version, 4);
    EXPECT_EQ(tag.Error, "its compressed ID3v2 frames inflate to more than 4 MB");
    EXPECT_EQ(tag.Title, "");
}

TEST(Id3v2Read, ReadsTheFileItOpenedWhateverThePathNamesLater) {
    TempFolder folder;
    const std::string path =
        folder.Write("a.mp3", Concat({Id3v2TagOf(4, Text(4, "TIT2", 0, "Mine")), Audio()}));
    const std::string other =
        folder.Write("b.mp3", Concat({Id3v2TagOf(4, Text(4, "TIT2", 0, "Other")), Audio()}));
    TPosixFile file;
    ASSERT_EQ(file.Open(path, O_RDONLY), 0);
    // Taken once from the descriptor and handed to both reads, so neither has to look at the path
    // again.
    struct stat st {};
    ASSERT_EQ(file.Stat(st), 0);
    // Another file, then a FIFO, take the name between the open and the
    // read: the read is of the file opened.
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
    // The rename took the opened file's name away, but its data lives on as long as the descriptor
    // is open.
    EXPECT_EQ(ReadId3v2Tag(file, st).Title, "Mine");
    // mkfifo fails on a name that exists, so the renamed file has to go first.
    ASSERT_EQ(std::remove(path.c_str()), 0);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // A second read on the same descriptor must give the same title, so it cannot depend on where
    // the first one left the file offset.
    EXPECT_EQ(ReadId3v2Tag(file, st).Title, "Mine");
}

TEST(Id3v2Read, FilesWithoutATagOrThatAreNoFiles) {
    TempFolder folder;
    // No tag is not an error: HasTag is false and Error empty. The missing file below also has
    // HasTag false, and just its Error tells the two apart.
    const TId3v2Tag plain = ReadId3v2Tag(folder.Write("plain.mp3", Audio()));
    EXPECT_FALSE(plain.HasTag);
    EXPECT_EQ(plain.Error, "");

    const TId3v2Tag missing = ReadId3v2Tag(folder.Path("missing.mp3"));
    EXPECT_FALSE(missing.HasTag);
    // The part after the colon is the system's own text for ENOENT.
    EXPECT_EQ(missing.Error, "it cannot be opened: No such file or directory");

    // A FIFO opens without waiting for a writer and is refused by its
    // fstat; a folder likewise.
    const std::string fifo = folder.Path("fifo.mp3");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadId3v2Tag(fifo).Error, "it is not a regular file");
    EXPECT_EQ(ReadId3v2Tag(folder.Path("")).Error, "it is not a regular file");

    // A tag cut short by the end of the file gives what is there.
    Bytes cut = Id3v2TagOf(4, Concat({Text(4, "TIT2", 0, "Kept"), Text(4, "TPE1", 0, "Lost")}));
    // The bytes come off the end of the artist's frame while the header still gives the full size.
    // The title ahead of the cut must come through whole.
    cut.resize(cut.size() - 3);
    EXPECT_EQ(ReadId3v2Tag(folder.Write("cut.mp3", cut)).Title, "Kept");
}

// A reader over bytes in memory that notes every piece it is asked for.
struct TLoggedReader {
    explicit TLoggedReader(Bytes file) : File(std::move(file)) {}
    Bytes File;
    // Position and length as asked for, not as given: a read that fails or runs over the end is
    // noted in full.
    std::vector<std::pair<std::uint64_t, std::size_t>> Reads;
    // The default is the largest 64-bit number, which the end of a read cannot pass, so nothing
    // fails unless a test sets it.
    std::uint64_t FailAt = std::uint64_t(-1); // a read reaching here fails with EIO

    // The callback holds a pointer to this object, which must therefore stay in place and outlive
    // it.
    TId3v2Reader Reader() {
        return [this](std::uint64_t pos, std::size_t length, std::vector<unsigned char>& into) {
            Reads.push_back({pos, length});
            // A read that ends exactly at FailAt still succeeds; one byte more and it fails.
            if (pos + length > FailAt && pos < File.size()) return EIO;
            // A read that runs over the end is shortened and still returns 0, as pread does it:
            // 4096 bytes asked for 100 before the end give 100. The caller learns this from the
            // size of the vector.
            const std::size_t take = pos >= File.size() ? 0 : std::min(length, File.size() - pos);
            into.assign(File.begin() + pos, File.begin() + pos + take);
            return 0;
        };
    }
    // Whether any read reached into [from, to).
    bool Touched(std::uint64_t from, std::uint64_t to) const {
        return std::any_of(Reads.begin(), Reads.end(), [&](const auto& r) {
            return r.first < to && r.first + r.second > from;
        });
    }
    // Adds up the lengths asked for, so bytes read twice count twice.
    std::uint64_t BytesRead() const {
        std::uint64_t total = 0;
        for (const auto& r : Reads)
            total += r.second;
        return total;
    }
};

} // namespace

// GoogleTest finds PrintTo by argument-dependent lookup, which does not look into the unnamed
// namespace, hence the gap in it here. A failed comparison then prints "APIC x2" rather than raw
// bytes.
void PrintTo(const TId3v2FrameCount& count, std::ostream* out) {
    *out << count.Id << " x" << count.Count;
}

namespace {

// Takes a copy and orders it by id, so that the tests do not depend on the order in which the
// reader lists the frames. That is enough because an id is expected once, with its count.
std::vector<TId3v2FrameCount> Sorted(std::vector<TId3v2FrameCount> counts) {
    std::sort(counts.begin(), counts.end(),
              [](const auto& a, const auto& b) { return a.Id < b.Id; });
    return counts;
}

// Reading only the text frames gives what reading the whole tag gives, in
// every layout the whole read knows, with a picture of 200 KB stepped over
// wherever it lies; the picture is never read, but for a tag whose frames
// cannot be found or read apart: one unsynchronised as a whole, one with a
// compressed text frame (TagLib inflates it from the frame on to wherever
// the stream ends, past the frame if the stream runs on).
TEST(Id3v2Read, TheTextsAloneAreReadAsAWholeReadReadsThem) {
    const std::string comment = "eng" + std::string(1, '\0') + "a note";
    // A comment with a description is not the Comment field; it counts as one "COMM" among the
    // other frames, while the plain comment is not counted there.
    const std::string described = "eng" + std::string("iTunNORM") + std::string(1, '\0') + " 0 0";
    // The size is also the mark by which the loop below tells whether a picture was read. The
    // value is not FF, so unsynchronising leaves these bytes as they are.
    const Bytes picture(200000, 0xAB);
    // v2.2 names the image format in three letters with no zero after them, later versions by a
    // MIME type that ends in one. The expected counts say "APIC" for both, so a v2.2 id is
    // reported under its later name.
    const auto pic = [&](int major) {
        return Id3v2Frame(
            major, major == 2 ? "PIC" : "APIC",
            Concat({{0},
                    major == 2 ? Bytes{'J', 'P', 'G'}
                               : Bytes{'i', 'm', 'a', 'g', 'e', '/', 'j', 'p', 'g', 0},
                    {3, 0},
                    picture}));
    };
    // An iTunes v2.4 frame: its size of 300 written plainly, as v2.3
    // writes it, which read as seven bits a byte is 172.
    Bytes itunes = Text(4, "TALB", 0, std::string(299, 'i'));
    // Bytes 4 to 7 are the frame's size. Seven bits a byte, 300 is 02 2C (2 x 128 + 44); written
    // plainly it is 01 2C (256 + 44). A reader that took this for 172 would land inside the
    // album's text and miss the frames behind it.
    itunes[4] = 0, itunes[5] = 0, itunes[6] = 1, itunes[7] = 0x2C;
    struct Case {
        const char* name;
        Bytes tag;
        std::vector<TId3v2FrameCount> others;
        // True means that more than 200000 bytes were asked for. The small tag at the end is read
        // whole too, but stays far below that, so it keeps false.
        bool whole = false; // read whole
    };
    const Case cases[] = {
        {"v2.2, picture last",
         Id3v2TagOf(2, Concat({Text(2, "TT2", 0, "Title"), Text(2, "TP1", 0, "Artist"),
                               Text(2, "TYE", 0, "1987"), Text(2, "COM", 0, comment), pic(2)})),
         {{"APIC", 1}}},
        {"v2.3, picture first, a described comment",
         Id3v2TagOf(3,
                    Concat({pic(3), Text(3, "TIT2", 1, Utf16("Caf\xE9")),
                            Text(3, "COMM", 0, described), Text(3, "COMM", 0, comment),
                            Text(3, "TRCK", 0, "5/9"), Text(3, "TCON", 0, "(17)")}),
                    0, 4096),
         {{"APIC", 1}, {"COMM", 1}}},
        {"v2.4 between two pictures, iTunes sizes",
         Id3v2TagOf(4, Concat({pic(4), Text(4, "TIT2", 3, "\xD0\x96"), itunes,
                               Text(4, "TDRC", 0, "2004"), pic(4), Text(4, "TPE1", 0, "Last")})),
         {{"APIC", 2}}},
        {"v2.4 compressed title after the picture",
         Id3v2TagOf(4,
                    Concat({pic(4), Id3v2Frame(4, "TIT2", CompressedBody(4, TextBody(0, "Packed")),
                                               V24Compressed | V24LengthGiven)})),
         {{"APIC", 1}},
         true},
        {"v2.4 extended header and footer",
         Id3v2TagOf(4,
                    Concat({SyncSafe(6),
                            {1, 0},
                            Text(4, "TIT2", 0, "After"),
                            pic(4),
                            Text(4, "TXXX", 0, std::string("key\0value", 9))}),
                    TagExtendedHeader | TagFooter, 64),
         {{"APIC", 1}, {"TXXX", 1}}},
        {"v2.3 unsynchronised as a whole",
         Id3v2TagOf(3, Unsynchronise(Concat({Text(3, "TIT2", 1, Utf16("\xFF\xFF")), pic(3)})),
                    TagUnsynchronised),
         {{"APIC", 1}},
         true},
        {"small enough to be read whole", Id3v2TagOf(4, Text(4, "TIT2", 0, "Small"), 0, 100), {}},
    };
    for (const Case& c : cases) {
        TLoggedReader reader(Concat({c.tag, Audio()}));
        // Goes straight to the bytes and past the callback, so the log holds just the reads for
        // the texts.
        const TId3v2Tag whole = ReadId3v2TagFromBytes(reader.File.data(), reader.File.size());
        const TId3v2Tag texts = ReadId3v2Texts(reader.Reader(), reader.File.size());
        EXPECT_EQ(texts.Error, "") << c.name;
        EXPECT_EQ(Line(texts), Line(whole)) << c.name;
        // Two reads that both found nothing would agree as well; this rules out a line with no
        // field filled.
        EXPECT_NE(Line(texts), "v2." + std::to_string(texts.Version) + "||||0|||") << c.name;
        // Size covers the whole tag: header, extended header, frames, padding and footer.
        EXPECT_EQ(texts.Size, c.tag.size()) << c.name;
        EXPECT_EQ(Sorted(texts.OtherFrames), Sorted(c.others)) << c.name;
        EXPECT_EQ(Sorted(whole.OtherFrames), Sorted(c.others)) << c.name;
        EXPECT_EQ(reader.BytesRead() > 200000u, c.whole) << c.name;
    }
}

TEST(Id3v2Read, TheOtherFramesOfATagTagLibWrote) {
    TempFolder folder;
    const std::string path =
        TaggedByTagLib(folder, "a.mp3", Audio(), TagLib::ID3v2::v4, [](TagLib::ID3v2::Tag& tag) {
            tag.setTitle("Title");
            tag.setArtist("Artist");
            tag.setYear(1999);
            AddCommentFrame(tag, "", "Plain");
            AddCommentFrame(tag, "iTunNORM", "0 0 0");
            AddPictureFrame(tag, 300000);
            AddPictureFrame(tag, 10);
            AddLyricsFrame(tag, "la la");
            SetTextFrame(tag, "TENC", "Encoder");
        });
    TPosixFile file;
    ASSERT_EQ(file.Open(path, O_RDONLY), 0);
    struct stat st {};
    ASSERT_EQ(file.Stat(st), 0);
    const TId3v2Tag tag = ReadId3v2Texts(file, st);
    EXPECT_EQ(tag.Error, "");
    EXPECT_EQ(tag.Comment, "Plain");
    EXPECT_EQ(tag.Year, 1999u);
    // Written in order of id, since only the other side is sorted. TENC is a text frame, but it
    // fills none of the fields and so is counted here; the plain comment is not.
    const std::vector<TId3v2FrameCount> others = {
        {"APIC", 2}, {"COMM", 1}, {"TENC", 1}, {"USLT", 1}};
    EXPECT_EQ(Sorted(tag.OtherFrames), others);
    // The size the header gives, padding and all: the audio starts there.
    const Bytes bytes = fixtures::ReadFileBytes(path);
    // The file is the tag followed by the audio, so what the audio leaves is the tag's size.
    EXPECT_EQ(tag.Size, bytes.size() - Audio().size());
}

TEST(Id3v2Read, AFailedReadOfTheFramesSaysSo) {
    const Bytes picture(200000, 0xAB);
    TLoggedReader reader{Concat(
        {Id3v2TagOf(4, Concat({Id3v2Frame(4, "APIC", picture), Text(4, "TIT2", 0, "After")})),
         Audio()})};
    // The picture's frame ends at 200020: 10 bytes of tag header, 10 of frame header and 200000 of
    // data. Reading the title's header behind it therefore passes this mark and gets EIO, while
    // the tag's own header is read before that, so HasTag holds.
    reader.FailAt = 200010; // inside the header of the title's frame
    const TId3v2Tag tag = ReadId3v2Texts(reader.Reader(), reader.File.size());
    EXPECT_TRUE(tag.HasTag);
    EXPECT_EQ(tag.Error, "it cannot be read: Input/output error");
    EXPECT_EQ(tag.Title, "");
}

// The list also names codes of the ID3v1 table, such as 17, and gives an empty name for a code
// past its end.
TEST(Id3v2Read, TheExtendedGenreList) {
    EXPECT_EQ(Id3v2ExtendedGenreName(130), "Terror");
    EXPECT_EQ(Id3v2ExtendedGenreName(17), "Rock");
    EXPECT_EQ(Id3v2ExtendedGenreName(250), "");
}

} // namespace

namespace {

// The output of a Python program run on the system's python3, or nothing
// when it cannot run (why says why).
std::optional<std::string> RunPython(const std::string& program, const std::string& argument,
                                     std::string& why) {
    // Tried first, so that a missing Python or a missing module is told apart from a program that
    // fails.
    if (std::system("/usr/bin/python3 -c 'import mutagen' >/dev/null 2>&1") != 0) {
        why = "python3-mutagen is not installed for /usr/bin/python3";
        return std::nullopt;
    }
    // Lives to the end of the function, past the pclose that waits for Python, so the script is
    // there for as long as it runs.
    fixtures::TempFolder folder;
    const std::string script =
        folder.Write("tag.py", std::vector<unsigned char>(program.begin(), program.end()));
    std::FILE* pipe = ::popen(("/usr/bin/python3 " + script + " '" + argument + "'").c_str(), "r");
    if (!pipe) {
        why = "python3 cannot be started";
        return std::nullopt;
    }
    std::string out;
    char buffer[4096];
    // Reads to the end of the output before the pipe is closed; closing it earlier could stop the
    // program in the middle of a write.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    // The pipe carries standard output alone, so the reason holds what the program printed there,
    // not a Python traceback.
    if (::pclose(pipe) != 0) {
        why = "the Python program failed: " + out;
        return std::nullopt;
    }
    return out;
}

// Tags another writer lays out its own way: mutagen's v2.3 and v2.4, with a
// picture of 300 KB, read alone and whole, give what mutagen reads back.
TEST(Id3v2Read, TagsMutagenWroteReadAsMutagenReadsThem) {
    // Saves two tagged copies of the audio, ".v23" and ".v24", and prints a line for each: the
    // path, then the fields as mutagen reads them back, parted by bars. The date is cut to its
    // year and the comment is the one without a description, to match what the reader gives.
    const std::string program = R"(
import sys
from mutagen.id3 import ID3, TIT2, TPE1, TALB, TDRC, TRCK, TCON, COMM, APIC, USLT, TXXX
for version, path in ((3, sys.argv[1] + '.v23'), (4, sys.argv[1] + '.v24')):
    tag = ID3()
    tag.add(APIC(encoding=3, mime='image/jpeg', type=3, desc='', data=b'\xff\xd8' * 150000))
    tag.add(TIT2(encoding=1, text='Жанна Café, a title longer than thirty bytes'))
    tag.add(TPE1(encoding=3, text='Motörhead'))
    tag.add(TALB(encoding=0, text='Another Perfect Day'))
    tag.add(TDRC(encoding=0, text='1983-06-04'))
    tag.add(TRCK(encoding=0, text='11/13'))
    tag.add(TCON(encoding=0, text='Rock'))
    tag.add(COMM(encoding=1, lang='eng', desc='', text='a note'))
    tag.add(COMM(encoding=1, lang='eng', desc='iTunNORM', text=' 0 0'))
    tag.add(USLT(encoding=3, lang='eng', desc='', text='la la'))
    tag.add(TXXX(encoding=3, desc='key', text='value'))
    with open(path, 'wb') as f:
        f.write(open(sys.argv[1], 'rb').read())
    tag.save(path, v2_version=version)
    read = ID3(path)
    comment = [c for c in read.getall('COMM') if c.desc == ''][0]
    print('|'.join([path, str(read['TIT2']), str(read['TPE1']), str(read['TALB']),
                    str(read['TDRC'])[:4], str(read['TRCK']), read['TCON'].genres[0],
                    str(comment)]))
)";
    TempFolder folder;
    const std::string audio = folder.Write("audio.mp3", Audio());
    std::string why;
    const std::optional<std::string> out = RunPython(program, audio, why);
    if (!out) GTEST_SKIP() << why;
    std::size_t lines = 0;
    for (std::size_t start = 0; start < out->size();) {
        const std::size_t end = out->find('\n', start);
        // On a last line without a newline, end is npos and the length becomes huge; substr cuts
        // it to what is left.
        const std::string line = out->substr(start, end - start);
        start = end == std::string::npos ? out->size() : end + 1;
        const std::string path = line.substr(0, line.find('|'));
        TPosixFile file;
        ASSERT_EQ(file.Open(path, O_RDONLY), 0) << path;
        struct stat st {};
        ASSERT_EQ(file.Stat(st), 0);
        const TId3v2Tag texts = ReadId3v2Texts(file, st);
        const TId3v2Tag whole = ReadId3v2Tag(file, st);
        // Must keep the order of the print in the program. Genres.at(0) throws when no genre was
        // read, which fails the test instead of reading past the vector.
        const std::string read = path + "|" + texts.Title + "|" + texts.Artist + "|" + texts.Album +
                                 "|" + std::to_string(texts.Year) + "|" + texts.Track + "|" +
                                 texts.Genres.at(0) + "|" + texts.Comment;
        EXPECT_EQ(read, line);
        EXPECT_EQ(Line(texts), Line(whole)) << path;
        EXPECT_EQ(Sorted(texts.OtherFrames), Sorted(whole.OtherFrames)) << path;
        EXPECT_EQ(
            Sorted(texts.OtherFrames),
            (std::vector<TId3v2FrameCount>{{"APIC", 1}, {"COMM", 1}, {"TXXX", 1}, {"USLT", 1}}))
            << path;
        ++lines;
    }
    // Without this, empty output would pass with nothing compared; two lines mean that both
    // versions were checked.
    EXPECT_EQ(lines, 2u);
}

} // namespace
