/*
 * Compares an ID3v1 tag with an ID3v2 tag field by field and lists the frames that must change.
 * PlanId3v2Copy walks the batch's field table; a field that is empty, agrees already or cannot be
 * used is passed over, and the others become changes carrying the old and the new text. Texts are
 * compared as bytes ID3v1 could hold: the ID3v2 text is put through the code page and cut, then
 * set against the ID3v1 bytes. Frames turns the list into what the rewrite takes. No file is
 * opened here, and the transliteration comes in as a function, which AsciiRuleOrNone can supply.
 */
#include "editor/batch/Id3v2CopyPlan.h"

#include "analysis/TagBlock.h"
#include "analysis/TextFunctions.h"
#include "editor/batch/AsciiText.h"
#include "editor/batch/BatchFields.h"
#include "editor/batch/Id3v2Fill.h"

#include <exception>
#include <memory>

namespace {

// The digits of a text as a number; -1 for a text that is not all digits.
long DigitsValue(std::string_view text) {
    // Nine digits at most keep the value within a 32-bit long: 999999999 is below 2147483647.
    if (text.empty() || text.size() > 9) return -1;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The code-page bytes a text field of `capacity` keeps of `utf8`, as the
// block reads them back (trailing blanks gone); nothing when the code page
// cannot hold the text.
std::optional<std::string> AsFieldKeepsIt(const TTagEncoding& encoding, std::string_view utf8,
                                          std::size_t capacity) {
    const TTagTextFit fit = FitTagText(encoding, utf8, capacity);
    // An empty optional compares unequal to a string, so a text the code page cannot hold counts
    // as different in SaysAsMuch.
    if (!fit.Encodable) return std::nullopt;
    return TrimTagText(std::string_view(fit.Bytes).substr(0, fit.KeptBytes));
}

// Whether the ID3v1 bytes say what the ID3v2 text says, as far as the
// field can: the text cut to the field, or its transliteration so cut.
bool SaysAsMuch(const std::string& id3v1, const std::string& id3v2, std::size_t capacity,
                const TTagEncoding& encoding, const TAsciiRule& ascii) {
    const std::string text = TrimText(id3v2);
    // A missing or blank frame never counts as agreeing, so the ID3v1 text is copied into it.
    if (text.empty()) return false;
    if (AsFieldKeepsIt(encoding, text, capacity) == id3v1) return true;
    return ascii && AsFieldKeepsIt(encoding, ascii(text), capacity) == id3v1;
}

// The genre a v1 code stands for, as an ID3v2 frame names it.
std::string GenreText(std::uint8_t code) {
    if (code < GenreCount) return GenreName(code);
    return Id3v2ExtendedGenreName(code);
}

} // namespace

std::string Id3v2FrameOf(TTagField field, int major) {
    switch (field) {
    case TTagField::Title:
        return "TIT2";
    case TTagField::Artist:
        return "TPE1";
    case TTagField::Album:
        return "TALB";
    case TTagField::Year:
        return major >= 4 ? "TDRC" : "TYER";
    case TTagField::Genre:
        return "TCON";
    case TTagField::Track:
        return "TRCK";
    case TTagField::Comment:
        return "COMM";
    }
    return {};
}

std::vector<TId3v2FrameText> TId3v2CopyPlan::Frames() const {
    std::vector<TId3v2FrameText> frames;
    for (const TId3v2FrameChange& change : Changes)
        frames.push_back({change.FrameId, change.New});
    return frames;
}

TId3v2CopyPlan PlanId3v2Copy(const TId3v2Tag& tag, const TBlockFields& id3v1,
                             const TTagEncoding& encoding, const TAsciiRule& ascii) {
    TId3v2CopyPlan plan;
    if (!id3v1.HasTag) {
        plan.Error = "it has no ID3v1 tag to copy";
        return plan;
    }
    if (!tag.Error.empty()) {
        plan.Error = tag.Error;
        return plan;
    }
    plan.HasTag = tag.HasTag;
    plan.Version = tag.HasTag ? tag.Version : 3;
    // An ID3v1.1 track number takes the last two of the comment's 30 bytes, so the length a
    // comment is cut to for comparison depends on it.
    const bool trackSet = id3v1.Track != 0;

    // Inside the switch, continue drops the field and goes on to the next row, while break leads
    // to the push_back at the loop's end.
    for (const TBatchFieldRow& row : BatchFields()) {
        const TTagField field = row.Field;
        TId3v2FrameChange change;
        change.Field = field;
        change.FrameId = Id3v2FrameOf(field, plan.Version);
        const std::string column(row.Column);
        switch (field) {
        case TTagField::Title:
        case TTagField::Artist:
        case TTagField::Album:
        case TTagField::Comment: {
            const std::string& bytes = field == TTagField::Title    ? id3v1.Title
                                       : field == TTagField::Artist ? id3v1.Artist
                                       : field == TTagField::Album  ? id3v1.Album
                                                                    : id3v1.Comment;
            change.Old = field == TTagField::Title    ? tag.Title
                         : field == TTagField::Artist ? tag.Artist
                         : field == TTagField::Album  ? tag.Album
                                                      : tag.Comment;
            if (bytes.empty()) continue;
            change.New = encoding.Decode(bytes);
            if (change.New == change.Old ||
                SaysAsMuch(bytes, change.Old, TagFieldBytes(field, trackSet), encoding, ascii))
                continue;
            break;
        }
        case TTagField::Year: {
            if (id3v1.Year.empty()) continue;
            change.Old = tag.Year ? std::to_string(tag.Year) : std::string();
            const long year = DigitsValue(id3v1.Year);
            if (year < 0) {
                plan.Notes.push_back(column + ": '" + encoding.Decode(id3v1.Year) +
                                     "' is not a year");
                continue;
            }
            // Without an ID3v2 year tag.Year is 0, and an ID3v1 year of '0000' reads as 0 too; the
            // first test keeps these from passing as equal. Negative values have left above, so
            // the cast changes nothing.
            if (tag.Year != 0 && static_cast<unsigned long>(year) == tag.Year) continue;
            change.New = id3v1.Year;
            break;
        }
        case TTagField::Track: {
            if (id3v1.Track == 0) continue;
            change.Old = TrimText(tag.Track);
            const std::string number = Id3v2TrackText(tag.Track);
            // A number text that is empty or not all digits gives -1, which no track equals, so
            // the frame is then written.
            if (DigitsValue(number) == id3v1.Track) continue;
            change.New = std::to_string(id3v1.Track);
            // The album's total stays: the ID3v1 tag has no room for it.
            if (const std::size_t slash = change.Old.find('/'); slash != std::string::npos)
                change.New += change.Old.substr(slash);
            break;
        }
        case TTagField::Genre: {
            if (id3v1.Genre == NoGenre) continue;
            change.Old = Id3v2GenreText(tag.Genres);
            change.New = GenreText(id3v1.Genre);
            if (change.New.empty()) {
                plan.Notes.push_back(column + ": the genre code " + std::to_string(id3v1.Genre) +
                                     " has no name");
                continue;
            }
            if (change.New == change.Old) continue;
            break;
        }
        }
        plan.Changes.push_back(std::move(change));
    }
    return plan;
}

TAsciiRule AsciiRuleOrNone(std::string* why) {
    try {
        auto rules = std::make_shared<TAsciiTransliterator>();
        // std::function needs a callable that can be copied, so the lambda holds the
        // transliterator by shared pointer: copies of the rule share one object, which lives as
        // long as the last of them.
        return [rules](std::string_view text) { return rules->ToAscii(text); };
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        return {};
    }
}
