/*
 * Checks how patterns such as %A% - %T% turn a file's path into tag fields. ParseNamePattern gives
 * either a parsed pattern or an error text; a parsed pattern then goes with a path to
 * MatchNamePattern, which gives a match flag and the fields. FieldsLine flattens the fields into
 * one line, so that a table row can state them as text. Guessing fields without a pattern is
 * checked last. The paths are made-up strings, and no test here creates the files.
 */
#include "editor/batch/NamePattern.h"

#include "BatchFixtures.h"

#include <gtest/gtest.h>

namespace {

using batchfixtures::FieldsLine;

// Expected fields stand in the order FieldsLine gives them, not the pattern's: %TR% - %A% - %T%
// still lists Title, Artist, Track.
TEST(NamePattern, ReadsFieldsFromNamesAndFolders) {
    struct Case {
        const char* name;
        std::string pattern, path;
        bool matched;
        std::string found;
    };
    // In the row with a blank artist, the name is two blanks, a dash, a blank and Title. %A% gets
    // the first blank, the separator takes the next three characters, and the value, trimmed to
    // nothing, gives no field.
    const Case cases[] = {
        {"track artist title", "%TR% - %A% - %T%", "/m/03 - Artist - Title.mp3", true,
         "Title=Title|Artist=Artist|Track=03"},
        {"long names ignore case", "%track%. %TITLE%", "/m/7. Song.mp3", true,
         "Title=Song|Track=7"},
        {"the first separator splits, the rest goes to the last field", "%A% - %T%",
         "/m/A - B - C.mp3", true, "Title=B - C|Artist=A"},
        {"folders give artist and album", "%A%/%ALB%/%TR% - %T%",
         "/music/Band/First Album/01 - Opening.mp3", true,
         "Title=Opening|Artist=Band|Album=First Album|Track=01"},
        {"a leading slash anchors at the root", "/%A%/%T%", "/Band/Song.mp3", true,
         "Title=Song|Artist=Band"},
        {"a leading slash needs exactly that depth", "/%A%/%T%", "/m/Band/Song.mp3", false, ""},
        {"too few folders", "%G%/%A%/%ALB%/%T%", "Band/Album/Song.mp3", false, ""},
        {"the extension is not matched, inner dots stay", "%A% - %T%", "/m/My.Band - My.Song.mp3",
         true, "Title=My.Song|Artist=My.Band"},
        {"a name without extension", "%A% - %T%", "Band - Song", true, "Title=Song|Artist=Band"},
        {"the track takes digits only, so it may touch the next field", "%TR%%T%", "/m/12Song.mp3",
         true, "Title=Song|Track=12"},
        {"a track that is not digits does not fit", "%TR% - %T%", "/m/A1 - Song.mp3", false, ""},
        {"skipped text is not kept", "%*% - %T% (%Y%)", "/m/x - Song (1999).mp3", true,
         "Title=Song|Year=1999"},
        {"literal percent", "%T% 100%%", "/m/Song 100%.mp3", true, "Title=Song"},
        {"blanks around values go", "%TR%.%A%-%T%", "/m/03. Artist -  Title .mp3", true,
         "Title=Title|Artist=Artist|Track=03"},
        {"a field of blanks leaves the field alone", "%A% - %T%", "/m/  - Title.mp3", true,
         "Title=Title"},
        {"literal text must be there", "%A% - %T%", "/m/Artist-Title.mp3", false, ""},
        {"a placeholder does not cross a folder", "%A% - %T%", "/m/A - x/Title.mp3", false, ""},
        {"UTF-8 bytes pass through", "%A% - %T%", "/m/Жанна - Café.mp3", true,
         "Title=Café|Artist=Жанна"},
    };
    for (const Case& c : cases) {
        const TNamePatternParse parsed = ParseNamePattern(c.pattern);
        // Ends the test here if the pattern did not parse, since the next line dereferences it.
        ASSERT_TRUE(parsed.Pattern) << c.name << ": " << parsed.Error;
        const TNameMatch match = MatchNamePattern(*parsed.Pattern, c.path);
        EXPECT_EQ(match.Matched, c.matched) << c.name;
        EXPECT_EQ(FieldsLine(match.Fields), c.found) << c.name;
    }
}

TEST(NamePattern, RefusesPatternsThatCannotWork) {
    struct Case {
        std::string pattern, errorPart;
    };
    // %A%%T% fails because nothing tells where the first value ends, while the digits-only %TR%
    // may touch %T%, as the test above shows. %*% may stand twice, since it fills no field; what
    // that pattern lacks is a field to fill.
    const Case cases[] = {
        {"%TR% - %A", "no closing '%'"},
        {"%TR% - %Band%", "'%Band%' is not a placeholder"},
        {"%A% - %A%", "%A% stands twice"},
        {"%A%%T%", "%A% and %T% stand next to each other"},
        {"%*%%T%", "%*% and %T% stand next to each other"},
        {"%*% - %*%", "no placeholder for a field"},
        {"", "no placeholder for a field"},
    };
    for (const Case& c : cases) {
        const TNamePatternParse parsed = ParseNamePattern(c.pattern);
        EXPECT_FALSE(parsed.Pattern) << c.pattern;
        EXPECT_NE(parsed.Error.find(c.errorPart), std::string::npos)
            << c.pattern << " gave: " << parsed.Error;
    }
}

// Lazy matching with many placeholders must not take exponential time: with
// the failures remembered this is a few thousand steps, without them it
// would not finish.
TEST(NamePattern, ManyPlaceholdersOnALongNameThatDoesNotFit) {
    const TNamePatternParse parsed = ParseNamePattern("%T%-%A%-%ALB%-%CMNT%-%Y%-%G%!");
    ASSERT_TRUE(parsed.Pattern) << parsed.Error;
    // The pattern's five dashes can be laid on these 200 in about 2.5 billion ways, all in vain
    // because the name has no '!'. No time limit is set, so a matcher trying them all would show
    // as a hang, not as a failed check.
    const std::string name = "/m/" + std::string(200, '-') + ".mp3";
    EXPECT_FALSE(MatchNamePattern(*parsed.Pattern, name).Matched);
}

TEST(NamePattern, GuessingFollowsTheLibraryRules) {
    struct Case {
        std::string path, found;
    };
    // The first " - " splits the name, so A - B - C gives artist A and keeps B - C whole as the
    // title.
    const Case cases[] = {
        {"/m/Artist - Title.mp3", "Title=Title|Artist=Artist"},
        {"/m/A - B - C.mp3", "Title=B - C|Artist=A"},
        // No separator: the whole name is the artist, there is no title.
        {"/m/Song.mp3", "Artist=Song"},
        {"/m/ - Title.mp3", "Title=Title"},
        // Folders never count.
        {"/Band - Album/track.mp3", "Artist=track"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldsLine(GuessFieldsFromName(c.path)), c.found) << c.path;
}

} // namespace
