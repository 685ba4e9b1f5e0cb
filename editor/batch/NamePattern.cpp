/*
 * Turns pattern text into a list of literals and placeholders, then matches that list against the
 * end of a file's path to get field texts. The parser also counts the path parts the pattern
 * covers; PathTail uses this count to cut the path before TMatcher runs. Matching backtracks over
 * where each placeholder ends, and the spans of the split that works become the field values.
 * Guessing fields without a pattern is separate and shares none of this.
 */
#include "editor/batch/NamePattern.h"

#include "analysis/NameGuessing.h"
#include "analysis/TextFunctions.h"

#include <algorithm>

namespace {

constexpr char Delimiter = '%';
constexpr std::string_view SkipName = "*";

std::string PlaceholderText(const TNamePatternPart& part) {
    return "%" + std::string(part.Field ? BatchFieldRow(*part.Field).ShortName : SkipName) + "%";
}

// Literals and '%*%' have no field, and an empty optional equals no value, so they give false. The
// parser asks this to allow a placeholder right after, the matcher to choose how text is taken.
bool TakesDigitsOnly(const TNamePatternPart& part) {
    return part.Field == TTagField::Track;
}

// Joins neighbouring pieces into one part: '100%% %T%' arrives as '100', '%' and ' ' and is kept
// as '100% '. Empty text adds no part, which the parser's check for adjoining placeholders depends
// on.
void AppendLiteral(std::vector<TNamePatternPart>& parts, std::string_view text) {
    if (text.empty()) return;
    if (parts.empty() || parts.back().IsPlaceholder) parts.push_back({});
    parts.back().Literal.append(text);
}

std::string UnknownPlaceholderError(std::string_view name) {
    std::string known;
    for (const TBatchFieldRow& row : BatchFields())
        known += "%" + std::string(row.ShortName) + "%, ";
    return "'%" + std::string(name) + "%' is not a placeholder; the placeholders are " + known +
           "%*% (any text) and %% (a percent sign)";
}

// The last `count` "/"-separated parts of a path, the file's extension cut
// off; nothing when the path has fewer parts. A pattern that starts with
// "/" has an empty first part, which matches the empty text before the
// root's "/".
std::optional<std::string_view> PathTail(std::string_view path, std::size_t count) {
    std::size_t begin = 0, end = path.size();
    for (std::size_t found = 0; found < count; ++found) {
        // With end at 0, end - 1 would wrap round and rfind would search the whole path again.
        const std::size_t slash = end == 0 ? std::string_view::npos : path.rfind('/', end - 1);
        if (slash == std::string_view::npos) {
            // Running out of slashes is fine only at the last part wanted: 'A/B.mp3' with a count
            // of 2 is taken from its start, with a count of 3 it gives nothing.
            if (found + 1 != count) return std::nullopt;
            begin = 0;
            break;
        }
        begin = slash + 1;
        end = slash;
    }
    std::string_view tail = path.substr(begin);
    tail.remove_suffix(ExtPart(tail).size());
    return tail;
}

// Matches the parts against a text, each placeholder but the track's as
// short as it can be. Remembers the (part, position) pairs known to fail, so
// a pattern with many placeholders stays polynomial.
class TMatcher {
public:
    // Keeps a reference and a view, so the parts and the text must outlive the matcher. The table
    // has room for pos == Text.size() too, since a part may begin at the text's end.
    TMatcher(const std::vector<TNamePatternPart>& parts, std::string_view text)
        : Parts(parts), Text(text), Failed((parts.size() + 1) * (text.size() + 1), false),
          Spans(parts.size()) {}

    bool Run() { return Match(0, 0); }
    // Meaningful only after Run returned true, as failed tries leave their spans behind. A
    // literal's span is never set.
    std::string_view Capture(std::size_t part) const {
        return Text.substr(Spans[part].first, Spans[part].second - Spans[part].first);
    }

private:
    // True when the parts from `part` on use up the text from `pos` exactly to its end. The answer
    // depends on these two alone, not on how earlier parts were split, so a failure can be
    // remembered for good.
    bool Match(std::size_t part, std::size_t pos) {
        if (part == Parts.size()) return pos == Text.size();
        const std::size_t key = part * (Text.size() + 1) + pos;
        if (Failed[key]) return false;
        const TNamePatternPart& p = Parts[part];
        if (!p.IsPlaceholder) {
            if (Text.substr(pos, p.Literal.size()) == p.Literal &&
                Match(part + 1, pos + p.Literal.size()))
                return true;
        } else if (TakesDigitsOnly(p)) {
            // Digits are taken greedily: '%TR%%T%' reads '12Song' as 12.
            std::size_t end = pos;
            while (end < Text.size() && Text[end] >= '0' && Text[end] <= '9')
                ++end;
            // Digits are given back one at a time when the rest does not fit: '%TR%2' on '12'
            // fails with 12, then matches with 1. At least one digit stays.
            for (; end > pos; --end)
                if (Try(part, pos, end)) return true;
        } else {
            for (std::size_t end = pos; end <= Text.size(); ++end) {
                if (end > pos && Text[end - 1] == '/') break;
                if (Try(part, pos, end)) return true;
            }
        }
        Failed[key] = true;
        return false;
    }

    // The span is written before the rest is tried. A later try for the same part overwrites it,
    // so success leaves the split that worked.
    bool Try(std::size_t part, std::size_t begin, std::size_t end) {
        Spans[part] = {begin, end};
        return Match(part + 1, end);
    }

    const std::vector<TNamePatternPart>& Parts;
    std::string_view Text;
    std::vector<bool> Failed;
    std::vector<std::pair<std::size_t, std::size_t>> Spans;
};

} // namespace

TNamePatternParse ParseNamePattern(std::string_view text) {
    TNamePatternParse result;
    TNamePattern pattern;
    pattern.PathParts = 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '/'));
    TFieldArray<bool> seen{};
    bool anyField = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find(Delimiter, i);
        AppendLiteral(pattern.Parts,
                      text.substr(i, open == std::string_view::npos ? open : open - i));
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find(Delimiter, open + 1);
        if (close == std::string_view::npos) {
            result.Error = "the '%' at " + std::to_string(open + 1) + " has no closing '%'";
            return result;
        }
        i = close + 1;
        const std::string_view name = TrimView(text.substr(open + 1, close - open - 1));
        // Only two touching signs mean a percent sign; '% %' goes on to the field lookup.
        if (close == open + 1) {
            AppendLiteral(pattern.Parts, "%");
            continue;
        }
        TNamePatternPart part;
        part.IsPlaceholder = true;
        if (name != SkipName) {
            part.Field = FindBatchField(name);
            if (!part.Field) {
                result.Error = UnknownPlaceholderError(name);
                return result;
            }
            // Checked by field, not by spelling: %T% and %Title% together are a repeat, while
            // '%*%' may stand more than once.
            if (At(seen, *part.Field)) {
                result.Error = PlaceholderText(part) + " stands twice in the pattern";
                return result;
            }
            At(seen, *part.Field) = true;
            anyField = true;
        }
        if (!pattern.Parts.empty() && pattern.Parts.back().IsPlaceholder &&
            !TakesDigitsOnly(pattern.Parts.back())) {
            result.Error = PlaceholderText(pattern.Parts.back()) + " and " + PlaceholderText(part) +
                           " stand next to each other; put text between them to show where "
                           "the first one ends";
            return result;
        }
        pattern.Parts.push_back(std::move(part));
    }
    if (!anyField) {
        result.Error = "the pattern has no placeholder for a field";
        return result;
    }
    // Set only here, so a result with an error has no pattern.
    result.Pattern = std::move(pattern);
    return result;
}

TNameMatch MatchNamePattern(const TNamePattern& pattern, std::string_view path) {
    TNameMatch result;
    const std::optional<std::string_view> tail = PathTail(path, pattern.PathParts);
    if (!tail) return result;
    TMatcher matcher(pattern.Parts, *tail);
    if (!matcher.Run()) return result;
    result.Matched = true;
    for (std::size_t i = 0; i < pattern.Parts.size(); ++i) {
        const TNamePatternPart& part = pattern.Parts[i];
        if (!part.Field) continue;
        std::string value = TrimText(matcher.Capture(i));
        if (!value.empty()) At(result.Fields, *part.Field) = std::move(value);
    }
    return result;
}

TFieldTexts GuessFieldsFromName(std::string_view path) {
    TFieldTexts fields;
    std::string artist = ExtractedArtist(path);
    std::string title = ExtractedTitle(path);
    if (!artist.empty()) At(fields, TTagField::Artist) = std::move(artist);
    if (!title.empty()) At(fields, TTagField::Title) = std::move(title);
    return fields;
}
