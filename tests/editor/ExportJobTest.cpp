// An export from the paths given to the finished document: the output
// refused when it is one of the files, Cancel, and the preview's few files
// and lines.

#include "editor/export/ExportJob.h"
#include "AudioFixtures.h"
#include "TagLibFixtures.h"
#include "TempFolder.h"
#include "analysis/TagEncoding.h"
#include "editor/export/ExportPresets.h"
#include "editor/tagpair/WholeTexts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

namespace {

class ExportJobTest : public ::testing::Test {
protected:
    // a.mp3 ... e.mp3, each a few frames with a tag titled after its name;
    // notes.txt is no audio and outside the mask.
    void SetUp() override {
        for (char c = 'a'; c <= 'e'; ++c) {
            const std::string name(1, c);
            fixtures::TagSpec tag = fixtures::TrackTag(name, "Artist", "", "", "", 1, 0);
            Dir.Write(name + ".mp3",
                      fixtures::Concat({fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 20),
                                        fixtures::TagBlock(tag)}));
        }
        Dir.Write("notes.txt", fixtures::Filler(100));
    }

    TExportJob Job(const std::string& output = {}) const {
        TExportJob job;
        job.Paths = {Dir.Path()};
        job.Walk.Masks = {"*.mp3"};
        job.Settings.Template.Header = "Files: %FC,T%\n";
        job.Settings.Template.Item = "%N,T% %T,T%\n";
        job.Settings.OutputFile = output;
        return job;
    }

    fixtures::TempFolder Dir;
    TTagEncoding Encoding;
};

TEST_F(ExportJobTest, ListsTheFilesOfTheMask) {
    const TExportJobResult result = RunExportJob(Job(Dir.Path("list.txt")), Encoding);
    ASSERT_EQ(result.End, TExportJobEnd::Built);
    EXPECT_EQ(result.Listed, 5u);
    EXPECT_EQ(result.Text, "Files: 5\n1 a\n2 b\n3 c\n4 d\n5 e\n");
    EXPECT_TRUE(result.Failures.empty());
}

// Any name of a listed file is refused, a link's or a second hard link's,
// before a single file is analysed.
TEST_F(ExportJobTest, OutputThatIsOneOfTheFilesIsRefused) {
    std::filesystem::create_symlink(Dir.Path("c.mp3"), Dir.Path("link.out"));
    std::filesystem::create_hard_link(Dir.Path("d.mp3"), Dir.Path("hard.out"));
    for (const char* output : {"b.mp3", "link.out", "hard.out"}) {
        std::size_t reports = 0;
        const TExportJobResult result =
            RunExportJob(Job(Dir.Path(output)), Encoding,
                         [&](std::size_t, std::size_t, const std::string&) { ++reports; });
        EXPECT_EQ(result.End, TExportJobEnd::OutputIsInput) << output;
        EXPECT_EQ(result.Text, "") << output;
        EXPECT_EQ(reports, 0u) << output;
    }
    // A file outside the mask is no file to list.
    EXPECT_EQ(RunExportJob(Job(Dir.Path("notes.txt")), Encoding).End, TExportJobEnd::Built);
}

// A playlist line cannot hold a line break: a file whose name or folder
// has one is left out and told at its place, never written altered, which
// would name "x y.mp3" here, another file that exists. A document that is
// no playlist holds it.
TEST_F(ExportJobTest, APathAPlaylistLineCannotHoldIsLeftOut) {
    const fixtures::Bytes audio = fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 20);
    std::filesystem::create_directories(Dir.Path("new\nfolder"));
    Dir.Write("new\nfolder/f.mp3", audio);
    Dir.Write("x\ny.mp3", audio);
    Dir.Write("x\ry.mp3", audio);
    Dir.Write("x y.mp3", audio);
    TExportJob job = Job(Dir.Path("list.m3u"));
    job.Walk.Recursive = true;
    job.Settings.Template = PresetTemplate(*FindExportPreset("m3u"));
    const TExportJobResult result = RunExportJob(job, Encoding);
    ASSERT_EQ(result.End, TExportJobEnd::Built);
    EXPECT_EQ(result.Listed, 6u);
    EXPECT_EQ(result.Text.find("new folder"), std::string::npos) << result.Text;
    std::size_t named = 0;
    for (std::size_t at = 0; (at = result.Text.find("\nx y.mp3\n", at)) != std::string::npos; ++at)
        ++named;
    EXPECT_EQ(named, 1u) << result.Text;
    // In the walk's byte order: "new\nfolder/", then "x\ny.mp3", "x\ry.mp3".
    const std::string reason = "its path holds a line break, which a playlist line cannot hold";
    ASSERT_EQ(result.Failures.size(), 3u);
    const char* paths[] = {"new\nfolder/f.mp3", "x\ny.mp3", "x\ry.mp3"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(result.Failures[i].Path, Dir.Path(paths[i]));
        EXPECT_EQ(result.Failures[i].Reason, reason);
        EXPECT_TRUE(result.Failures[i].LeftOut);
    }

    job.Settings.Template = PresetTemplate(*FindExportPreset("text"));
    const TExportJobResult table = RunExportJob(job, Encoding);
    EXPECT_EQ(table.Listed, 9u);
    EXPECT_TRUE(table.Failures.empty());
}

// Cancel asked while the files are analysed: the run ends without a
// document, whatever was analysed already.
TEST_F(ExportJobTest, CancelDuringTheAnalysisGivesNoDocument) {
    std::atomic<bool> cancel{false};
    std::size_t seen = 0;
    const TExportJobResult result = RunExportJob(
        Job(), Encoding,
        [&](std::size_t done, std::size_t, const std::string&) {
            seen = done;
            if (done >= 1) cancel = true;
        },
        &cancel);
    EXPECT_EQ(result.End, TExportJobEnd::Cancelled);
    EXPECT_EQ(seen, 1u);
    EXPECT_EQ(result.Text, "");
    EXPECT_EQ(result.Listed, 0u);

    cancel = true;
    EXPECT_EQ(RunExportJob(Job(), Encoding, {}, &cancel).End, TExportJobEnd::Cancelled);
}

// The preview lays out the first files only, and cuts the document at whole
// lines; a file that fails to be analysed takes its place among them.
TEST_F(ExportJobTest, PreviewTakesTheFirstFilesAndLines) {
    struct Case {
        std::size_t Files, Lines;
        const char* Text;
    } cases[] = {
        {2, 20, "Files: 2\n1 a\n2 b\n"},
        {3, 2, "Files: 3\n1 a\n"},
        {10, 0, ""},
    };
    for (const Case& c : cases) {
        const TExportJobResult preview = PreviewExportJob(Job(), Encoding, c.Files, c.Lines);
        EXPECT_EQ(preview.End, TExportJobEnd::Built);
        EXPECT_EQ(preview.Text, c.Text) << c.Files << " files, " << c.Lines << " lines";
    }
    Dir.Write("b.mp3", fixtures::Filler(3000));
    const TExportJobResult broken = PreviewExportJob(Job(), Encoding, 2, 20);
    EXPECT_EQ(broken.Text, "Files: 1\n1 a\n");
    ASSERT_EQ(broken.Failures.size(), 1u);
    EXPECT_EQ(broken.Failures[0].Path, Dir.Path("b.mp3"));
}

} // namespace

namespace {

// The files the reader of ID3v2 texts was handed, to tell when it runs.
std::atomic<int> Id3v2Reads{0};
TFileAnalysis CountedId3v2Analysis(const std::string& path, const TAnalysisOptions& options) {
    ++Id3v2Reads;
    return AnalyseWithId3v2Texts(path, options);
}

// The files' ID3v2 texts whole, read beside the analysis when any text of
// the template asks for them, and only then; a file without an ID3v2 tag
// gives its ID3v1 fields.
TEST_F(ExportJobTest, TheID3v2TextsAreReadWhenTheTemplateAsksForThem) {
    const std::string chase = "The Chase Is Better Than the Cat";
    fixtures::TaggedByTagLib(
        Dir, "b.mp3",
        fixtures::Concat({fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 20),
                          fixtures::TagBlock(fixtures::TrackTag(chase.substr(0, 30), "Artist", "",
                                                                "", "", 1, 0))}),
        TagLib::ID3v2::v3, [&](TagLib::ID3v2::Tag& tag) {
            tag.setTitle(fixtures::TagLibText(chase));
            tag.setAlbum("Album");
            fixtures::AddPictureFrame(tag, 100000);
        });
    struct Case {
        const char* Name;
        std::string TExportTemplate::*Text;
        std::string Template;
        int Reads;
        std::string Document;
    };
    const std::string plain = "Files: 5\n1 a\n2 " + chase.substr(0, 30) + "\n3 c\n4 d\n5 e\n";
    const std::string whole = "Files: 5\n1 a\n2 " + chase + "\n3 c\n4 d\n5 e\n";
    const Case cases[] = {
        {"ID3v1 fields alone", &TExportTemplate::Item, "%N,T% %T,T%\n", 0, plain},
        {"the ID3v2 title", &TExportTemplate::Item, "%N,T% %T2,T%\n", 5, whole},
        // Asked for by the sort key alone, the texts are read all the same:
        // the one file with an album goes last.
        {"sorted by the ID3v2 album", &TExportTemplate::Sort, "%ALB2,T%", 5,
         "Files: 5\n1 a\n2 c\n3 d\n4 e\n5 " + chase.substr(0, 30) + "\n"},
    };
    for (const Case& c : cases) {
        TExportJob job = Job();
        job.Settings.Template.*c.Text = c.Template;
        job.WithId3v2 = CountedId3v2Analysis;
        Id3v2Reads = 0;
        const TExportJobResult result = RunExportJob(job, Encoding);
        EXPECT_EQ(Id3v2Reads, c.Reads) << c.Name;
        EXPECT_EQ(result.Text, c.Document) << c.Name;
    }
    // A job that cannot read them gives the ID3v1 fields.
    TExportJob job = Job();
    job.Settings.Template.Item = "%N,T% %T2,T%\n";
    EXPECT_EQ(RunExportJob(job, Encoding).Text, plain);
}

} // namespace
