/*
 * Checks how artist, title, extension and the artist's first and last names are derived, from a
 * bare path and from an analysis object. The path rules run over a table of cases. The object
 * rules run mostly on records filled by hand, so they need no file on disk. The last test writes
 * real frames and analyses them, to show that the same rules hold for what LoadFile leaves behind.
 */
#include "analysis/NameGuessing.h"
#include "MacroTestFile.h"
#include "analysis/MPEGAudio.h"

#include <gtest/gtest.h>

namespace {

TEST(NameGuessing, FileNameRulesSplitAtTheFirstSeparator) {
    struct Case {
        // The names come from the artist, cut at its first blank: "Alpha Beta Gamma" gives "Alpha"
        // and "Beta Gamma", while a lone word is all last name. The untrimmed " Lead  " starts
        // with a blank, so first is empty and last is "Lead  ".
        std::string path, artist, title, ext, first, last;
    };
    const Case cases[] = {
        {"/music/Artist - Title.mp3", "Artist", "Title", ".mp3", "", "Artist"},
        {"/music/A - B - C.mp3", "A", "B - C", ".mp3", "", "A"},
        // No extension removal on the artist side.
        {"/music/My.Band - My.Song.mp3", "My.Band", "My.Song", ".mp3", "", "My.Band"},
        {"/music/Artist-Title.mp3", "Artist-Title", "", ".mp3", "", "Artist-Title"},
        {"Song", "Song", "", "", "", "Song"},
        {"/music/ - Title.mp3", "", "Title", ".mp3", "", ""},
        {"/m/Alpha Beta Gamma - Song.mp2", "Alpha Beta Gamma", "Song", ".mp2", "Alpha",
         "Beta Gamma"},
        // Without a separator the artist is not trimmed; with one it is.
        {"/m/ Lead  .mp3", " Lead  ", "", ".mp3", "", "Lead  "},
        {"/m/  Lead   -  Song  .mp3", "Lead", "Song  ", ".mp3", "", "Lead"},
        // Folders never count, even when they hold the separator or a dot.
        {"/Band - Album/track.mp3", "track", "", ".mp3", "", "track"},
        {"/my.folder/Song", "Song", "", "", "", "Song"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractedArtist(c.path), c.artist) << c.path;
        EXPECT_EQ(ExtractedTitle(c.path), c.title) << c.path;
        EXPECT_EQ(ExtractedExt(c.path), c.ext) << c.path;
        EXPECT_EQ(GuessedArtistFirstNameFile(c.path), c.first) << c.path;
        EXPECT_EQ(GuessedArtistLastNameFile(c.path), c.last) << c.path;
    }
}

// Every object rule at once, for a record filled directly.
struct TGuesses {
    std::string artist, title, firstTag, lastTag, first, last;
};

TGuesses Guesses(const TMPEGAudio& audio) {
    // Filled by position, and all members are strings, so a changed order would still compile and
    // mix up the results.
    return {GuessedArtist(audio),
            GuessedTitle(audio),
            GuessedArtistFirstNameTag(audio),
            GuessedArtistLastNameTag(audio),
            GuessedArtistFirstName(audio),
            GuessedArtistLastName(audio)};
}

TMPEGAudio Record(const std::string& path, bool tagged, const std::string& artist,
                  const std::string& title) {
    TMPEGAudio audio;
    audio.ResetData();
    audio.Info.FileName = path;
    // The marker decides whether the tag counts, not the texts: an untagged record may still carry
    // an artist and title, which the guesses must skip.
    if (tagged) audio.Info.TagMarker = "TAG";
    audio.Info.Artist = artist;
    audio.Info.Title = title;
    return audio;
}

TEST(NameGuessing, TheTagWinsOverTheFileName) {
    const TMPEGAudio audio =
        Record("/m/File Artist - File Title.mp3", true, "Alpha Beta Gamma", "Tag Title");
    const TGuesses g = Guesses(audio);
    EXPECT_EQ(g.artist, "Alpha Beta Gamma");
    EXPECT_EQ(g.title, "Tag Title");
    EXPECT_EQ(g.firstTag, "Alpha");
    EXPECT_EQ(g.lastTag, "Beta Gamma");
    EXPECT_EQ(g.first, "Alpha");
    EXPECT_EQ(g.last, "Beta Gamma");
}

TEST(NameGuessing, AOneWordTagArtistHasNeitherName) {
    const TGuesses g = Guesses(Record("/m/x.mp3", true, "Gamma", ""));
    EXPECT_EQ(g.firstTag, "");
    EXPECT_EQ(g.lastTag, "");
    EXPECT_EQ(g.first, "");
    // No fallback here: the path alone would give "x" as last name, but the tag's artist blocks
    // it.
    EXPECT_EQ(g.last, "");
    // The same artist from the name of an untagged file is a last name.
    const TGuesses f = Guesses(Record("/m/Gamma - Song.mp3", false, "", ""));
    EXPECT_EQ(f.firstTag, "");
    EXPECT_EQ(f.first, "");
    EXPECT_EQ(f.last, "Gamma");
}

TEST(NameGuessing, WithoutTagTheFileNameAndThenTheDefaultsAnswer) {
    // The name " - " splits into an empty artist and an empty title, so only the defaults can
    // answer.
    TMPEGAudio audio = Record("/m/ - .mp3", false, "ignored", "ignored");
    EXPECT_EQ(GuessedArtist(audio), "");
    EXPECT_EQ(GuessedTitle(audio), "");
    audio.DefaultArtist = "Default Artist";
    audio.DefaultTitle = "Default Title";
    EXPECT_EQ(GuessedArtist(audio), "Default Artist");
    EXPECT_EQ(GuessedTitle(audio), "Default Title");
    // The defaults stay set, so this shows that a usable file name goes before them.
    audio.Info.FileName = "/m/Someone - Something.mp3";
    EXPECT_EQ(GuessedArtist(audio), "Someone");
    EXPECT_EQ(GuessedTitle(audio), "Something");
}

TEST(NameGuessing, RulesReadTheAnalysedFile) {
    fixtures::TempFolder folder;
    const std::string path = folder.Path("Band - Album/Alpha Beta - Song.mp3");
    macrotest::WriteAudioFile(path, 4);
    TMPEGAudio audio;
    macrotest::Analyse(audio, path);
    // Without a tag, the guesses below can only come from the path, whose folder also holds the
    // separator.
    EXPECT_FALSE(audio.HasTag());
    EXPECT_EQ(GuessedArtist(audio), "Alpha Beta");
    EXPECT_EQ(GuessedTitle(audio), "Song");
    EXPECT_EQ(GuessedArtistFirstName(audio), "Alpha");
    EXPECT_EQ(GuessedArtistLastName(audio), "Beta");
    EXPECT_EQ(ExtractedExt(audio), ".mp3");
}

} // namespace
