/*
 * Turns the facts of one analysed file, or of the system, into the texts that template macros
 * stand for. Small value routines take the record and the macro environment (the system ones the
 * environment alone) and return a string; the constant table Rows ties them to names, default
 * width, alignment and group. RegisterMacroCatalogue copies the table into a TMacroDefinitions,
 * through which the routines are found by name. The routines keep no state of their own.
 * TemplateNeedsId3v2 looks names up in such a list and not in the table, so the list has to be
 * filled before it is asked.
 */
#include "analysis/MacroCatalogue.h"

#include "analysis/FileFacts.h"
#include "analysis/FrameHeader.h"
#include "analysis/LocaleFormats.h"
#include "analysis/NameGuessing.h"
#include "analysis/TagBlock.h"
#include "analysis/TagEncoding.h"
#include "analysis/TextFunctions.h"

namespace {

using TEnv = TMacroEnvironment;

// A text of the tag in the expansion's encoding: decoded into UTF-8 when the
// environment names the tag's code page, else the tag's own bytes. File
// names and other texts of the system are never converted.
std::string TagText(const TEnv& env, std::string text) {
    // With TagEncoding unset the bytes pass through unchanged, in whatever code page the tag was
    // written. A tag text has to pass here exactly once: decoded a second time, its UTF-8 bytes
    // would be read as code page bytes and letters outside ASCII would come out garbled.
    return env.TagEncoding ? env.TagEncoding->Decode(text) : text;
}

// Serves as the FromTag argument for the GAFNT and GALNT rows, whose text counts as tag text in
// every case, so ByTagRule decodes it whatever the record holds. The record is taken only to match
// the signature of IsTagged, the predicate of the GAFN and GALN rows.
bool Always(const TAudioFileInfo&) {
    return true;
}

// Adapters from the name rules and the record's queries to value routines.
template <std::string (*Rule)(const TAudioFileInfo&)>
std::string ByRule(const TAudioFileInfo& file, const TEnv&) {
    // Rule is a template argument and not a parameter, so each use makes a plain function with the
    // two arguments the table's file routines share. The environment is dropped, so nothing on
    // this path is decoded or formatted by locale; a rule that returns tag bytes belongs in
    // ByTagRule instead.
    return Rule(file);
}
// A rule whose text comes from the tag when `FromTag` says so.
template <std::string (*Rule)(const TAudioFileInfo&), bool (*FromTag)(const TAudioFileInfo&)>
std::string ByTagRule(const TAudioFileInfo& file, const TEnv& env) {
    // The text is made first and its origin asked separately, so Rule and FromTag must agree about
    // the same record. With IsTagged, the text of a tagged record is decoded and that of an
    // untagged one is kept byte for byte. A predicate that disagreed with its rule would decode a
    // file name or leave tag bytes raw.
    std::string text = Rule(file);
    return FromTag(file) ? TagText(env, std::move(text)) : text;
}

// The long long parameter takes small codes and file lengths alike, so a genre code prints as a
// number and never as a character. The digits carry no separators in any locale, which sets these
// macros apart from the Comma ones made by FormatNumber.
std::string Decimal(long long value) {
    return std::to_string(value);
}

std::string ValueFileName(const TAudioFileInfo& f, const TEnv&) {
    return NamePart(f.FileName);
}
std::string ValueFileNameShort(const TAudioFileInfo& f, const TEnv&) {
    // The short form is asked for the whole path and cut to its name afterwards. The other way
    // round, the folder would be gone before ShortFileName could use it.
    return NamePart(ShortFileName(f.FileName));
}
std::string ValueFilePath(const TAudioFileInfo& f, const TEnv&) {
    // The composite FPN joins this text and the file name as "%FP,T%%FN,T%" with nothing between
    // them, so a separator between folder and name can come only from what FolderPart returns.
    return FolderPart(f.FileName);
}
std::string ValueVolumeLabel(const TAudioFileInfo& f, const TEnv&) {
    return NamePart(f.VolumeLabel.View());
}
std::string ValueTitle(const TAudioFileInfo& f, const TEnv& env) {
    // The environment's default title goes to TitleOf as the substitute it may return, and the
    // conversion then runs on the text TitleOf gives back. ValueWholeTitle reuses this routine as
    // its fallback, so a change here shows in both the T and the T2 macro.
    return TagText(env, TitleOf(f, env.DefaultTitle));
}
std::string ValueArtist(const TAudioFileInfo& f, const TEnv& env) {
    return TagText(env, ArtistOf(f, env.DefaultArtist));
}
std::string ValueGuessedTitle(const TAudioFileInfo& f, const TEnv& env) {
    // A guess may come from the tag or from the file name, and the string itself does not tell
    // which. GuessedTitleIsTagText answers that for the same record, so the two functions have to
    // choose the source by the same rule.
    std::string text = GuessedTitle(f, env.DefaultTitle);
    // Only tag bytes are in the tag's code page. A name taken from the file system is returned
    // untouched, since decoding it would change its letters outside ASCII. The move is allowed
    // because text is not read again on that branch.
    return GuessedTitleIsTagText(f) ? TagText(env, std::move(text)) : text;
}
std::string ValueGuessedArtist(const TAudioFileInfo& f, const TEnv& env) {
    std::string text = GuessedArtist(f, env.DefaultArtist);
    // The artist has a predicate of its own, since the origin of the artist guess is settled apart
    // from that of the title. Using the title's predicate here could decode the wrong one of the
    // two.
    return GuessedArtistIsTagText(f) ? TagText(env, std::move(text)) : text;
}
std::string ValueFileDate(const TAudioFileInfo& f, const TEnv& env) {
    // The pattern is the locale's, so the order of day, month and year follows the user's region.
    // A form such as dd.mm.yyyy takes ten characters, the default width of the FD row.
    return FormatDateTime(env.Formats.ShortDateFormat, FileDateTimeOf(f), env.Formats);
}
std::string ValueFileDateTimeForSort(const TAudioFileInfo& f, const TEnv& env) {
    // The fields run from the largest unit to the smallest, each with leading zeros, so comparing
    // the texts as strings orders them by time: hour 7, minute 5, second 9 ends the text as
    // "070509". The pattern is fixed and not the locale's, because a regional order or a separator
    // would break that property. Its 14 characters are exactly the row's default width.
    return FormatDateTime("yyyymmddhhnnss", FileDateTimeOf(f), env.Formats);
}
std::string ValueFileTime(const TAudioFileInfo& f, const TEnv& env) {
    // The same file time as in ValueFileDate, shown through the locale's long time pattern. A form
    // with seconds and an English half of the day, such as "07:05:09 AM", takes eleven characters,
    // the default width of the FT row.
    return FormatDateTime(env.Formats.LongTimeFormat, FileDateTimeOf(f), env.Formats);
}
std::string ValueAlbum(const TAudioFileInfo& f, const TEnv& env) {
    // No default from the environment stands in here, unlike title and artist, so an empty album
    // field hands an empty text to TagText.
    return TagText(env, f.Album.Str());
}
std::string ValueYear(const TAudioFileInfo& f, const TEnv& env) {
    // The year stays the text of the tag and is not read as a number, so it goes through the same
    // decoding as the other fields and whatever was written there comes out.
    return TagText(env, f.Year.Str());
}
std::string ValueComment(const TAudioFileInfo& f, const TEnv& env) {
    // The comment also serves ValueWholeComment as fallback, already decoded, so it must not be
    // decoded again there.
    return TagText(env, f.Comment.Str());
}
std::string ValueGenre(const TAudioFileInfo& f, const TEnv&) {
    // The record holds the genre as a code and GenreName supplies the words, so the text is not
    // made of tag bytes and needs no TagText. The code itself is available through the GNR macro.
    return GenreName(f.Genre);
}
std::string ValueGenreNr(const TAudioFileInfo& f, const TEnv&) {
    return Decimal(f.Genre);
}
std::string ValueTrack(const TAudioFileInfo& f, const TEnv&) {
    // A track of zero prints as "0" and not as an empty text. ValueWholeTrack falls back on this
    // routine, so TR2 gives the same "0" when there is no ID3v2 track text either.
    return Decimal(f.Track);
}
std::string ValueDuration(const TAudioFileInfo& f, const TEnv&) {
    return Decimal(f.Duration);
}
std::string ValueDurationComma(const TAudioFileInfo& f, const TEnv& env) {
    // Whole seconds with grouping: 3725 becomes "3,725" where the thousands separator is a comma
    // and stays "3725" where the locale has none.
    return FormatNumber(f.Duration, 0, true, env.Formats);
}
std::string ValueDurationMinutes(const TAudioFileInfo& f, const TEnv& env) {
    // The divisor is 60.0 because a whole-number division would drop the fraction before
    // FormatNumber sees it. 100 seconds are 1.666... minutes and give "1.7" with a point as
    // decimal separator; whole-number division would give "1.0". The rows DM and DMC both name
    // this routine, so a change here reaches both macros.
    return FormatNumber(f.Duration / 60.0, 1, true, env.Formats);
}
// Minutes and seconds of the playing time as a time of day: whole hours drop.
std::string ValueDurationForm(const TAudioFileInfo& f, const TEnv& env) {
    // Just the minute and the second are filled in. The other parts keep their defaults, which do
    // not matter because the pattern below reads none of them.
    TDateTimeParts parts;
    // The operators group from the left: first the remainder of the hour, then its whole minutes.
    // For 3725 seconds, 3725 % 3600 is 125 and 125 / 60 is 2. The result lies between 0 and 59 for
    // a duration that is not negative, as a minute of a time of day must.
    parts.Minute = f.Duration % 3600 / 60;
    // For 3725 seconds the remainder is 5, so the whole text becomes "2:05".
    parts.Second = f.Duration % 60;
    // The letter n means minutes wherever it stands, while m would need an hour before it to be
    // read so. The single n writes no leading zero and ss does, which keeps "2:05" apart from
    // "2:50". The colon stands for the locale's time separator and may appear as another
    // character.
    return FormatDateTime("n:ss", parts, env.Formats);
}
std::string ValueLength(const TAudioFileInfo& f, const TEnv&) {
    // The exact number of bytes without separators. The KB and MB macros start again from this
    // same length and not from each other's rounded texts, so their roundings do not add up.
    return Decimal(f.FileLength);
}
std::string ValueLengthComma(const TAudioFileInfo& f, const TEnv& env) {
    // FormatNumber works on a double, which holds whole numbers exactly up to 2 to the power of
    // 53, so the cast changes no digit of a file length below that.
    return FormatNumber(static_cast<double>(f.FileLength), 0, true, env.Formats);
}
std::string ValueLengthKB(const TAudioFileInfo& f, const TEnv&) {
    // The whole-number division cuts the remainder: 2047 bytes give "1" and a file under 1024
    // bytes gives "0".
    return Decimal(f.FileLength / 1024);
}
// Rounded, unlike LengthKB, which drops the remainder.
std::string ValueLengthKBComma(const TAudioFileInfo& f, const TEnv& env) {
    // The cast comes before the division so that the fraction survives to be rounded. 2047 bytes
    // are 1.999 KB and give "2" where LK gives "1", and 1536 bytes are exactly 1.5 and also give
    // "2", because halves round away from zero.
    return FormatNumber(static_cast<double>(f.FileLength) / 1024.0, 0, true, env.Formats);
}
std::string ValueLengthMB(const TAudioFileInfo& f, const TEnv& env) {
    // 1048576 is 1024 times 1024, the same step of 1024 that the KB macros use. A file of 1572864
    // bytes is 1.5 MB. Grouping is off, so the decimal separator is the one regional character in
    // the text.
    return FormatNumber(static_cast<double>(f.FileLength) / 1048576.0, 1, false, env.Formats);
}
std::string ValueVersion(const TAudioFileInfo& f, const TEnv&) {
    // The mask keeps the index within 0 to 3 whatever the record holds, so VersionTexts is not
    // read beyond its fourth entry. A version of 5, for example, would read entry 1.
    return VersionTexts[f.Version & 3];
}
std::string ValueLayerNr(const TAudioFileInfo& f, const TEnv&) {
    // The layer as the number kept in the record. The LY row gives it in words through
    // LayerTextOf, so a change to the stored numbering affects both macros.
    return Decimal(f.Layer);
}
std::string ValueSampleRate(const TAudioFileInfo& f, const TEnv&) {
    // The rate in hertz as plain digits; 44100 fills the five characters of the row's default
    // width.
    return Decimal(f.SampleRate);
}
std::string ValueSampleRateKHz(const TAudioFileInfo& f, const TEnv& env) {
    // Dividing by 1000.0 keeps the fraction: 44100 gives "44.1" and 48000 gives "48.0" with a
    // point as decimal separator, each four characters, the default width of the SRK row. One
    // decimal is written even when it is zero, so the common rates line up.
    return FormatNumber(f.SampleRate / 1000.0, 1, false, env.Formats);
}
std::string ValueBitRate(const TAudioFileInfo& f, const TEnv&) {
    // A bit rate of -1 marks a file of variable bit rate, for which no single number holds. It is
    // caught before Decimal, which would print "-1". The word takes three characters like a rate
    // such as 320, so it fits the default width of the BR row.
    return f.BitRate == -1 ? "VBR" : Decimal(f.BitRate);
}
std::string ValueErrorProt(const TAudioFileInfo& f, const TEnv&) {
    // The words are fixed in English and do not come from the environment, so the text is the same
    // in every locale. They fit the row's three characters.
    return IfThenText(f.ErrorProt, "Yes", "No");
}
std::string ValueErrorProtMark(const TAudioFileInfo& f, const TEnv&) {
    // An unset flag gives a space and not an empty text, so the mark keeps its one column even
    // where the item is not padded, and what follows it stays aligned from line to line.
    return IfThenText(f.ErrorProt, "*", " ");
}
std::string ValueCopyright(const TAudioFileInfo& f, const TEnv&) {
    // The same two words as for error protection, so a template can compare or align the flag
    // columns in one way.
    return IfThenText(f.Copyright, "Yes", "No");
}
std::string ValueCopyrightMark(const TAudioFileInfo& f, const TEnv&) {
    // Set gives a star and unset a space, one character in both cases.
    return IfThenText(f.Copyright, "*", " ");
}
std::string ValueOriginal(const TAudioFileInfo& f, const TEnv&) {
    // The flag is written out whether set or not, so a "No" stands for an unset flag and not for
    // an empty field.
    return IfThenText(f.Original, "Yes", "No");
}
std::string ValueOriginalMark(const TAudioFileInfo& f, const TEnv&) {
    // The space for an unset flag is part of the text, as with the other marks; an empty text
    // would shift the rest of the line by one column.
    return IfThenText(f.Original, "*", " ");
}
std::string ValueStereo(const TAudioFileInfo& f, const TEnv&) {
    // Mode 3 is the single-channel mode. The other modes (stereo, joint stereo, dual channel) all
    // carry two channels and give "Stereo" here; the M macro tells them apart through ModeTextOf.
    return f.Mode == 3 ? "Mono" : "Stereo";
}

// The ID3v2 tag's text of a field where it has one, else the ID3v1 field's
// (decoded as that macro decodes it).
std::string WholeOr(const TAudioFileInfo& f, std::string TWholeTagTexts::*field,
                    std::string id3v1) {
    // The member pointer picks the field, so one function serves all seven macros. The unary star
    // binds tighter than .*, so *f.Id3v2.*field reads the field of the ID3v2 texts. Id3v2 is
    // tested first because it may be unset and must not be followed then. An empty field counts as
    // absent, so a tag with an artist but no title still takes its title from ID3v1. The text is
    // returned without TagText, since that code page applies to the ID3v1 bytes.
    if (f.Id3v2 && !(*f.Id3v2.*field).empty()) return *f.Id3v2.*field;
    // The fallback has been computed and decoded by the caller before this function runs, even
    // when the ID3v2 text wins, so the routines that supply it must work without side effects.
    return id3v1;
}
std::string ValueWholeTitle(const TAudioFileInfo& f, const TEnv& env) {
    // Without an ID3v2 title the text equals that of the T macro, the default title of the
    // environment included. The choice is made for this field alone, so title and artist of one
    // file may come from different tags.
    return WholeOr(f, &TWholeTagTexts::Title, ValueTitle(f, env));
}
std::string ValueWholeArtist(const TAudioFileInfo& f, const TEnv& env) {
    // Falls back on the text of the A macro, so the default artist of the environment can appear
    // here as well.
    return WholeOr(f, &TWholeTagTexts::Artist, ValueArtist(f, env));
}
std::string ValueWholeAlbum(const TAudioFileInfo& f, const TEnv& env) {
    // When neither tag has an album, the text is empty, because ValueAlbum knows no default.
    return WholeOr(f, &TWholeTagTexts::Album, ValueAlbum(f, env));
}
std::string ValueWholeYear(const TAudioFileInfo& f, const TEnv& env) {
    // Both sources are texts and are not compared or checked: an ID3v2 year wins by not being
    // empty, even when the ID3v1 year differs.
    return WholeOr(f, &TWholeTagTexts::Year, ValueYear(f, env));
}
std::string ValueWholeTrack(const TAudioFileInfo& f, const TEnv& env) {
    // The ID3v2 track is a text and is passed on as it stands, while the fallback is the ID3v1
    // number written by Decimal. Code that uses the result should therefore not count on digits
    // alone.
    return WholeOr(f, &TWholeTagTexts::Track, ValueTrack(f, env));
}
std::string ValueWholeGenre(const TAudioFileInfo& f, const TEnv& env) {
    // Both sides give a name and not a code: the ID3v2 text where there is one, else the word
    // GenreName has for the ID3v1 code.
    return WholeOr(f, &TWholeTagTexts::Genre, ValueGenre(f, env));
}
std::string ValueWholeComment(const TAudioFileInfo& f, const TEnv& env) {
    // A comment of a few letters in the ID3v2 tag still replaces a longer one in the ID3v1 tag,
    // since being non-empty decides and not the length.
    return WholeOr(f, &TWholeTagTexts::Comment, ValueComment(f, env));
}

std::string ValueProgramVersion(const TEnv&) {
    // The system routines receive no record, so they can also be expanded where no file has been
    // analysed. The constant is a view, hence the explicit copy into a string.
    return std::string(ProgramVersionText);
}
std::string ValueCurrentDate(const TEnv& env) {
    // The clock is asked when the macro is expanded and not when it is registered, so a list kept
    // for a long time still gives the current date. Going through env.Now() lets a fixed clock
    // replace the system's.
    return FormatDateTime(env.Formats.ShortDateFormat, env.Now(), env.Formats);
}
std::string ValueCurrentTime(const TEnv& env) {
    // Shares clock and formats with the date above, so a fixed clock makes both texts repeatable
    // for the same FormatSettings.
    return FormatDateTime(env.Formats.LongTimeFormat, env.Now(), env.Formats);
}

// The default width follows the length of the version text, so a longer version number is not cut
// when the macro stands without a width of its own. The cast brings the unsigned size to the
// signed type a row's width has.
constexpr auto ProgramVersionWidth = static_cast<std::int32_t>(ProgramVersionText.size());

// Rows 1-50 describe the analysed file, 51-53 the system; 54-58 document the
// specials the engine handles by name; 59-60 are composites; 61-93 belong to
// lists and output documents and have no value routine in this program;
// 94-100 give the ID3v2 tag's texts, registered last so that no name of an
// older row finds them.
// clang-format off
constexpr TMacroCatalogue Rows{{
    {"FN",    "FileName",                   40,                  'L', 'N', "Mpeg audio file name",                                                   "Mpeg audio file", mkFile,      TFileValueProc{ValueFileName},                                    ""},                // 1
    {"FNS",   "FileNameShort",              40,                  'L', 'N', "Mpeg audio file name short (8+3)",                                       "Mpeg audio file", mkFile,      TFileValueProc{ValueFileNameShort},                               ""},                // 2
    {"FP",    "FilePath",                   40,                  'L', 'N', "MPEG audio file path (without file name)",                               "Mpeg audio file", mkFile,      TFileValueProc{ValueFilePath},                                    ""},                // 3
    {"VL",    "VolumeLabel",                11,                  'L', 'N', "Volume label",                                                           "Mpeg audio file", mkFile,      TFileValueProc{ValueVolumeLabel},                                 ""},                // 4
    {"T",     "Title",                      30,                  'L', 'N', "Title",                                                                  "Mpeg audio file", mkFile,      TFileValueProc{ValueTitle},                ""},                // 5
    {"ET",    "ExtractedTitle",             30,                  'L', 'N', "Title extracted from file name",                                         "Mpeg audio file", mkFile,      TFileValueProc{ByRule<ExtractedTitle>},                           ""},                // 6
    {"GT",    "GuessedTitle",               30,                  'L', 'N', "Title guessed from TAG or from file name",                               "Mpeg audio file", mkFile,      TFileValueProc{ValueGuessedTitle},   ""},                // 7
    {"FD",    "FileDate",                   10,                  'L', 'N', "Date of last file change",                                               "Mpeg audio file", mkFile,      TFileValueProc{ValueFileDate},                                    ""},                // 8
    {"FDTFS", "FileDateTimeForSort",        14,                  'L', 'N', "File Date time formated for sorting (yyyymmddhhmmss).",                  "Mpeg audio file", mkFile,      TFileValueProc{ValueFileDateTimeForSort},                         ""},                // 9
    {"FT",    "FileTime",                   11,                  'L', 'N', "Time of last file change",                                               "Mpeg audio file", mkFile,      TFileValueProc{ValueFileTime},                                    ""},                // 10
    {"A",     "Artist",                     30,                  'L', 'N', "Artist",                                                                 "Mpeg audio file", mkFile,      TFileValueProc{ValueArtist},               ""},                // 11
    {"EA",    "ExtractedArtist",            30,                  'L', 'N', "Artist extracted from file name",                                        "Mpeg audio file", mkFile,      TFileValueProc{ByRule<ExtractedArtist>},                          ""},                // 12
    {"GA",    "GuessedArtist",              30,                  'L', 'N', "Artist guessed from TAG or from file name",                              "Mpeg audio file", mkFile,      TFileValueProc{ValueGuessedArtist}, ""},                // 13
    {"GAFNT", "GuessedArtistFirstNameTag",  30,                  'L', 'N', "Artist first name guessed from TAG",                                     "Tarvo macros",    mkFile,      TFileValueProc{ByTagRule<GuessedArtistFirstNameTag, Always>},     ""},                // 14
    {"GALNT", "GuessedArtistLastNameTag",   30,                  'L', 'N', "Artist last name guessed from TAG",                                      "Tarvo macros",    mkFile,      TFileValueProc{ByTagRule<GuessedArtistLastNameTag, Always>},      ""},                // 15
    {"GAFNF", "GuessedArtistFirstNameFile", 30,                  'L', 'N', "Artist first name guessed from file name",                               "Tarvo macros",    mkFile,      TFileValueProc{ByRule<GuessedArtistFirstNameFile>},               ""},                // 16
    {"GALNF", "GuessedArtistLastNameFile",  30,                  'L', 'N', "Artist last name guessed from file name",                                "Tarvo macros",    mkFile,      TFileValueProc{ByRule<GuessedArtistLastNameFile>},                ""},                // 17
    {"GAFN",  "GuessedArtistFirstName",     30,                  'L', 'N', "Artist first name guessed from TAG or from file name",                   "Tarvo macros",    mkFile,      TFileValueProc{ByTagRule<GuessedArtistFirstName, IsTagged>},      ""},                // 18
    {"GALN",  "GuessedArtistLastName",      30,                  'L', 'N', "Artist last name guessed from TAG or from file name",                    "Tarvo macros",    mkFile,      TFileValueProc{ByTagRule<GuessedArtistLastName, IsTagged>},       ""},                // 19
    {"EE",    "ExtractedExt",               4,                   'L', 'N', "File extension extracted from file name",                                "Tarvo macros",    mkFile,      TFileValueProc{ByRule<ExtractedExt>},                             ""},                // 20
    {"ALB",   "Album",                      35,                  'L', 'N', "Album",                                                                  "Mpeg audio file", mkFile,      TFileValueProc{ValueAlbum},                                       ""},                // 21
    {"Y",     "Year",                       4,                   'L', 'N', "Year",                                                                   "Mpeg audio file", mkFile,      TFileValueProc{ValueYear},                                        ""},                // 22
    {"CMNT",  "Comment",                    30,                  'L', 'N', "Comment",                                                                "Mpeg audio file", mkFile,      TFileValueProc{ValueComment},                                     ""},                // 23
    {"G",     "Genre",                      25,                  'L', 'N', "Genre description",                                                      "Mpeg audio file", mkFile,      TFileValueProc{ValueGenre},               ""},                // 24
    {"GNR",   "GenreNr",                    3,                   'R', 'N', "Genre code",                                                             "Mpeg audio file", mkFile,      TFileValueProc{ValueGenreNr},                                     ""},                // 25
    {"TR",    "Track",                      3,                   'R', 'N', "Album track number",                                                     "Mpeg audio file", mkFile,      TFileValueProc{ValueTrack},                                       ""},                // 26
    {"D",     "Duration",                   8,                   'R', 'N', "Duration (seconds)",                                                     "Mpeg audio file", mkFile,      TFileValueProc{ValueDuration},                                    ""},                // 27
    {"DC",    "DurationComma",              10,                  'R', 'N', "Duration, thousands comma delimited (seconds)",                          "Mpeg audio file", mkFile,      TFileValueProc{ValueDurationComma},                               ""},                // 28
    {"DM",    "DurationMinutes",            7,                   'R', 'N', "Duration (minutes)",                                                     "Mpeg audio file", mkFile,      TFileValueProc{ValueDurationMinutes},                             ""},                // 29
    {"DMC",   "DurationMinutesComma",       9,                   'R', 'N', "Duration, thousands comma delimited (minutes)",                          "Mpeg audio file", mkFile,      TFileValueProc{ValueDurationMinutes},                             ""},                // 30
    {"DF",    "DurationForm",               8,                   'R', 'N', "Duration (formated as MM:SS)",                                           "Mpeg audio file", mkFile,      TFileValueProc{ValueDurationForm},                                ""},                // 31
    {"L",     "Length",                     12,                  'R', 'N', "File length in bytes",                                                   "Mpeg audio file", mkFile,      TFileValueProc{ValueLength},                                      ""},                // 32
    {"LC",    "LengthComma",                15,                  'R', 'N', "File length in bytes, thousands comma delimited",                        "Mpeg audio file", mkFile,      TFileValueProc{ValueLengthComma},                                 ""},                // 33
    {"LK",    "LengthKB",                   9,                   'R', 'N', "File length in kilobytes",                                               "Mpeg audio file", mkFile,      TFileValueProc{ValueLengthKB},                                    ""},                // 34
    {"LKC",   "LengthKBComma",              11,                  'R', 'N', "File length in kilobytes, thousands comma delimited",                    "Mpeg audio file", mkFile,      TFileValueProc{ValueLengthKBComma},                               ""},                // 35
    {"LM",    "LengthMB",                   9,                   'R', 'N', "File length in megabytes (one decimal place)",                           "Mpeg audio file", mkFile,      TFileValueProc{ValueLengthMB},                                    ""},                // 36
    {"V",     "Version",                    3,                   'L', 'N', "MPEG Audio version.",                                                    "Mpeg audio file", mkFile,      TFileValueProc{ValueVersion},                                     ""},                // 37
    {"LY",    "Layer",                      3,                   'L', 'N', "MPEG Audio Layer Type (I, II, III or else for unknown)",                 "Mpeg audio file", mkFile,      TFileValueProc{ByRule<LayerTextOf>},               ""},                // 38
    {"LYN",   "LayerNr",                    1,                   'L', 'N', "MPEG Audio Layer Type (1, 2, 3 or else for unknown)",                    "Mpeg audio file", mkFile,      TFileValueProc{ValueLayerNr},                                     ""},                // 39
    {"SR",    "SampleRate",                 5,                   'R', 'N', "Sample rate",                                                            "Mpeg audio file", mkFile,      TFileValueProc{ValueSampleRate},                                  ""},                // 40
    {"SRK",   "SampleRateKHz",              4,                   'R', 'N', "Sample rate in kilobytes",                                               "Mpeg audio file", mkFile,      TFileValueProc{ValueSampleRateKHz},                               ""},                // 41
    {"BR",    "BitRate",                    3,                   'R', 'N', "BitRate in kilobytes",                                                   "Mpeg audio file", mkFile,      TFileValueProc{ValueBitRate},                                     ""},                // 42
    {"EP",    "ErrorProt",                  3,                   'L', 'N', "Error protection ('Yes'/'No')",                                          "Mpeg audio file", mkFile,      TFileValueProc{ValueErrorProt},                                   ""},                // 43
    {"EP*",   "ErrorProt*",                 1,                   'L', 'N', "Error Protection ('*'/' ')",                                             "Mpeg audio file", mkFile,      TFileValueProc{ValueErrorProtMark},                               ""},                // 44
    {"C",     "Copyright",                  3,                   'L', 'N', "Copyrighted ('Yes'/'No')",                                               "Mpeg audio file", mkFile,      TFileValueProc{ValueCopyright},                                   ""},                // 45
    {"C*",    "Copyright*",                 1,                   'L', 'N', "Copyrighted ('*'/' ')",                                                  "Mpeg audio file", mkFile,      TFileValueProc{ValueCopyrightMark},                               ""},                // 46
    {"O",     "Original",                   3,                   'L', 'N', "Original ('Yes'/'No')",                                                  "Mpeg audio file", mkFile,      TFileValueProc{ValueOriginal},                                    ""},                // 47
    {"O*",    "Original*",                  3,                   'L', 'N', "Original ('*'/' ')",                                                     "Mpeg audio file", mkFile,      TFileValueProc{ValueOriginalMark},                                ""},                // 48
    {"M",     "Mode",                       12,                  'L', 'N', "Channel mode ('Stereo'/'Joint-Stereo'/'Dual-Channel'/'Mono')",           "Mpeg audio file", mkFile,      TFileValueProc{ByRule<ModeTextOf>},                ""},                // 49
    {"S",     "Stereo",                     6,                   'L', 'N', "Stereo mode ('Stereo'/'Mono')",                                          "Mpeg audio file", mkFile,      TFileValueProc{ValueStereo},                                      ""},                // 50
    {"PV",    "ProgramVersion",             ProgramVersionWidth, 'L', 'N', "Program version number",                                                 "System",          mkSystem,    TSystemValueProc{ValueProgramVersion},                            ""},                // 51
    {"CD",    "CurrentDate",                10,                  'R', 'N', "Current system date",                                                    "System",          mkSystem,    TSystemValueProc{ValueCurrentDate},                               ""},                // 52
    {"CT",    "CurrentTime",                8,                   'R', 'N', "Current system time",                                                    "System",          mkSystem,    TSystemValueProc{ValueCurrentTime},                               ""},                // 53
    {"NL",    "NewLine",                    2,                   'L', 'N', "New line (CRLF)",                                                        "Special",         mkNoExec,    {},                                                               ""},                // 54
    {"#",     "SoftNewLine",                2,                   'L', 'N', "Soft Newline, not used in output document",                              "Special",         mkNoExec,    {},                                                               ""},                // 55
    {"TB",    "Tab",                        1,                   'L', 'N', "Tabulator",                                                              "Special",         mkNoExec,    {},                                                               ""},                // 56
    {"nnn",   "nnn",                        1,                   'L', 'N', "Character ASCII code (enter decimal value)",                             "Special",         mkNoExec,    {},                                                               ""},                // 57
    {"",      "",                           1,                   'L', 'N', "Percent sign (%)",                                                       "Special",         mkNoExec,    {},                                                               ""},                // 58
    {"FPN",   "FilePathName",               80,                  'L', 'N', "File path and name",                                                     "Mpeg audio file", mkComposite, {},                                                               "%FP,T%%FN,T%"},    // 59
    {"GAT",   "GuessedArtistTitle",         80,                  'L', 'N', "Artist and title guessed from TAG or file name",                         "Mpeg audio file", mkComposite, {},                                                               "%GA,T% - %GT,T%"}, // 60
    {"FPR",   "FilePathRelative",           40,                  'L', 'N', "MPEG audio file path relative to output document (without file name)",   "List data",       mkList,      {},                                                               ""},                // 61
    {"N",     "No",                         6,                   'R', 'N', "Order No of file in list",                                               "List data",       mkList,      {},                                                               ""},                // 62
    {"FC",    "FileCount",                  6,                   'R', 'N', "Total number of files in list",                                          "List data",       mkList,      {},                                                               ""},                // 63
    {"FCC",   "FileCountComma",             7,                   'R', 'N', "Total number of files in list, thousands comma separated",               "List data",       mkList,      {},                                                               ""},                // 64
    {"GN",    "GroupNo",                    6,                   'R', 'N', "Order No of group",                                                      "Group Data",      mkList,      {},                                                               ""},                // 65
    {"GFN",   "GroupFileNo",                6,                   'R', 'N', "Order No of file in group",                                              "Group Data",      mkList,      {},                                                               ""},                // 66
    {"GFC",   "GroupFileCount",             6,                   'R', 'N', "Total number of files in group",                                         "Group Data",      mkList,      {},                                                               ""},                // 67
    {"GFCC",  "GroupFileCountComma",        7,                   'R', 'N', "Total number of files in group, thousands comma separated",              "Group Data",      mkList,      {},                                                               ""},                // 68
    {"AC",    "ArtistCount",                6,                   'R', 'N', "Total number of artists in whole list",                                  "List data",       mkList,      {},                                                               ""},                // 69
    {"GC",    "GroupCount",                 6,                   'R', 'N', "Total number of groups in whole list",                                   "List data",       mkList,      {},                                                               ""},                // 70
    {"GD",    "GroupDuration",              8,                   'R', 'N', "Total duration in seconds for group",                                    "Group Data",      mkList,      {},                                                               ""},                // 71
    {"GDC",   "GroupDurationComma",         10,                  'R', 'N', "Total duration in seconds for group, thousands comma separated",         "Group Data",      mkList,      {},                                                               ""},                // 72
    {"GDM",   "GroupDurationMinutes",       7,                   'R', 'N', "Total duration in minutes for group",                                    "Group Data",      mkList,      {},                                                               ""},                // 73
    {"GDMC",  "GroupDurationMinutesComma",  9,                   'R', 'N', "Total duration in minutes for group, thousands comma separated",         "Group Data",      mkList,      {},                                                               ""},                // 74
    {"GDF",   "GroupDurationForm",          8,                   'R', 'N', "Total duration for group, formated as HH:MM:SS",                         "Group Data",      mkList,      {},                                                               ""},                // 75
    {"GL",    "GroupLength",                12,                  'R', 'N', "Total length in bytes for group",                                        "Group Data",      mkList,      {},                                                               ""},                // 76
    {"GLC",   "GroupLengthComma",           15,                  'R', 'N', "Total length in bytes for group, thousands comma separated",             "Group Data",      mkList,      {},                                                               ""},                // 77
    {"GLK",   "GroupLengthKB",              9,                   'R', 'N', "Total length in KB for group",                                           "Group Data",      mkList,      {},                                                               ""},                // 78
    // Registered with the short name of the row above, so "GLK" finds this
    // row and the row above answers only to "GroupLengthKB". Kept: templates
    // may rely on it.
    {"GLK",   "GroupLengthKBComma",         11,                  'R', 'N', "Total length in KB for group, thousands comma separated",                "Group Data",      mkList,      {},                                                               ""},                // 79
    {"GLM",   "GroupLengthMB",              9,                   'R', 'N', "Total length in MB for group",                                           "Group Data",      mkList,      {},                                                               ""},                // 80
    {"DS",    "DurationSum",                8,                   'R', 'N', "Total duration in seconds for whole list",                               "List data",       mkList,      {},                                                               ""},                // 81
    {"DSC",   "DurationSumComma",           10,                  'R', 'N', "Total duration in seconds for whole list,thousands comma separated",     "List data",       mkList,      {},                                                               ""},                // 82
    {"DSM",   "DurationSumMinutes",         7,                   'R', 'N', "Total duration in minutes for whole list",                               "List data",       mkList,      {},                                                               ""},                // 83
    {"DSMC",  "DurationSumMinutesComma",    9,                   'R', 'N', "Total duration in minutes for whole list, thousands comma separated",    "List data",       mkList,      {},                                                               ""},                // 84
    {"DSF",   "DurationSumForm",            8,                   'R', 'N', "Total duration for whole list formated as HH:MM:SS",                     "List data",       mkList,      {},                                                               ""},                // 85
    {"LS",    "LengthSum",                  12,                  'R', 'N', "Total length in bytes for all files in list",                            "List data",       mkList,      {},                                                               ""},                // 86
    {"LSC",   "LengthSumComma",             15,                  'R', 'N', "Total length in bytes for all files in list, thousands comma separated", "List data",       mkList,      {},                                                               ""},                // 87
    {"LKS",   "LengthKBSum",                9,                   'R', 'N', "Total length in KB for all files in list",                               "List data",       mkList,      {},                                                               ""},                // 88
    {"LKSC",  "LengthKBSumComma",           11,                  'R', 'N', "Total length in KB for all files in list, thousands comma separated",    "List data",       mkList,      {},                                                               ""},                // 89
    {"LMS",   "LengthMBSum",                9,                   'R', 'N', "Total length in MB for all files in list",                               "List data",       mkList,      {},                                                               ""},                // 90
    {"OD",    "OutputDoc",                  40,                  'L', 'N', "Output document file name",                                              "Output document", mkList,      {},                                                               ""},                // 91
    {"OP",    "OutputPath",                 40,                  'L', 'N', "Output document path (without filename)",                                "Output document", mkList,      {},                                                               ""},                // 92
    {"TN",    "TemplateName",               40,                  'L', 'N', "Template name",                                                          "Output document", mkList,      {},                                                               ""},                // 93
    // Wider than their ID3v1 fields: a bare item ('%T2%') pads and cuts to
    // the default width, and the point of these is the text that 30 bytes
    // do not hold.
    {"T2",    "ID3v2Title",                 60,                  'L', 'N', "Title of the ID3v2 tag, whole (the ID3v1 title without one)",           "ID3v2 tag",       mkFile,      TFileValueProc{ValueWholeTitle},                                  ""},                // 94
    {"A2",    "ID3v2Artist",                60,                  'L', 'N', "Artist of the ID3v2 tag, whole (the ID3v1 artist without one)",         "ID3v2 tag",       mkFile,      TFileValueProc{ValueWholeArtist},                                 ""},                // 95
    {"ALB2",  "ID3v2Album",                 60,                  'L', 'N', "Album of the ID3v2 tag, whole (the ID3v1 album without one)",           "ID3v2 tag",       mkFile,      TFileValueProc{ValueWholeAlbum},                                  ""},                // 96
    {"Y2",    "ID3v2Year",                  4,                   'L', 'N', "Year of the ID3v2 tag (the ID3v1 year without one)",                    "ID3v2 tag",       mkFile,      TFileValueProc{ValueWholeYear},                                   ""},                // 97
    {"TR2",   "ID3v2Track",                 3,                   'R', 'N', "Track number of the ID3v2 tag (the ID3v1 track without one)",           "ID3v2 tag",       mkFile,      TFileValueProc{ValueWholeTrack},                                  ""},                // 98
    {"G2",    "ID3v2Genre",                 25,                  'L', 'N', "Genre of the ID3v2 tag, by name (the ID3v1 genre without one)",         "ID3v2 tag",       mkFile,      TFileValueProc{ValueWholeGenre},                                  ""},                // 99
    {"CMNT2", "ID3v2Comment",               60,                  'L', 'N', "Comment of the ID3v2 tag, whole (the ID3v1 comment without one)",       "ID3v2 tag",       mkFile,      TFileValueProc{ValueWholeComment},                                ""},                // 100
}};
// clang-format on

constexpr bool EveryRowFilled(const TMacroCatalogue& rows) {
    // A table with fewer rows than TMacroCatalogue has room for would still compile, with the rest
    // filled by empty rows. The group tells those apart, since every written row names one. A name
    // could not serve for this test: the row for the percent sign has both names empty.
    for (const auto& row : rows)
        if (row.Group.empty()) return false;
    return true;
}
// The check costs nothing at run time and stops the build when the size of the catalogue is raised
// without adding the row. A new macro therefore needs both the larger size and its row in the
// table.
static_assert(EveryRowFilled(Rows), "a row of the catalogue is missing");

} // namespace

const TMacroCatalogue& MacroCatalogue() {
    // The table is a constant with static storage, so the reference stays valid for the whole run
    // and callers need no copy.
    return Rows;
}

// Tells whether expanding the template would reach a macro of the ID3v2 group, directly or through
// composites. It judges by names alone and does not look at a file, so the answer holds for a
// whole batch that uses one template and one list. An empty template gives false, and so does one
// whose names the list does not know.
bool TemplateNeedsId3v2(std::string_view templ, const TMacroDefinitions& list) {
    // Composites are followed as deep as the engine follows them.
    const auto needs = [&list](std::string_view text, int depth, const auto& self) -> bool {
        // The delimiter is taken from the list, so this search cuts a template where the list's
        // own setting says. The examples below assume '%'.
        const char delimiter = list.Delimiter;
        // The loop header has no step of its own: open moves at the end of the body, past the item
        // just handled, so each round starts further right and the search ends.
        for (std::size_t open = text.find(delimiter); open != std::string_view::npos;) {
            // Searching from open + 1 is allowed even when open is the last character; find then
            // returns npos. In "%A2,T%" open is 0 and close is 5.
            const std::size_t close = text.find(delimiter, open + 1);
            // An opening delimiter without a partner starts no item, and no further delimiter can
            // follow it, so this text is finished. Within a composite this ends just the
            // definition; the search of the text around it goes on.
            if (close == std::string_view::npos) return false;
            // Both delimiters are left out. For open 0 and close 5 this is the substring from 1
            // with length 4, "A2,T".
            const std::string_view inner = text.substr(open + 1, close - open - 1);
            // The name ends at the first comma, and what follows are options that do not matter
            // here: "A2,T" gives "A2". Without a comma find returns npos and the whole inner text
            // is the name. Blanks around the name are trimmed before the lookup.
            const int index = list.FindMacro(TrimText(inner.substr(0, inner.find(','))));
            // An unknown name gives a negative index, which must not reach Macro(). The item is
            // passed over as a whole, so its closing delimiter is not mistaken for the start of
            // the next one.
            if (index >= 0) {
                const TMacro& macro = list.Macro(index);
                // One hit settles the answer for the entire template. The group decides and not
                // the name, so a new ID3v2 macro is recognised as soon as its row carries this
                // group; a row that reads Id3v2 under another group would be overlooked.
                if (macro.Group == Id3v2MacroGroup) return true;
                // The template itself is depth 0 and a definition one deeper than the text naming
                // it. The limit also ends a composite that names itself, which would otherwise
                // recurse without end. "%GAT%" leads to "%GA,T% - %GT,T%" at depth 1; neither
                // macro there is in the ID3v2 group, so the search returns to the outer text. The
                // lambda receives itself as self because it cannot call itself by name.
                if (macro.Kind == mkComposite && depth < MaxMacroNesting &&
                    self(macro.Definition, depth + 1, self))
                    return true;
            }
            // The search resumes behind the closing delimiter, so delimiters are taken in pairs.
            // In "%FP,T%%FN,T%" the first item closes at 5 and the next opens at 6; resuming at 5
            // would read an empty item between the two.
            open = text.find(delimiter, close + 1);
        }
        // Reached when the text has no further opening delimiter, which includes a text without
        // macros.
        return false;
    };
    return needs(templ, 0, needs);
}

void RegisterMacroCatalogue(TMacroDefinitions& list) {
    // Rows are added in table order, and that order carries meaning: two rows share the short name
    // GLK, and the ID3v2 rows have to come last. Sorting or moving rows can change which macro a
    // template's name finds. Rows without a value routine are registered too, so their names,
    // widths and descriptions are known to the list. No check is made here for macros the list
    // already holds, so fill a list once.
    for (const TMacroRow& row : Rows)
        list.AddMacro(row.ShortName, row.LongName, row.Width, row.Align, row.CaseMode,
                      row.Description, row.Group, row.Kind, row.ValueProc, row.Definition);
}
