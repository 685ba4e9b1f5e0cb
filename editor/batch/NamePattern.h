#pragma once

#include "editor/batch/BatchFields.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading tag fields out of a file's path, for filling many tags at once.
//
// A pattern is literal text with placeholders between '%' signs:
//   %T%   %Title%     the title          %A%    %Artist%    the artist
//   %ALB% %Album%     the album          %Y%    %Year%      the year
//   %TR%  %Track%     the track, one or more digits
//   %G%   %Genre%     the genre's name   %CMNT% %Comment%   the comment
//   %*%               any text, not kept
//   %%                a percent sign
// Names ignore ASCII case; each field may appear once.
//
// "/" separates folders: a pattern of n parts matches the last n parts of a
// path, so '%A%/%ALB%/%TR% - %T%' takes the artist from the grandparent
// folder and the album from the parent. The file's extension ('.mp3') is
// not part of what the last part matches. A placeholder never spans a "/".
// When a name splits several ways, each placeholder takes as little as it
// can, left to right: '%A% - %T%' splits 'A - B - C' at the first ' - ', as
// the name-guessing rules do. Only %TR% takes all the digits it finds, so
// '%TR%%T%' reads '12Song' as track 12. Values lose their leading and trailing
// blanks; a placeholder that matched only blanks leaves its field as it is.

// One piece of a pattern: literal text, or a placeholder for a field (no
// field: '%*%').
struct TNamePatternPart {
    bool IsPlaceholder = false;
    std::optional<TTagField> Field;
    std::string Literal;
};

struct TNamePattern {
    std::vector<TNamePatternPart> Parts;
    // How many "/"-separated parts of a path the pattern matches.
    std::size_t PathParts = 1;
};

// A pattern, or why the text is none: an unclosed '%', an unknown or
// repeated placeholder, two placeholders with nothing between them to tell
// where the first ends (allowed after %TR%, which takes digits only), or no
// field at all.
struct TNamePatternParse {
    std::optional<TNamePattern> Pattern;
    std::string Error;
};
TNamePatternParse ParseNamePattern(std::string_view text);

// The fields a pattern finds in a path. Matched is false when the path does
// not fit the pattern; Fields is then empty.
struct TNameMatch {
    bool Matched = false;
    TFieldTexts Fields;
};
TNameMatch MatchNamePattern(const TNamePattern& pattern, std::string_view path);

// The fields the library's name-guessing rules find in the file name alone:
// the artist and title that the GA and GT macros give for a file without a
// tag ('Artist - Title.mp3'; without ' - ' the whole name is the artist and
// there is no title). An empty guess leaves its field as it is.
TFieldTexts GuessFieldsFromName(std::string_view path);
