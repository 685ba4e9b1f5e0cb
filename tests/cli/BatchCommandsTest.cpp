// `mirolta set` with its fills, `remove`, `rename` and `undo`: batches on
// real files, what they print, the journal they keep, and undo byte for
// byte. ID3v2 tags are written by TagLib itself.

#include "MiroltaRun.h"
#include "TempFolder.h"
#include "editor/journal/JournalFormat.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using clitest::RunMirolta;
using fixtures::Bytes;
using fixtures::ReadFileBytes;
using fixtures::TempFolder;

// Fills every field, so a field that a command wrongly clears or leaves shows up in the result.
// Read back through Fields() it is "old title|Old Artist|Old Album|1980|3|8". Expected strings
// throughout the tests spell these values out, so a change here has to be made there too.
fixtures::TagSpec OldTag(const std::string& title = "old title") {
    return fixtures::TrackTag(title, "Old Artist", "Old Album", "1980", "old comment", 3, 8);
}

// A folder of files and a journal folder of its own.
struct TBatchFolder {
    // Kept apart from State, because some tests give mirolta this whole folder as its argument,
    // and the journal or a trace log must not lie among the files of the batch.
    TempFolder Files;
    TempFolder State;

    // Makes the folders of a nested name from the top down, since mkdir makes one level at a time:
    // "Kino/Gruppa krovi/05 Zvezda.mp3" makes "Kino", then "Kino/Gruppa krovi". A folder that is
    // there already just makes its mkdir fail, which does no harm.
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = Files.Path(name);
        for (std::size_t slash = name.find('/'); slash != std::string::npos;
             slash = name.find('/', slash + 1))
            mkdir(Files.Path(name.substr(0, slash)).c_str(), 0755);
        fixtures::WriteFileBytes(path, bytes);
        return path;
    }
    // All runs of one TBatchFolder share State as their state home. That is how a later "undo"
    // finds the journal an earlier "set" or "rename" left, and why a fresh TBatchFolder starts
    // without any history.
    clitest::RunResult Run(const std::vector<std::string>& args) const {
        clitest::RunOptions options;
        options.StateHome = State.Path();
        return RunMirolta(args, options);
    }
    // Reads a tag back through mirolta's own "info". ID3v1 text does not say which code page it is
    // in, so `encoding` has to be the one the file was written with. The exit code is checked with
    // EXPECT, as ASSERT cannot be used in a function that returns a value; output that is not JSON
    // makes parse throw.
    nlohmann::json Info(const std::string& path, const std::string& encoding = "ISO-8859-1") {
        const auto run = Run({"info", "--json", "--encoding", encoding, path});
        EXPECT_EQ(run.Exit, 0) << run.Err;
        return nlohmann::json::parse(run.Out);
    }
    std::string JournalPath() const { return State.Path("korvid/batch.journal"); }
};

TagLib::String U(const std::string& utf8) {
    return TagLib::String(utf8, TagLib::String::UTF8);
}

// Gives a file an ID3v2 tag of `version` through TagLib.
void TagWithTagLib(const std::string& path, TagLib::ID3v2::Version version,
                   const std::function<void(TagLib::ID3v2::Tag&)>& fill) {
    // The false skips reading the audio properties, which no test needs. ID3v2Tag(true) makes the
    // tag when the file has none, so the pointer can be followed. Saving with StripNone leaves an
    // ID3v1 tag in place beside the new one. A failed save ends this helper but not the test that
    // called it.
    TagLib::MPEG::File file(path.c_str(), false);
    fill(*file.ID3v2Tag(true));
    ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version));
}

// Removes the old frames of this id first, so filling the same tag twice still leaves one frame.
// The tag owns the frame after addFrame, so nothing is deleted here. Setting the raw text allows
// values such as "3/12" or "(17)" that the number setters of TagLib could not produce.
void SetText(TagLib::ID3v2::Tag& tag, const char* id, const std::string& text) {
    tag.removeFrames(id);
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::UTF8);
    frame->setText(U(text));
    tag.addFrame(frame);
}

// The fields a run leaves, as "Title|Artist|Album|Year|Track|Genre".
std::string Fields(const nlohmann::json& info) {
    // Joins the fields into one string so that a single comparison covers them all. A file given
    // just a title reads "Café Zhanna||||0|255": empty texts, track 0 for no track, genre 255 for
    // no genre. The comment field is left out of the comparison.
    return info["Title"].get<std::string>() + "|" + info["Artist"].get<std::string>() + "|" +
           info["Album"].get<std::string>() + "|" + info["Year"].get<std::string>() + "|" +
           std::to_string(info["Track"].get<int>()) + "|" +
           std::to_string(info["Genre"].get<int>());
}

// Runs each row of the table through the same steps: write the file, add an ID3v2 tag if the row
// has one, run "set", then compare both the fields read back and the bytes in front of the ID3v1
// block.
TEST(SetFills, FieldsComeFromTheFilesThemselves) {
    struct Case {
        // More than a label: a name containing "2.4" makes the loop below save the ID3v2 tag again
        // as version 2.4.
        const char* Name;
        std::string File; // the path below the folder
        bool Tagged;      // an ID3v1 tag to begin with (OldTag)
        // Left empty when the file gets no ID3v2 tag. It may be called twice on the same file, so
        // it has to give the same tag each time.
        std::function<void(TagLib::ID3v2::Tag&)> Id3v2;
        std::vector<std::string> Args; // the file is appended
        std::string Encoding;          // of the reading back
        std::string Expected;          // Fields()
    };
    // Fields a pattern does not name keep what the file had. "%A%/%ALB%/%TR% %T%" on "Kino/Gruppa
    // krovi/05 Zvezda.mp3" takes artist and album from the two folders and track 5 and the title
    // from the name, while year 1980 and genre 8 remain from OldTag().
    const Case cases[] = {
        {"track, artist and title from the name",
         "03 - Kino - Zvezda.mp3",
         false,
         {},
         {"--from-name", "%TR% - %A% - %T%"},
         "ISO-8859-1",
         "Zvezda|Kino|||3|255"},
        {"artist and album from the folders",
         "Kino/Gruppa krovi/05 Zvezda.mp3",
         true,
         {},
         {"--from-name", "%A%/%ALB%/%TR% %T%"},
         "ISO-8859-1",
         "Zvezda|Kino|Gruppa krovi|1980|5|8"},
        {"an empty pattern guesses as korvid does",
         "Kino - Zvezda.mp3",
         false,
         {},
         {"--from-name", ""},
         "ISO-8859-1",
         "Zvezda|Kino|||0|255"},
        {"a value given wins over the name",
         "Kino - Zvezda.mp3",
         true,
         {},
         {"--from-name", "%A% - %T%", "--artist", "Other"},
         "ISO-8859-1",
         "Zvezda|Other|Old Album|1980|3|8"},
        {"an ID3v2.3 tag in Cyrillic into windows-1251",
         "v23.mp3",
         false,
         [](TagLib::ID3v2::Tag& tag) {
             tag.setTitle(U("Жанна"));
             tag.setArtist(U("Кино"));
             tag.setYear(1988);
             // A track with its total: ID3v1 has room for the track alone, so 3 is expected and
             // the 12 is dropped.
             SetText(tag, "TRCK", "3/12");
             // ID3v2.3 may give a genre as a number in brackets that points into the ID3v1 list;
             // 17 is expected back as it stands.
             SetText(tag, "TCON", "(17)");
         },
         {"--from-v2", "--encoding", "windows-1251"},
         "windows-1251",
         "Жанна|Кино||1988|3|17"},
        // One field that does not fit blocks only itself.
        {"an ID3v2 title the code page cannot hold leaves the old one",
         "v23.mp3",
         true,
         [](TagLib::ID3v2::Tag& tag) {
             // Cyrillic has no place in ISO-8859-1, so the title stays "old title", while the
             // artist "Beta" fits and is written. The run still has to end with exit code 0.
             tag.setTitle(U("Жанна"));
             tag.setArtist(U("Beta"));
         },
         {"--from-v2"},
         "ISO-8859-1",
         "old title|Beta|Old Album|1980|3|8"},
        {"an ID3v2.4 tag in ASCII over an old tag",
         "v24.mp3",
         true,
         [](TagLib::ID3v2::Tag& tag) {
             // With --ascii all accents and Cyrillic go, so "Жанна Café" becomes "Zanna Cafe".
             // Compare the --fit row below, where the same first word becomes "Zhanna".
             tag.setTitle(U("Жанна Café"));
             // A genre given by name, in lower case, is still found in the ID3v1 list: 7 replaces
             // the old 8.
             SetText(tag, "TCON", "hip-hop");
         },
         {"--from-v2", "--ascii"},
         "ISO-8859-1",
         "Zanna Cafe|Old Artist|Old Album|1980|3|7"},
        // Only what the code page cannot hold is written in Latin.
        {"an ID3v2 tag fitted to the code page",
         "v23.mp3",
         false,
         [](TagLib::ID3v2::Tag& tag) {
             // ISO-8859-1 holds "ö" but not "Жанна", so --fit turns the first word into "Zhanna"
             // and keeps "Motörhead" as it is. The artist "Кино" becomes "Kino" in the same way.
             tag.setTitle(U("Жанна Motörhead"));
             tag.setArtist(U("Кино"));
         },
         {"--from-v2", "--fit"},
         "ISO-8859-1",
         "Zhanna Motörhead|Kino|||0|255"},
        {"a given text fitted before it is checked",
         "a.mp3",
         false,
         {},
         {"--title", "Café Жанна", "--fit"},
         "ISO-8859-1",
         "Café Zhanna||||0|255"},
        {"a case rule over the tag's own texts",
         "a.mp3",
         true,
         {},
         {"--case", "words"},
         "ISO-8859-1",
         "Old Title|Old Artist|Old Album|1980|3|8"},
        {"ASCII, then the case rule",
         "a.mp3",
         false,
         {},
         {"--title", "déjà vu", "--ascii", "--case", "upper"},
         "ISO-8859-1",
         "DEJA VU||||0|255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new folder for every row, because several rows use the same file name and would
        // otherwise meet the tags and the journal of an earlier one.
        TBatchFolder batch;
        const Bytes audio = clitest::CbrAudio();
        const std::string path =
            batch.Write(c.File, c.Tagged ? clitest::TaggedAudio(OldTag()) : audio);
        if (c.Id3v2) TagWithTagLib(path, TagLib::ID3v2::v3, c.Id3v2);
        // The version 2.4 row is saved as 2.3 first and then again as 2.4, so the file that
        // mirolta reads carries the later version.
        if (c.Id3v2 && std::string(c.Name).find("2.4") != std::string::npos)
            TagWithTagLib(path, TagLib::ID3v2::v4, c.Id3v2);
        // Taken after TagLib has written, so that the comparison below covers the ID3v2 tag as
        // well as the audio.
        const Bytes before = ReadFileBytes(path);
        std::vector<std::string> args{"set"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        args.push_back(path);
        const auto run = batch.Run(args);
        EXPECT_EQ(run.Exit, 0) << run.Err;
        EXPECT_EQ(Fields(batch.Info(path, c.Encoding)), c.Expected);
        // Everything before the ID3v1 block (an ID3v2 tag, the audio) stays.
        const Bytes after = ReadFileBytes(path);
        // An ID3v1 tag is the last 128 bytes of a file. A tagged file therefore keeps its size, as
        // the old block is replaced, and an untagged one grows by 128. The size is asserted before
        // the bytes are compared, since std::equal would read past the end of a shorter file.
        const std::size_t kept = before.size() - (c.Tagged ? 128 : 0);
        ASSERT_EQ(after.size(), kept + 128);
        EXPECT_TRUE(std::equal(before.begin(), before.begin() + kept, after.begin()));
    }
}

TEST(SetFills, FilesThatCannotBeFilledAsAskedAreNotWritten) {
    TBatchFolder batch;
    const std::string fits = batch.Write("01 - A - T.mp3", clitest::CbrAudio());
    const std::string misfit = batch.Write("misfit.mp3", clitest::TaggedAudio(OldTag()));
    const Bytes misfitBefore = ReadFileBytes(misfit);
    // The name "misfit" lacks the " - " parts the pattern asks for. The batch must go on without
    // it: the other file gets its title, and the exit code 1 tells that one was left out.
    auto run = batch.Run({"set", "--from-name", "%TR% - %A% - %T%", fits, misfit});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "mirolta: " + misfit + ": its path does not fit the pattern\n");
    EXPECT_EQ(batch.Info(fits)["Title"], "T");
    EXPECT_EQ(ReadFileBytes(misfit), misfitBefore);

    // OldTag() is an ID3v1 tag, so there is nothing for --from-v2 to read, and the old tag must
    // survive byte for byte.
    run = batch.Run({"set", "--from-v2", misfit});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "mirolta: " + misfit + ": it has no ID3v2 tag\n");
    EXPECT_EQ(ReadFileBytes(misfit), misfitBefore);
}

// The per-file remarks of a fill: a text cut, a genre the ID3v1 list lacks.
TEST(SetFills, RemarksOfFilledFieldsAreWarnedPerFile) {
    TBatchFolder batch;
    const std::string path = batch.Write("a.mp3", clitest::TaggedAudio(OldTag()));
    TagWithTagLib(path, TagLib::ID3v2::v4, [](TagLib::ID3v2::Tag& tag) {
        // An ID3v1 title holds 30 characters, so 35 are cut to the first 30, with a warning.
        tag.setTitle(U(std::string(35, 't')));
        SetText(tag, "TCON", "Vaporwave");
    });
    const auto run = batch.Run({"set", "--from-v2", path});
    // Warnings alone leave the exit code at 0: the title is written cut, and the genre stays at
    // the old 8.
    EXPECT_EQ(run.Exit, 0);
    EXPECT_EQ(run.Err, "mirolta: warning: " + path +
                           ": Title: keeps 30 of 35 characters\n"
                           "mirolta: warning: " +
                           path +
                           ": Genre: 'Vaporwave' is not a genre of the ID3v1 list; the genre "
                           "stays as it is\n");
    EXPECT_EQ(Fields(batch.Info(path)), std::string(30, 't') + "|Old Artist|Old Album|1980|3|8");
}

// TagLib opened files by their name, blocking: a FIFO put in a file's
// place between the batch's read and the fill hung mirolta for ever. Every
// opening of the file is now by the program's own non-blocking open; strace
// lists them.
TEST(SetFills, EveryOpeningOfTheFileIsNonBlocking) {
    std::string why;
    if (!clitest::StraceAvailable(why)) GTEST_SKIP() << why;
    TBatchFolder batch;
    const std::string path = batch.Write("a.mp3", clitest::TaggedAudio(OldTag()));
    TagWithTagLib(path, TagLib::ID3v2::v4, [](TagLib::ID3v2::Tag& tag) { tag.setTitle(U("T")); });
    const std::string log = batch.State.Path("strace.log");
    clitest::RunOptions options;
    options.StateHome = batch.State.Path();
    // Follows child processes too and logs just the calls that open files. The log goes to the
    // state folder, away from the file under test.
    options.Launcher = {"strace", "-f", "-qq", "-o", log, "-e", "trace=open,openat,openat2"};
    // A dry run, so that no opening for the write itself adds to the count checked below.
    const auto run = RunMirolta({"set", "--from-v2", "--dry-run", path}, options);
    EXPECT_EQ(run.Exit, 0) << run.Err;
    const Bytes trace = ReadFileBytes(log);
    std::istringstream lines(std::string(trace.begin(), trace.end()));
    int openings = 0;
    for (std::string line; std::getline(lines, line);) {
        // Looks for the path inside its quotation marks, so a longer name that merely begins with
        // it does not count. strace prints file names in full, however long.
        if (line.find("\"" + path + "\"") == std::string::npos) continue;
        ++openings;
        EXPECT_NE(line.find("O_NONBLOCK"), std::string::npos) << line;
    }
    // The batch's read of the file, and the fill's.
    EXPECT_EQ(openings, 2);
}

TEST(DryRun, PrintsOldAndNewAndChangesNothing) {
    TBatchFolder batch;
    const std::string tagged =
        batch.Write("01 - Kino - Zvezda.mp3", clitest::TaggedAudio(OldTag()));
    const std::string untagged = batch.Write("02 - Kino - Pachka.mp3", clitest::CbrAudio());
    // Has the title "Same" already, so setting that title must report it as unchanged, while the
    // other two files show a change.
    const std::string same = batch.Write("same.mp3", clitest::TaggedAudio(OldTag("Same")));
    const std::vector<std::string> files{tagged, untagged, same};
    const std::string d = batch.Files.Path() + "/";
    struct Expected {
        std::vector<std::string> Args;
        std::string Out;
        std::string Err;
    };
    // In the rename row "%TR,R,2,0%" pads the track on the left with zeros to two places: track 3
    // gives "03". The file without a tag has track 0 and no title, so it would become "00. .mp3".
    // In the --from-name row the file that does not fit appears in the errors and not in the
    // output.
    const Expected expected[] = {
        {{"set", "--dry-run", "--title", "Same"},
         d + "01 - Kino - Zvezda.mp3\n  Title: 'old title' → 'Same'\n" + d +
             "02 - Kino - Pachka.mp3\n  ID3v1 tag added\n  Title: '' → 'Same'\n" + d +
             "same.mp3: unchanged\n",
         ""},
        {{"set", "-n", "--from-name", "%TR% - %A% - %T%"},
         d +
             "01 - Kino - Zvezda.mp3\n  Title: 'old title' → 'Zvezda'\n  Artist: 'Old Artist' → "
             "'Kino'\n  Track: '3' → '1'\n" +
             d +
             "02 - Kino - Pachka.mp3\n  ID3v1 tag added\n  Title: '' → 'Pachka'\n  Artist: '' → "
             "'Kino'\n  Track: '' → '2'\n",
         "mirolta: " + same + ": its path does not fit the pattern\n"},
        {{"remove", "--dry-run"},
         d +
             "01 - Kino - Zvezda.mp3\n  ID3v1 tag removed\n  Title: 'old title' → ''\n  Artist: "
             "'Old Artist' → ''\n  Album: 'Old Album' → ''\n  Year: '1980' → ''\n  Track: '3' → "
             "''\n  Genre: 'Jazz' → ''\n  Comment: 'old comment' → ''\n" +
             d + "02 - Kino - Pachka.mp3: unchanged\n" + d +
             "same.mp3\n  ID3v1 tag removed\n  Title: 'Same' → ''\n  Artist: 'Old Artist' → ''\n  "
             "Album: 'Old Album' → ''\n  Year: '1980' → ''\n  Track: '3' → ''\n  Genre: 'Jazz' "
             "→ ''\n  Comment: 'old comment' → ''\n",
         ""},
        {{"rename", "%TR,R,2,0%. %T,T%", "--dry-run"},
         tagged + " → 03. old title.mp3\n" + untagged + " → 00. .mp3\n" + same +
             " → 03. Same.mp3\n",
         ""},
    };
    // Read once for all four commands. They can share the files because a dry run must leave them
    // as they are, and this is checked after each command.
    std::vector<Bytes> before;
    for (const std::string& file : files)
        before.push_back(ReadFileBytes(file));
    for (const Expected& e : expected) {
        // Uses the second argument to tell the rows apart, so a row needs at least two.
        SCOPED_TRACE(e.Args[0] + " " + e.Args[1]);
        std::vector<std::string> args = e.Args;
        args.insert(args.end(), files.begin(), files.end());
        const auto run = batch.Run(args);
        EXPECT_EQ(run.Out, e.Out);
        EXPECT_EQ(run.Err, e.Err);
        EXPECT_EQ(run.Exit, e.Err.empty() ? 0 : 1);
        for (std::size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(ReadFileBytes(files[i]), before[i]) << files[i];
        struct stat st {};
        // stat must fail, which means that no journal was made. Even an empty one would count as a
        // change left by a dry run.
        EXPECT_NE(stat(batch.JournalPath().c_str(), &st), 0) << "a dry run kept a journal";
    }
}

TEST(Json, SaysWhatChangedInEachFile) {
    TBatchFolder batch;
    const std::string tagged = batch.Write("a.mp3", clitest::TaggedAudio(OldTag()));
    // The title is "New" from the start, so of the three fields set here just genre and track
    // count as changes, and the status is still "written".
    const std::string same = batch.Write("b.mp3", clitest::TaggedAudio(OldTag("New")));
    const std::string text = batch.Write("c.mp3", fixtures::Filler(3000));
    const auto run = batch.Run(
        {"set", "--json", "--title", "New", "--genre", "rock", "--track", "0", tagged, same, text});
    EXPECT_EQ(run.Exit, 1);
    const std::vector<std::string> lines = clitest::Lines(run.Out);
    ASSERT_EQ(lines.size(), 3u) << run.Out;
    // Compares the whole object, so an extra or missing key fails the test. Artist, album, year
    // and comment are absent because "Changes" holds only fields whose value changed. The path is
    // pasted into the JSON text as it is and so must not need escaping.
    EXPECT_EQ(nlohmann::json::parse(lines[0]),
              nlohmann::json::parse(R"({"Path":")" + tagged + R"(","Status":"written",
                  "HadTag":true,"HasTag":true,"Changes":{
                  "Title":{"Old":"old title","New":"New"},"Track":{"Old":3,"New":0},
                  "Genre":{"Old":8,"New":17}}})"));
    const nlohmann::json unchanged = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(unchanged["Status"], "written");
    EXPECT_EQ(unchanged["Changes"].size(), 2u) << "genre and track";
    const nlohmann::json failed = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(failed["Status"], "failed");
    EXPECT_EQ(failed["Reason"], "not an MPEG audio file");
    EXPECT_EQ(failed["Changes"], nlohmann::json::object());

    // The first run has already given this file everything asked for here, so there is nothing
    // left to write.
    const auto again = batch.Run({"set", "--json", "--title", "New", same});
    EXPECT_EQ(nlohmann::json::parse(again.Out)["Status"], "unchanged");
}

// What an undo has to bring back: the bytes and the modification time, down to the nanosecond.
struct TStamped {
    Bytes Data;
    timespec Modified{};
};

// Gives the file name without folder and extension: "/x/a.mp3" has its last slash at 2 and its
// last dot at 4, so one character from position 3 is taken, "a". The path needs a slash and, after
// the last one, a dot.
std::string NamePartOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1, path.rfind('.') - path.rfind('/') - 1);
}

TStamped Stamp(const std::string& path) {
    TStamped stamped{ReadFileBytes(path), {}};
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    stamped.Modified = st.st_mtim;
    return stamped;
}

// Compares seconds and nanoseconds one by one, as timespec has no equality operator. EXPECT is
// used so that one run reports every part that differs.
void ExpectSame(const TStamped& before, const std::string& path) {
    const TStamped now = Stamp(path);
    EXPECT_EQ(now.Data, before.Data) << path;
    EXPECT_EQ(now.Modified.tv_sec, before.Modified.tv_sec) << path;
    EXPECT_EQ(now.Modified.tv_nsec, before.Modified.tv_nsec) << path;
}

TEST(Undo, PutsEveryByteAndTimeBack) {
    const std::vector<std::vector<std::string>> commands = {
        {"set", "--title", "New", "--track", "9"},
        {"set", "--from-name", ""},
        {"remove"},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command.front() + " " + command.back());
        TBatchFolder batch;
        // A version 1.0 tag whose bytes a new save would not lay out the
        // same way, a version 1.1 tag, and no tag.
        fixtures::TagSpec odd;
        // Built in pieces because a single literal would end at its zero byte. Text after the zero
        // is lost when a tag is read as fields and written anew, so an undo passes only if it
        // restores the raw bytes.
        odd.Title = std::string("Two") + '\0' + "hidden";
        // Fills all 30 bytes of the comment, leaving no room for the track number that version 1.1
        // keeps in its last two.
        odd.Comment = std::string(30, '!');
        odd.Genre = 200;
        const std::vector<std::string> files = {
            batch.Write("A - odd.mp3", clitest::TaggedAudio(odd)),
            batch.Write("B - v11.mp3", clitest::TaggedAudio(OldTag())),
            batch.Write("C - none.mp3", clitest::CbrAudio()),
        };
        std::vector<TStamped> before;
        for (const std::string& file : files) {
            // A time far in the past, set before the stamp is taken. If undo wrote the bytes but
            // forgot the time, the file would carry today's and fail the comparison.
            clitest::SetModified(file, 1000000000);
            before.push_back(Stamp(file));
        }
        std::vector<std::string> args = command;
        args.push_back(batch.Files.Path());
        auto run = batch.Run(args);
        ASSERT_EQ(run.Exit, 0) << run.Err;
        // Makes sure the batch did change something, or the undo below would prove nothing. The
        // file with the version 1.1 tag is used because all three commands change it; "remove"
        // leaves the untagged one alone.
        ASSERT_NE(ReadFileBytes(files[1]), before[1].Data);

        // The journal is korvid's, where korvid keeps it.
        const Bytes journal = ReadFileBytes(batch.JournalPath());
        const TJournalDecode decoded = DecodeJournal(std::string(journal.begin(), journal.end()));
        ASSERT_TRUE(decoded.Journal) << decoded.Error;
        EXPECT_TRUE(decoded.Journal->Complete);

        run = batch.Run({"undo", "--json"});
        EXPECT_EQ(run.Exit, 0) << run.Err;
        for (std::size_t i = 0; i < files.size(); ++i)
            ExpectSame(before[i], files[i]);
        // Any one restored file satisfies this; that every file is back was checked just above by
        // its bytes and time.
        EXPECT_NE(run.Out.find(R"("Status":"restored")"), std::string::npos) << run.Out;

        run = batch.Run({"undo"});
        EXPECT_EQ(run.Exit, 1);
        EXPECT_EQ(run.Err, "mirolta: undo: the last batch was undone already\n");
    }
}

TEST(Undo, AFileChangedSinceTheBatchIsLeftAlone) {
    TBatchFolder batch;
    const std::string a = batch.Write("a.mp3", clitest::TaggedAudio(OldTag()));
    const std::string b = batch.Write("b.mp3", clitest::TaggedAudio(OldTag()));
    const TStamped aBefore = Stamp(a);
    ASSERT_EQ(batch.Run({"set", "--title", "New", a, b}).Exit, 0);
    // Another program appends to b after the batch.
    const Bytes grown = fixtures::Concat({ReadFileBytes(b), Bytes(10, 0)});
    fixtures::WriteFileBytes(b, grown);

    const auto run = batch.Run({"undo"});
    EXPECT_EQ(run.Exit, 1);
    // Checks how the message begins and leaves the detail after the colon open. The refusal of b
    // must not keep a from being restored, which the next check confirms.
    EXPECT_EQ(run.Err.rfind("mirolta: " + b + ": changed since the batch: ", 0), 0u) << run.Err;
    ExpectSame(aBefore, a);
    EXPECT_EQ(ReadFileBytes(b), grown);
}

// The journal is read back by the user who wrote it, whoever that is, and
// undo finds the files by the absolute paths it recorded, from any working
// folder: "nobody" runs mirolta when the tests run as root, since root
// reads any file whatever its mode.
TEST(Undo, AnOrdinaryUserUndoesFromAnyWorkingFolder) {
    std::string why;
    if (!clitest::NobodyAvailable(why)) GTEST_SKIP() << why;
    const std::vector<std::vector<std::string>> commands = {
        {"set", "--title", "New", "a.mp3", "./b.mp3"},
        {"rename", "%T,T%", "a.mp3", "./b.mp3"},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command.front());
        TempFolder files(0755);
        TempFolder state;
        TempFolder elsewhere(0755);
        const std::vector<std::string> paths = {files.Path("a.mp3"), files.Path("b.mp3")};
        std::vector<TStamped> before;
        for (const std::string& path : paths) {
            // Titles differ, "a new" and "b new", so that the rename command gives two separate
            // new names. With one common title both files would be refused as clashing.
            fixtures::WriteFileBytes(path, clitest::TaggedAudio(OldTag(NamePartOf(path) + " new")));
            clitest::GiveToNobody(path);
            before.push_back(Stamp(path));
        }
        for (const TempFolder* folder : {&files, &state})
            clitest::GiveToNobody(folder->Path());
        clitest::RunOptions options;
        options.AsNobody = true;
        options.StateHome = state.Path();
        // The commands name the files relative to this folder. "./b.mp3" is among them to show
        // that the journal records the plain absolute path, without the "./".
        options.WorkingFolder = files.Path();
        auto run = RunMirolta(command, options);
        ASSERT_EQ(run.Exit, 0) << run.Err;
        // Renamed, or given its new tag.
        ASSERT_TRUE(access(paths[0].c_str(), F_OK) != 0 ||
                    ReadFileBytes(paths[0]) != before[0].Data);

        // For the user alone, and naming the files wherever undo runs.
        struct stat st {};
        const std::string journal = state.Path("korvid/batch.journal");
        ASSERT_EQ(stat(journal.c_str(), &st), 0);
        // The mask drops the file type and keeps the permission bits, so the journal has to be
        // exactly 0600 and its folder exactly 0700.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        ASSERT_EQ(stat(state.Path("korvid").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        const Bytes bytes = ReadFileBytes(journal);
        const TJournalDecode decoded = DecodeJournal(std::string(bytes.begin(), bytes.end()));
        ASSERT_TRUE(decoded.Journal) << decoded.Error;
        ASSERT_EQ(decoded.Journal->Entries.size(), 2u);
        EXPECT_EQ(decoded.Journal->Entries[0].Path, paths[0]);
        EXPECT_EQ(decoded.Journal->Entries[1].Path, paths[1]);

        options.WorkingFolder = elsewhere.Path();
        run = RunMirolta({"undo"}, options);
        EXPECT_EQ(run.Exit, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        for (std::size_t i = 0; i < paths.size(); ++i)
            ExpectSame(before[i], paths[i]);
    }
}

// An undo that cannot put a file back says which, and leaves it to the
// next undo rather than marking the whole batch undone.
TEST(Undo, FilesThatCouldNotBePutBackWaitForTheNextUndo) {
    TBatchFolder batch;
    const std::string a = batch.Write("a.mp3", clitest::TaggedAudio(OldTag()));
    const std::string b = batch.Write("b.mp3", clitest::TaggedAudio(OldTag()));
    const TStamped aBefore = Stamp(a);
    const TStamped bBefore = Stamp(b);
    ASSERT_EQ(batch.Run({"set", "--title", "New", a, b}).Exit, 0);
    // b's drive is not mounted, say.
    ASSERT_EQ(rename(b.c_str(), (b + ".away").c_str()), 0);

    auto run = batch.Run({"undo"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(clitest::Lines(run.Err),
              (std::vector<std::string>{
                  "mirolta: " + b + ": not found under its name",
                  "mirolta: undo: 1 of 2 files is still to be put back; 'mirolta undo' tries it "
                  "again",
              }));
    ExpectSame(aBefore, a);

    ASSERT_EQ(rename((b + ".away").c_str(), b.c_str()), 0);
    run = batch.Run({"undo", "--json"});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    ExpectSame(aBefore, a);
    ExpectSame(bBefore, b);
    const std::vector<std::string> lines = clitest::Lines(run.Out);
    ASSERT_EQ(lines.size(), 2u) << run.Out;
    // The second undo goes through the whole batch again. It finds a already in its old state and
    // reports "unchanged", so just b is restored.
    EXPECT_EQ(nlohmann::json::parse(lines[0])["Status"], "unchanged");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["Status"], "restored");

    run = batch.Run({"undo"});
    EXPECT_EQ(run.Err, "mirolta: undo: the last batch was undone already\n");
}

// The history of operations, listed and undone down to a step: each file
// said as it is put back, the next plain undo taking the newest left.
TEST(Undo, ListsTheHistoryAndUndoesDownToAStep) {
    TBatchFolder batch;
    const std::string a = batch.Write("a.mp3", clitest::TaggedAudio(OldTag("Alpha")));
    const std::string b = batch.Write("b.mp3", clitest::TaggedAudio(OldTag("Beta")));
    const TStamped aBefore = Stamp(a);
    const TStamped bBefore = Stamp(b);
    // Three operations, oldest first: a's title, b's name, a's artist. The listing counts from the
    // newest, so the artist is step 1, the rename step 2 and the title step 3.
    ASSERT_EQ(batch.Run({"set", "--title", "Changed", a}).Exit, 0);
    ASSERT_EQ(batch.Run({"rename", "%T,T%", b}).Exit, 0);
    ASSERT_EQ(batch.Run({"set", "--artist", "New Artist", a}).Exit, 0);
    const std::string renamed = batch.Files.Path("Beta.mp3");

    auto run = batch.Run({"undo", "--list", "--json"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    std::vector<std::string> lines = clitest::Lines(run.Out);
    ASSERT_EQ(lines.size(), 3u) << run.Out;
    const nlohmann::json newest = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(newest["Step"], 1);
    EXPECT_EQ(newest["Kind"], "tags");
    EXPECT_EQ(newest["Files"], 1);
    EXPECT_EQ(newest["Folder"], batch.Files.Path());
    EXPECT_EQ(newest["File"], "a.mp3");
    EXPECT_EQ(newest["State"], "complete");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["Kind"], "rename");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["Step"], 3);

    // The same in words, the time in the local zone (UTC here).
    run = batch.Run({"undo", "--list"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    lines = clitest::Lines(run.Out);
    ASSERT_EQ(lines.size(), 3u) << run.Out;
    const std::time_t started = newest["Started"].get<std::int64_t>();
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", std::gmtime(&started));
    EXPECT_EQ(lines[0],
              "1  " + std::string(when) + "  the tags of 1 file in " + batch.Files.Path());
    // Starts comparing at the words, skipping the step number and the time, which depends on when
    // the test runs.
    EXPECT_EQ(lines[1].substr(lines[1].find("  the")),
              "  the renaming of 1 file in " + batch.Files.Path());

    // Down to the rename: what each file gets back, said file by file.
    run = batch.Run({"undo", "--steps", "2"});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out,
              a + "\n  Artist: 'New Artist' → 'Old Artist'\n" + renamed + " → " + b + "\n");
    ExpectSame(bBefore, b);
    EXPECT_EQ(batch.Info(a)["Title"], "Changed");
    lines = clitest::Lines(batch.Run({"undo", "--list", "--json"}).Out);
    // Undone operations stay in the list with their steps unchanged; only their state differs.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["State"], "undone");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["State"], "undone");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["State"], "complete");

    // --steps counts from the newest operation, undone ones included. Both within reach are
    // undone, so this fails, whereas the plain undo after it passes over them and takes step 3.
    run = batch.Run({"undo", "--steps", "2"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "mirolta: undo: the newest 2 operations are undone already\n");
    run = batch.Run({"undo", "--json"});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    ExpectSame(aBefore, a);
    const nlohmann::json restored = nlohmann::json::parse(clitest::Lines(run.Out).at(0));
    EXPECT_EQ(restored["Status"], "restored");
    // Old and New are seen from the undo: "Changed" is what the file had before it, "Alpha" what
    // it gets back.
    EXPECT_EQ(restored["Changes"]["Title"]["Old"], "Changed");
    EXPECT_EQ(restored["Changes"]["Title"]["New"], "Alpha");
    run = batch.Run({"undo", "--steps", "4"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "mirolta: undo: the history holds 3 operations\n");
}

TEST(Rename, NamesFromTagsWithoutOverwritingAndBackAgain) {
    TBatchFolder batch;
    const std::string a = batch.Write("a.mp3", clitest::TaggedAudio(OldTag("Zvezda")));
    const std::string b = batch.Write("b.mp3", clitest::TaggedAudio(OldTag("Same")));
    const std::string c = batch.Write("c.mp3", clitest::TaggedAudio(OldTag("Same")));
    // d's new name is a's old one: free once a is renamed.
    const std::string d = batch.Write("d.mp3", clitest::TaggedAudio(OldTag("a")));
    // e's new name is taken by a file outside the batch.
    const std::string e = batch.Write("e.mp3", clitest::TaggedAudio(OldTag("taken")));
    const std::string taken = batch.Write("taken.mp3", Bytes{'x'});
    const std::string slash = batch.Write("f.mp3", clitest::TaggedAudio(OldTag("AC/DC")));
    std::vector<TStamped> before;
    // The checks below pick stamps by position: 0 is a, 3 is d, 5 is taken and 6 is the one with
    // the slash. The loop after the undo walks the same list in the same order.
    for (const std::string& file : {a, b, c, d, e, taken, slash})
        before.push_back(Stamp(file));

    // b and c want the same name, so both are refused rather than one of them winning. The rest of
    // the batch goes on, and the exit code is 1.
    auto run = batch.Run({"rename", "%T,T%", a, b, c, d, e, slash});
    EXPECT_EQ(run.Exit, 1);
    const std::vector<std::string> err = clitest::Lines(run.Err);
    const std::vector<std::string> expectedErr = {
        "mirolta: " + b + ": 'Same.mp3' is also the new name of 'c.mp3'",
        "mirolta: " + c + ": 'Same.mp3' is also the new name of 'b.mp3'",
        "mirolta: " + e + ": 'taken.mp3' exists",
        "mirolta: warning: " + slash +
            ": \"/\" and control characters in the new name are replaced by \"_\"",
    };
    EXPECT_EQ(err, expectedErr);
    EXPECT_EQ(ReadFileBytes(batch.Files.Path("Zvezda.mp3")), before[0].Data);
    // d now lies under the name a.mp3, so undo has to move d away before a can return. It exits
    // with 0, since the refused files were not renamed and need nothing put back.
    EXPECT_EQ(ReadFileBytes(a), before[3].Data);
    EXPECT_EQ(ReadFileBytes(batch.Files.Path("AC_DC.mp3")), before[6].Data);
    EXPECT_EQ(ReadFileBytes(b), before[1].Data);
    EXPECT_EQ(ReadFileBytes(taken), before[5].Data);

    run = batch.Run({"undo"});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    std::size_t i = 0;
    for (const std::string& file : {a, b, c, d, e, taken, slash})
        ExpectSame(before[i++], file);
    struct stat st {};
    EXPECT_NE(stat(batch.Files.Path("Zvezda.mp3").c_str(), &st), 0);
}

// A second batch waits while another holds the journal (korvid writing a
// batch, another mirolta), and reads its files only then.
TEST(Journal, OneBatchAtATime) {
    TBatchFolder batch;
    const std::string file = batch.Write("a.mp3", clitest::TaggedAudio(OldTag()));
    const Bytes before = ReadFileBytes(file);
    mkdir(batch.State.Path("korvid").c_str(), 0700);
    // Close-on-exec: a copy of the descriptor in mirolta would hold the
    // lock against mirolta itself.
    const int lock =
        open(batch.State.Path("korvid/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Both conditions are asserted before the thread starts: leaving the test with an unjoined
    // std::thread would end the whole program. For the same reason the check made while it runs is
    // an EXPECT.
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    clitest::RunResult run;
    std::thread setter([&] { run = batch.Run({"set", "--title", "New", file}); });
    // Gives mirolta time to start and reach the lock. On a slow machine the check may come too
    // early to catch a fault, but it cannot fail wrongly.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ReadFileBytes(file), before) << "written while another batch held the journal";
    // Releases the lock, and must come before join: the thread waits for mirolta, which waits for
    // the lock. `run` belongs to the thread until join returns.
    close(lock);
    setter.join();
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(batch.Info(file)["Title"], "New");
}

// A journal others could have written is neither acted on nor replaced:
// it may be a plant, or hold what an undo still needs.
TEST(Journal, AJournalOthersCouldWriteIsNeitherUsedNorReplaced) {
    TBatchFolder batch;
    const std::string file = batch.Write("a.mp3", clitest::TaggedAudio(OldTag()));
    ASSERT_EQ(batch.Run({"set", "--title", "New", file}).Exit, 0);
    const Bytes written = ReadFileBytes(file);
    // A real journal from a real batch, with nothing but its mode changed, so the mode alone must
    // be the reason for both refusals.
    ASSERT_EQ(chmod(batch.JournalPath().c_str(), 0666), 0);
    const Bytes journal = ReadFileBytes(batch.JournalPath());
    const std::string reason = batch.JournalPath() +
                               ": not trusted as the journal: its group and others may write to "
                               "it (mode 0666)\n";

    auto run = batch.Run({"set", "--title", "Other", file});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "mirolta: " + reason);
    run = batch.Run({"undo"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err, "mirolta: undo: " + reason);
    EXPECT_EQ(ReadFileBytes(file), written);
    EXPECT_EQ(ReadFileBytes(batch.JournalPath()), journal);
}

// The data of a batch reach the disk once, at its end: the journal is
// synced (its new file, its folder, its end), never each file written.
TEST(Journal, ABatchSyncsOnceNotEachFile) {
    std::string why;
    if (!clitest::StraceAvailable(why)) GTEST_SKIP() << why;
    std::vector<std::pair<std::size_t, std::size_t>> counts; // fsync, syncfs
    for (const int files : {2, 40}) {
        TBatchFolder batch;
        for (int i = 0; i < files; ++i)
            batch.Write("f" + std::to_string(i) + ".mp3", clitest::CbrAudio(4));
        // Kept out of the folder given to mirolta, so the trace is not among the files of the
        // batch.
        const std::string trace = batch.State.Path("trace");
        clitest::RunOptions options;
        options.StateHome = batch.State.Path();
        options.Launcher = {"strace", "-f", "-qq", "-e", "trace=fsync,fdatasync,syncfs",
                            "-o",     trace};
        const auto run = RunMirolta({"set", "--title", "X", batch.Files.Path()}, options);
        ASSERT_EQ(run.Exit, 0) << run.Err;
        const Bytes log = ReadFileBytes(trace);
        std::size_t fsyncs = 0, syncfs = 0;
        for (const std::string& line : clitest::Lines(std::string(log.begin(), log.end()))) {
            if (line.find("fsync(") != std::string::npos) ++fsyncs;
            if (line.find("syncfs(") != std::string::npos) ++syncfs;
        }
        counts.emplace_back(fsyncs, syncfs);
    }
    // The same counts for 2 files and for 40 show that the syncs belong to the batch. A sync per
    // file would add 38 to the second count.
    EXPECT_EQ(counts[0], counts[1]) << "the syncs grow with the files";
    EXPECT_EQ(counts[1].second, 1u);
    EXPECT_GE(counts[1].first, 2u) << "the journal and its folder";
}

} // namespace
