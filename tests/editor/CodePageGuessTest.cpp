// Which code page a folder's ID3v1 tags were written in: the tags of real
// files, written in the test in windows-1251 (Russian), windows-1250
// (Czech and Polish) and Latin-1 (German and French), each ranked with its
// own page first; and the plausibility score on its own.

#include "editor/batch/CodePageGuess.h"

#include "AudioFixtures.h"
#include "TempFolder.h"
#include "analysis/TagEncoding.h"

#include <gtest/gtest.h>

namespace {

// The pages the window offers, in its order.
const std::vector<std::string> Candidates = {
    "ISO-8859-1",   "ISO-8859-15", "WINDOWS-1252", "WINDOWS-1250", "ISO-8859-2",   "WINDOWS-1257",
    "WINDOWS-1251", "KOI8-R",      "KOI8-U",       "WINDOWS-1253", "WINDOWS-1254",
};

struct TSong {
    const char* Title;
    const char* Artist;
    const char* Album;
};

// A folder of files tagged in `codePage`; their paths.
std::vector<std::string> Folder(const fixtures::TempFolder& folder, const std::string& codePage,
                                const std::vector<TSong>& songs) {
    const TTagEncoding encoding(codePage);
    const auto bytes = [&](const char* text) {
        const TTagEncodeResult encoded = encoding.Encode(text);
        EXPECT_TRUE(encoded.Ok) << text << ": " << encoded.Reason;
        EXPECT_LE(encoded.Bytes.size(), 30u) << text;
        return encoded.Bytes;
    };
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const TSong& song = songs[i];
        const fixtures::TagSpec tag =
            fixtures::TrackTag(bytes(song.Title), bytes(song.Artist), bytes(song.Album), "1988", "",
                               static_cast<int>(i + 1), 17);
        paths.push_back(
            folder.Write(codePage + "-" + std::to_string(i) + ".mp3",
                         fixtures::Concat({fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 4),
                                           fixtures::TagBlock(tag)})));
    }
    return paths;
}

TEST(CodePageGuess, EachFolderRanksItsOwnPageFirst) {
    const struct {
        const char* Name;
        std::string CodePage;
        std::vector<TSong> Songs;
    } cases[] = {
        {"Russian",
         "WINDOWS-1251",
         {{"Группа крови", "Кино", "Группа крови"},
          {"Звезда по имени Солнце", "Кино", "Звезда по имени Солнце"},
          {"Беспечный ангел", "Ария", "Generator Zla"},
          {"Небо славян", "Алиса", "Солнцеворот"},
          {"Выхода нет", "Сплин", "Гранатовый альбом"},
          {"Осень", "ДДТ", "Актриса весна"},
          {"Лесник", "Король и Шут", "Камнем по голове"}}},
        {"Czech and Polish",
         "WINDOWS-1250",
         {{"Těšínská", "Jaromír Nohavica", "Divné století"},
          {"Chci zas v tobě spát", "Lucie", "Lucie"},
          {"Kometa", "Jaromír Nohavica", "Darmoděj"},
          {"Dziwny jest ten świat", "Czesław Niemen", "Dziwny jest ten świat"},
          {"Małgośka", "Maryla Rodowicz", "Wszystko mi mówi"},
          {"Jolka, Jolka pamiętasz", "Budka Suflera", "Przechodniem byłem"},
          {"Arahja", "Kult", "Spokojnie"}}},
        {"German and French",
         "ISO-8859-1",
         {{"Schrei nach Liebe", "Die Ärzte", "Die Bestie in Menschengestalt"},
          {"Männer", "Herbert Grönemeyer", "4630 Bochum"},
          {"Über sieben Brücken", "Karat", "Über sieben Brücken"},
          {"Non, je ne regrette rien", "Édith Piaf", "Récital 1961"},
          {"Tous les garçons et les filles", "Françoise Hardy", "Françoise Hardy"},
          {"Le vent nous portera", "Noir Désir", "Des visages des figures"},
          {"Désenchantée", "Mylène Farmer", "L'autre..."}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const fixtures::TempFolder folder;
        const std::vector<std::string> texts =
            CollectTagTexts(Folder(folder, c.CodePage, c.Songs), {});
        EXPECT_EQ(texts.size(), 3 * c.Songs.size());
        const TCodePageGuess guess = GuessCodePage(texts, Candidates);
        ASSERT_EQ(guess.Ranks.size(), Candidates.size());
        EXPECT_EQ(guess.Ranks[0].Name, c.CodePage)
            << "then " << guess.Ranks[1].Name << " " << guess.Ranks[0].Score << " to "
            << guess.Ranks[1].Score;
        EXPECT_DOUBLE_EQ(guess.Ranks[0].Plausible, 1.0);
        EXPECT_GT(guess.Ranks[0].Score, guess.Ranks[1].Score);
        // The samples are the texts the pages read differently, each once.
        EXPECT_FALSE(guess.Samples.empty());
        EXPECT_LE(guess.Samples.size(), MaxCodePageSamples);
        EXPECT_GT(guess.Telling, 0u);
        EXPECT_LT(guess.Telling, texts.size()) << "Kino, Lucie, Karat read alike in every page";
    }
}

TEST(CodePageGuess, TextsOfPlainAsciiTellNothing) {
    const TCodePageGuess guess = GuessCodePage({"Kino", "Zvezda", "1988"}, Candidates);
    EXPECT_EQ(guess.Telling, 0u);
    EXPECT_TRUE(guess.Samples.empty());
    // A name iconv does not know, or a page of more than one byte a
    // character, is no candidate.
    EXPECT_EQ(GuessCodePage({"\xC0"}, {"ISO-8859-1", "NO-SUCH-PAGE", "UTF-8"}).Ranks.size(), 1u);
}

TEST(CodePageGuess, PlausibilityFindsWhatAPersonWouldNotHaveWritten) {
    const struct {
        const char* Name;
        std::vector<std::string> Texts;
        double Low, High; // the score lies in [Low, High]
    } cases[] = {
        {"German as written", {"Größe", "Die Ärzte", "Über den Wolken"}, 1, 1},
        {"Russian as written", {"Группа крови", "«Кино»"}, 1, 1},
        {"Czech as written", {"Příliš žluťoučký kůň"}, 1, 1},
        {"ASCII only", {"Kino"}, 1, 1},
        // windows-1251 read as Latin-1: words of accented letters only.
        {"Cyrillic as Latin-1", {"Ãðóïïà êðîâè"}, 0.3, 0.6},
        // windows-1251 read as KOI8-R: a capital after a small letter.
        {"windows-1251 as KOI8-R", {"цЯСППЮ ЙПНБХ"}, 0.5, 0.95},
        // Latin-1 read as windows-1251: two scripts in one word.
        {"Latin-1 as windows-1251", {"GrцЯe"}, 0, 0.1},
        // windows-1250 read as Latin-1: superscripts and symbols against
        // letters, control characters.
        {"Czech as Latin-1", {"Pøíli\xC2\xB9 \xC2\xBElu\xC2\xBBou\xC3\xA8k\xC3\xBD"}, 0, 0.5},
        {"undefined bytes", {"Caf\xEF\xBF\xBD \xC2\x9A"}, 0, 0},
    };
    for (const auto& c : cases) {
        const double score = Plausibility(c.Texts);
        EXPECT_GE(score, c.Low) << c.Name;
        EXPECT_LE(score, c.High) << c.Name;
    }
}

} // namespace
