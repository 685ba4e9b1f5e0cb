#include "editor/rename/RenameTemplate.h"

#include "AudioFixtures.h"
#include "TagLibFixtures.h"
#include "TempFolder.h"
#include "analysis/AudioFileInfo.h"

#include <gtest/gtest.h>

namespace {

// An analysed file as the rename sees it: its path and tag fields, the
// texts in the tag's code page.
TAudioFileInfo Record(const std::string& path, const std::string& title,
                      const std::string& artist = "Artist") {
    TAudioFileInfo info;
    ResetAudioFileInfo(info);
    info.FileName = path;
    info.TagMarker = "TAG";
    info.Title = title;
    info.Artist = artist;
    info.Track = 7;
    return info;
}

TEST(RenameTemplate, NamesFromTagsInUtf8WithTheExtensionKept) {
    struct Case {
        const char* name;
        std::string templ, codePage;
        TAudioFileInfo audio;
        std::string result;
        bool replaced;
    };
    const Case cases[] = {
        {"track, artist and title", "%TR,R,2,0% - %A,T% - %T,T%", "ISO-8859-1",
         Record("/m/x.mp3", "Title"), "07 - Artist - Title.mp3", false},
        {"a tag in ISO-8859-1", "%T,T%", "ISO-8859-1", Record("/m/x.mp3", "Caf\xE9"), "Café.mp3",
         false},
        {"a tag in windows-1251", "%T,T%", "WINDOWS-1251",
         Record("/m/x.mp3", "\xC6\xE0\xED\xED\xE0"), "Жанна.mp3", false},
        {"the template's own text stays UTF-8", "%T,T% \xE2\x80\x94 live", "ISO-8859-1",
         Record("/m/x.mp3", "Song"), "Song \xE2\x80\x94 live.mp3", false},
        {"a slash in a tag", "%A,T%", "ISO-8859-1", Record("/m/x.mp3", "", "AC/DC"), "AC_DC.mp3",
         true},
        {"control characters", "%T,T%%TB%%A,T%%NL%", "ISO-8859-1", Record("/m/x.mp3", "A", "B"),
         "A_B__.mp3", true},
        // Values from the file's name: a name the code page holds goes
        // through it and back; one it cannot hold keeps its bytes.
        {"a name the code page holds", "%ET,T% by %EA,T%", "ISO-8859-1",
         Record("/m/Café - Song.mp3", "x"), "Song by Café.mp3", false},
        {"a name the code page cannot hold", "%EA,T% (%T,T%)", "ISO-8859-1",
         Record("/m/Жанна - Song.mp3", "Caf\xE9"), "Жанна (Café).mp3", false},
        {"a name without extension", "%T,T%", "ISO-8859-1", Record("/m/noext", "Title"), "Title",
         false},
        {"a percent sign", "%T,T% 100%%", "ISO-8859-1", Record("/m/x.mp3", "Rate"), "Rate 100%.mp3",
         false},
    };
    for (const Case& c : cases) {
        const TNewName name = NewNameFromTemplate(c.templ, c.audio, TTagEncoding(c.codePage));
        EXPECT_EQ(name.Error, "") << c.name;
        EXPECT_EQ(name.Name, c.result) << c.name;
        EXPECT_EQ(name.Replaced, c.replaced) << c.name;
        EXPECT_FALSE(name.Cut) << c.name;
    }
}

TEST(RenameTemplate, TemplatesThatCannotNameAFile) {
    struct Case {
        std::string templ, error;
    };
    // In the first case the last '%' opens a macro that nothing closes. The errors are matched as
    // parts of the message, so its other wording may change.
    const Case cases[] = {
        {"%TR% - %T,T", "no closing '%'"},
        {"%XYZ,R,5% - %T%", "'%XYZ,R,5%' names no macro"},
        // A list macro has no value for one file, nor has a documentation entry.
        {"%FC% %T,T%", "'%FC%' names no macro"},
        {"%nnn%", "'%nnn%' names no macro"},
        // A field that is empty for this file.
        {"%CMNT,T%", "empty name"},
    };
    for (const Case& c : cases) {
        const TNewName name = NewNameFromTemplate(c.templ, Record("/m/x.mp3", "T"), TTagEncoding());
        EXPECT_EQ(name.Name, "") << c.templ;
        EXPECT_NE(name.Error.find(c.error), std::string::npos) << c.templ << ": " << name.Error;
    }
    // The template alone is checked here, without a record; an empty string means that it is
    // usable.
    EXPECT_EQ(RenameTemplateError("%TR,R,2,0% - %GAT,T% %%"), "");
}

const std::string Chase = "The Chase Is Better Than the Cat";

// The ID3v2 tag's texts whole, in UTF-8 whatever the ID3v1 code page; and
// a name made from an ID3v1 title cut to 30 bytes is told when the ID3v2 tag
// holds it whole.
TEST(RenameTemplate, TheID3v2TextsNameFilesWhole) {
    TAudioFileInfo cut = Record("/m/x.mp3", Chase.substr(0, 30), "Mot\xF6rhead");
    cut.Track = 11;
    TWholeTagTexts whole;
    whole.Title = Chase;
    whole.Artist = "Жанна";
    whole.Track = "11";
    TAudioFileInfo both = cut;
    both.Id3v2 = std::make_shared<const TWholeTagTexts>(whole);
    using F = TTagField;
    struct Case {
        const char* name;
        std::string templ;
        const TAudioFileInfo& audio;
        std::string result;
        std::vector<F> cutFields;
    };
    const Case cases[] = {
        {"the ID3v1 title",
         "%TR,R,2,0% - %T,T%",
         both,
         "11 - " + Chase.substr(0, 30) + ".mp3",
         {F::Title}},
        {"the ID3v2 title", "%TR2,R,2,0% - %T2,T%", both, "11 - " + Chase + ".mp3", {}},
        {"a composite made from the title",
         "%GAT,T%",
         both,
         "Motörhead - " + Chase.substr(0, 30) + ".mp3",
         {F::Title}},
        {"no title in the name", "%TR,R,2,0% %A,T%", both, "11 Motörhead.mp3", {}},
        {"UTF-8 beside a code page", "%A2,T% (%A,T%)", both, "Жанна (Motörhead).mp3", {}},
        {"widths count characters", "%A2,L,3%", both, "Жан.mp3", {}},
        // Without ID3v2 texts the ID3v1 fields stand in, and nothing is
        // known to be cut.
        {"no ID3v2 tag",
         "%TR2,R,2,0% - %T2,T% by %A2,T%",
         cut,
         "11 - " + Chase.substr(0, 30) + " by Motörhead.mp3",
         {}},
    };
    for (const Case& c : cases) {
        const TNewName name = NewNameFromTemplate(c.templ, c.audio, TTagEncoding("ISO-8859-1"));
        EXPECT_EQ(name.Error, "") << c.name;
        EXPECT_EQ(name.Name, c.result) << c.name;
        EXPECT_EQ(name.CutFields, c.cutFields) << c.name;
    }
}

// The file's ID3v2 tag is read for a template that asks for its texts, or
// when the caller wants to know of cut names; otherwise not.
TEST(RenameTemplate, TheID3v2TagIsReadWhenItIsWanted) {
    fixtures::TempFolder folder;
    const fixtures::Bytes audio = fixtures::Concat(
        {fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 8),
         fixtures::TagBlock(fixtures::TrackTag(Chase.substr(0, 30), "Band", "", "", "", 3, 17))});
    const std::string path = fixtures::TaggedByTagLib(
        folder, "a.mp3", audio, TagLib::ID3v2::v3,
        [](TagLib::ID3v2::Tag& tag) { tag.setTitle(fixtures::TagLibText(Chase)); });
    const TAnalysisOptions analysis{2048};
    const TTagEncoding encoding;
    const TNewName whole = NewNameForFile(path, "%T2,T%", analysis, {}, encoding);
    EXPECT_EQ(whole.Name, Chase + ".mp3");
    const TNewName plain = NewNameForFile(path, "%T,T%", analysis, {}, encoding);
    EXPECT_EQ(plain.Name, Chase.substr(0, 30) + ".mp3");
    EXPECT_TRUE(plain.CutFields.empty());
    const TNewName told = NewNameForFile(path, "%T,T%", analysis, {}, encoding, true);
    EXPECT_EQ(told.Name, plain.Name);
    EXPECT_EQ(told.CutFields, std::vector<TTagField>{TTagField::Title});
}

TEST(RenameTemplate, NamesAreCutTo255BytesAtAWholeCharacter) {
    std::string accents;
    for (int i = 0; i < 200; ++i)
        accents += "é"; // 400 bytes
    struct Case {
        const char* name;
        std::string stem, extension;
        std::size_t bytes;
        bool cut;
    };
    // The extension counts towards the 255 bytes and is kept whole. Without one, 127 characters of
    // two bytes fit, which makes 254.
    const Case cases[] = {
        {"exactly 255 bytes", std::string(251, 'a'), ".mp3", 255, false},
        {"one byte over", std::string(252, 'a'), ".mp3", 255, true},
        // 251 bytes would end inside the 126th 'é': it goes whole.
        {"two-byte characters", accents, ".mp3", 254, true},
        {"no extension", accents, "", 254, true},
    };
    for (const Case& c : cases) {
        const TNewName name = SafeFileName(c.stem, c.extension);
        EXPECT_EQ(name.Name.size(), c.bytes) << c.name;
        EXPECT_EQ(name.Cut, c.cut) << c.name;
        EXPECT_EQ(name.Name.substr(name.Name.size() - c.extension.size()), c.extension) << c.name;
        // What is left of the name must be an unchanged beginning of the stem.
        EXPECT_EQ(c.stem.compare(0, name.Name.size() - c.extension.size(), name.Name, 0,
                                 name.Name.size() - c.extension.size()),
                  0)
            << c.name;
    }
    // An extension does not rescue an empty stem.
    EXPECT_NE(SafeFileName("..", "").Error, "");
    EXPECT_NE(SafeFileName("", ".mp3").Error, "");
}

} // namespace
