// The texts the ID3v2 macros give, read beside the analysis of a file.

#include "editor/tagpair/WholeTexts.h"

#include "AudioFixtures.h"
#include "TagLibFixtures.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using fixtures::Bytes;

// The title has 32 characters, two more than an ID3v1 title field holds, so its first 30, "The
// Chase Is Better Than the C", are a cut form of it.
const std::string Chase = "The Chase Is Better Than the Cat";

// Puts the ID3v1 block behind eight frames, since that tag is the last thing in a file.
Bytes Audio(const fixtures::TagSpec& tag) {
    return fixtures::Concat(
        {fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 8), fixtures::TagBlock(tag)});
}

TEST(WholeTexts, TheAnalysisCarriesTheTextsAFillWouldTake) {
    fixtures::TempFolder folder;
    const fixtures::TagSpec v1 =
        fixtures::TrackTag(Chase.substr(0, 30), "Band", "", "", "", 11, 17);
    const std::string path = fixtures::TaggedByTagLib(
        folder, "a.mp3", Audio(v1), TagLib::ID3v2::v3, [](TagLib::ID3v2::Tag& tag) {
            // The two leading blanks must be gone from the text the analysis carries, which is
            // compared with the bare title below. "11/13" likewise comes out as "11", and "(9)" as
            // the genre name "Metal".
            tag.setTitle(fixtures::TagLibText("  " + Chase));
            tag.setYear(1983);
            fixtures::SetTextFrame(tag, "TRCK", "11/13");
            fixtures::SetTextFrame(tag, "TCON", "(9)");
            fixtures::AddPictureFrame(tag, 100000);
        });
    const TAnalysisOptions options{2048};
    const TFileAnalysis file = AnalyseWithId3v2Texts(path, options);
    ASSERT_TRUE(file.Usable());
    // The analysis is the one AnalyseFile makes.
    const TFileAnalysis plain = AnalyseFile(path, options);
    EXPECT_EQ(file.HeaderPosition, plain.HeaderPosition);
    EXPECT_EQ(file.Info.Title.Str(), plain.Info.Title.Str());
    EXPECT_EQ(file.Info.FileLength, plain.Info.FileLength);
    ASSERT_TRUE(file.Info.Id3v2);
    EXPECT_EQ(file.Info.Id3v2->Title, Chase);
    EXPECT_EQ(file.Info.Id3v2->Year, "1983");
    EXPECT_EQ(file.Info.Id3v2->Track, "11");
    EXPECT_EQ(file.Info.Id3v2->Genre, "Metal");
    // No artist frame was set, so the text is empty and not the "Band" of the ID3v1 tag.
    EXPECT_EQ(file.Info.Id3v2->Artist, "");
    EXPECT_FALSE(plain.Info.Id3v2);
    // The title is what the ID3v1 tag holds cut; the artist is no text of
    // the ID3v2 tag to compare with.
    EXPECT_EQ(CutInId3v1(file.Info, TTagEncoding()), std::vector<TTagField>{TTagField::Title});
    // Without the ID3v2 texts there is nothing to hold the ID3v1 title against, so no field counts
    // as cut.
    EXPECT_TRUE(CutInId3v1(plain.Info, TTagEncoding()).empty());
}

TEST(WholeTexts, WithoutATagOrAFileTheAnalysisSaysWhatAnalyseFileSays) {
    fixtures::TempFolder folder;
    // A folder with an .mp3 name is a path that exists but has no contents to read as a file.
    ASSERT_EQ(::mkdir(folder.Path("folder.mp3").c_str(), 0755), 0);
    const std::string cases[] = {
        folder.Write("v1.mp3", Audio(fixtures::TrackTag("T", "A", "", "", "", 1, 17))),
        folder.Write("noise.mp3", fixtures::Filler(4000)),
        folder.Path("folder.mp3"),
        folder.Path("missing.mp3"),
    };
    for (const std::string& path : cases) {
        const TFileAnalysis file = AnalyseWithId3v2Texts(path, TAnalysisOptions{2048});
        const TFileAnalysis plain = AnalyseFile(path, TAnalysisOptions{2048});
        EXPECT_EQ(file.Outcome.Text(), plain.Outcome.Text()) << path;
        EXPECT_EQ(file.Result, plain.Result) << path;
        EXPECT_FALSE(file.Info.Id3v2) << path;
    }
}

} // namespace
