// The ID3v2 tag's texts in mirolta's templates: info, list and rename give
// them whole and in UTF-8 beside the ID3v1 fields of any code page, and fall
// back to those fields where a file has no ID3v2 tag.

#include "MiroltaRun.h"
#include "TagLibFixtures.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using clitest::RunMirolta;
using fixtures::TempFolder;

const std::string Chase = "The Chase Is Better Than the Cat";

// "11 - The Chase..." by Motörhead: the ID3v1 tag in windows-1251 holds the
// title's first 30 bytes and a Cyrillic album, the ID3v2 tag all of both.
struct TFiles {
    TempFolder Dir{0755};
    std::string Both, V1Only;
    TFiles() {
        const fixtures::TagSpec v1 = fixtures::TrackTag(Chase.substr(0, 30), "Motorhead",
                                                        "\xC6\xE0\xED\xED\xE0", "1983", "", 11, 17);
        Both = fixtures::TaggedByTagLib(Dir, "both.mp3", clitest::TaggedAudio(v1),
                                        TagLib::ID3v2::v4, [](TagLib::ID3v2::Tag& tag) {
                                            tag.setTitle(fixtures::TagLibText(Chase));
                                            tag.setArtist(fixtures::TagLibText("Motörhead"));
                                            tag.setAlbum(fixtures::TagLibText("Жанна Café"));
                                            fixtures::SetTextFrame(tag, "TRCK", "11/13");
                                            fixtures::AddPictureFrame(tag, 200000);
                                        });
        V1Only = Dir.Write("v1only.mp3", clitest::TaggedAudio(v1));
    }
};

TEST(Id3v2Macros, InfoGivesTheWholeTexts) {
    const TFiles files;
    const auto run =
        RunMirolta({"info", "--encoding", "windows-1251", "--template",
                    "%TR2,R,2,0%|%T2,T%|%A2,T%|%ALB2,T%|%ALB,T%%NL%", files.Both, files.V1Only});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "11|" + Chase + "|Motörhead|Жанна Café|Жанна\r\n" + "11|" +
                           Chase.substr(0, 30) + "|Motorhead|Жанна|Жанна\r\n");
}

TEST(Id3v2Macros, ListGivesTheWholeTextsWhereTheTemplateAsks) {
    const TFiles files;
    const auto run = RunMirolta({"list", "--encoding", "windows-1251", "--item", "%T2,T% / %T,T%",
                                 "--sort", "%FN,T%", files.Dir.Path()});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    // The preset's header and groups around the items.
    EXPECT_NE(run.Out.find("\n" + Chase + " / " + Chase.substr(0, 30) + "\n" + Chase.substr(0, 30) +
                           " / " + Chase.substr(0, 30) + "\n"),
              std::string::npos)
        << run.Out;
}

TEST(Id3v2Macros, RenameNamesFilesWhole) {
    const TFiles files;
    TempFolder state;
    clitest::RunOptions options;
    options.StateHome = state.Path();
    const auto run = RunMirolta(
        {"rename", "--encoding", "windows-1251", "%TR2,R,2,0% - %T2,T% (%ALB2,T%)", files.Both},
        options);
    EXPECT_EQ(run.Exit, 0) << run.Err;
    struct stat st {};
    EXPECT_EQ(::stat(files.Dir.Path("11 - " + Chase + " (Жанна Café).mp3").c_str(), &st), 0)
        << run.Out << run.Err;
}

} // namespace
