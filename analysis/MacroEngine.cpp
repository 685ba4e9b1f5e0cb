/*
 * Turns a template into text: each stretch between two delimiters is an item, replaced by a
 * character, a line break, a macro's value or the expansion of a composite's definition.
 * TMacroDefinitions::Expand and the free ExpandItem each run a fresh TExpansion, whose Expand and
 * ExpandItem call each other for composites. The two share Role and CompositesLeft, so Expand has
 * to read Role straight after the item that set it. Names are looked up in an index of upper-cased
 * names that AddMacro fills, and MacroDefinitions builds the program's list from the catalogue on
 * first use.
 */
#include "analysis/MacroEngine.h"

#include "analysis/MPEGAudio.h"
#include "analysis/MacroCatalogue.h"
#include "analysis/TagEncoding.h"
#include "analysis/TextFunctions.h"
#include "analysis/Utf8Text.h"

#include <algorithm>
#include <climits>
#include <ctime>

namespace {

// MacroKindName indexes this by the kind's value, so the order must follow the enumerators of
// TMacroKind.
constexpr std::string_view KindNames[] = {"mkFile", "mkNoExec", "mkSystem", "mkList",
                                          "mkComposite"};

// A field's first letter, upper-cased; '\0' for an empty field.
char FirstLetter(std::string_view field) {
    return field.empty() ? '\0' : AsciiUpper(field[0]);
}

// The width field as a number: -1 when it is empty or not a 32-bit integer.
long long ParseWidth(std::string_view field) {
    std::size_t at = 0;
    bool negative = false;
    // The sign is consumed here, so a lone "-" leaves nothing to read and counts as empty on the
    // next line.
    if (at < field.size() && (field[at] == '+' || field[at] == '-')) negative = field[at++] == '-';
    if (at == field.size()) return -1;
    long long value = 0;
    for (; at < field.size(); ++at) {
        if (field[at] < '0' || field[at] > '9') return -1;
        value = value * 10 + (field[at] - '0');
        // Stopping at the first excess digit keeps value from overflowing on a long field. The
        // limit is one above INT_MAX because the sign is applied later: "-2147483648" passes as
        // INT_MIN, while "2147483648" is turned down by the final range test.
        if (value > static_cast<long long>(INT_MAX) + 1) return -1;
    }
    value = negative ? -value : value;
    return (value > INT_MAX || value < INT_MIN) ? -1 : value;
}

// The character an all-digit name stands for: the low 8 bits of the number,
// 1 for a number beyond 32 bits, and 1 instead of the zero byte.
char CharacterOfCode(std::string_view digits) {
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > INT_MAX) return '\x01';
    }
    // For example "65" and "321" both give byte 65, since 321 is 256 + 65, and "256" gives zero
    // and so becomes 1.
    const auto code = static_cast<unsigned char>(value & 0xFF);
    return static_cast<char>(code == 0 ? 1 : code);
}

// The five fields of an item, each trimmed. Cutting at every separator gives
// what ExtractField gives for fields 1 to 5: a field that is not there is
// empty either way.
struct TItemFields {
    std::string_view Name, Align, Width, Fill, Case;
};

// The fields are views into the item's text, so they must not outlive the template they were cut
// from.
TItemFields SplitItem(std::string_view inner) {
    TItemFields fields;
    // This order is the item syntax: name, alignment, width, fill, case.
    std::string_view* const targets[] = {&fields.Name, &fields.Align, &fields.Width, &fields.Fill,
                                         &fields.Case};
    std::size_t begin = 0;
    for (std::string_view* target : targets) {
        const std::size_t end = inner.find_first_of(FieldSeparators, begin);
        *target = TrimView(inner.substr(begin, end == std::string_view::npos ? end : end - begin));
        // The remaining fields keep their empty default, which ExpandItem reads as "not given".
        // Text after a fifth separator is ignored.
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return fields;
}

// Letters other than U, L, C and F, 'N' among them, leave the value as it is.
std::string ApplyCase(std::string value, char caseMode) {
    switch (AsciiUpper(caseMode)) {
    case 'U':
        return UpperCaseText(value);
    case 'L':
        return LowerCaseText(value);
    case 'C':
        return CapitalizeWords(value, WordStartChars);
    case 'F':
        return CapitalizeFirst(value);
    default:
        return value;
    }
}

// The kinds whose value comes from a routine in ValueProc, as opposed to a fixed text or a
// definition.
bool IsValueKind(TMacroKind kind) {
    return kind == mkFile || kind == mkSystem || kind == mkList;
}

// Two things must hold: the variant currently stores this routine type, and the stored routine is
// not null.
template <typename Proc> bool Holds(const TValueProc& proc) {
    const Proc* routine = std::get_if<Proc>(&proc);
    return routine && *routine;
}

// ExpandItem relies on this check before its std::get calls, which would throw if ValueProc held
// another routine type.
bool HasMatchingProc(const TMacro& macro) {
    switch (macro.Kind) {
    case mkFile:
        return Holds<TFileValueProc>(macro.ValueProc);
    case mkSystem:
        return Holds<TSystemValueProc>(macro.ValueProc);
    case mkList:
        return Holds<TListValueProc>(macro.ValueProc);
    default:
        return false;
    }
}

} // namespace

// One expansion of a template: the inputs every item sees, the nesting depth
// of composites and what is left of the composite budget.
class TExpansion {
public:
    TExpansion(const TMacroDefinitions& list, const TAudioFileInfo* file, TMacroContext context,
               const TMacroEnvironment& env, const TExpandOptions& options = {})
        : List(list), File(file), Context(context), Env(env), Options(options) {}

    // With '%' as the delimiter, "a%x%b" copies "a", expands "%x%" and goes on at "b". ExpandItem
    // calls back in here with depth + 1 for a composite's definition.
    std::string Expand(std::string_view templ, int depth) {
        const char delimiter = List.Delimiter;
        std::string result;
        result.reserve(templ.size());
        std::size_t i = 0;
        while (i < templ.size()) {
            const std::size_t open = templ.find(delimiter, i);
            if (open == std::string_view::npos) {
                result.append(templ.substr(i));
                break;
            }
            result.append(templ.substr(i, open - i));
            const std::size_t close = templ.find(delimiter, open + 1);
            if (close == std::string_view::npos) {
                // An opening delimiter without a partner ends the expansion: the error text takes
                // the place of everything from that delimiter on.
                result.append(NoEndErrorText);
                break;
            }
            std::string text = ExpandItem(templ.substr(open, close - open + 1), depth);
            // Escaping waits for depth 0, so a composite's text is escaped once as a whole and not
            // again at each nesting level. It also comes after alignment, so widths are measured
            // on the unescaped value. Literal template text and error items have the Text role and
            // pass unchanged.
            if (depth == 0 && Role == TRole::Value) {
                // The order matters: ShowEscape receives what Escape has already produced.
                if (Options.Escape) text = Options.Escape(text);
                if (Options.ShowEscape) text = Options.ShowEscape(text);
            }
            result += text;
            i = close + 1;
            if (Role == TRole::SoftNewLine && Options.SoftLineBreaks) {
                // Swallows one line break right after a soft new line. At the end of the template
                // i equals its size, which compare still accepts as a position.
                if (templ.compare(i, 1, "\n") == 0)
                    i += 1;
                else if (templ.compare(i, 2, "\r\n") == 0)
                    i += 2;
            }
        }
        return result;
    }

    // Sets Role for the item it expands; a composite's nested items set it
    // first, so it is set again once they are done.
    std::string ExpandItem(std::string_view item, int depth) {
        Role = TRole::Text;
        // The budget is refilled for each top-level item and shared by all composites nested below
        // it. The depth limit alone would not be enough: a definition naming itself twice could
        // double the work at each level.
        if (depth == 0) CompositesLeft = MaxCompositeExpansions;
        const std::string_view inner =
            item.size() >= 2 ? item.substr(1, item.size() - 2) : std::string_view();
        const TItemFields fields = SplitItem(inner);
        const std::string name = UpperCaseText(fields.Name);
        // A doubled delimiter, or an item with a blank name, stands for one literal delimiter.
        if (name.empty()) return std::string(1, List.Delimiter);

        char align = 'L';
        char caseMode = 'N';
        long long defaultWidth = 0;
        std::string value;
        // Numbers and the special names below are tested before the list, so a macro registered
        // under such a name is not reached from a template.
        if (IsDigits(name)) {
            // A code names a character of the tag's code page.
            value.assign(1, CharacterOfCode(name));
            if (Env.TagEncoding) value = Env.TagEncoding->Decode(value);
            defaultWidth = 1;
        } else if (name == "NEWLINE" || name == "NL") {
            value = "\r\n";
            defaultWidth = 2;
        } else if (name == "SOFTNEWLINE" || name == "#") {
            defaultWidth = 0;
            Role = TRole::SoftNewLine;
        } else if (name == "TAB" || name == "TB") {
            value = "\t";
            defaultWidth = 1;
        } else {
            const int index = List.FindUpper(name);
            // An unknown name leaves the whole item, delimiters included, without applying its
            // case or width fields.
            if (index < 0) return std::string(item);
            const TMacro& macro = List.Macros[static_cast<std::size_t>(index)];
            if ((macro.Kind == mkFile && !File) || (macro.Kind == mkList && Context == 0))
                return std::string(item);
            const bool computable = HasMatchingProc(macro);
            // A macro without a usable routine keeps the neutral defaults, so its own width,
            // alignment and case do not alter the error text. The item's fields still apply to it.
            if (!IsValueKind(macro.Kind) || computable) {
                defaultWidth = macro.Width;
                align = macro.Align;
                caseMode = macro.CaseMode;
            }
            switch (macro.Kind) {
            case mkFile:
            case mkSystem:
            case mkList:
                if (!computable) {
                    value = name + std::string(AssociationErrorText);
                    defaultWidth = static_cast<long long>(value.size());
                } else if (macro.Kind == mkFile) {
                    // File cannot be null here, because the test above has already returned the
                    // item unchanged in that case.
                    value = TrimText(std::get<TFileValueProc>(macro.ValueProc)(*File, Env));
                } else if (macro.Kind == mkSystem) {
                    value = TrimText(std::get<TSystemValueProc>(macro.ValueProc)(Env));
                } else {
                    value = TrimText(std::get<TListValueProc>(macro.ValueProc)(Context));
                }
                // The association error keeps the Text role and is therefore not escaped.
                if (computable) Role = TRole::Value;
                break;
            case mkNoExec:
                value = name + std::string(NoExecText);
                // Replaces the macro's own width with the text's length, so the default adds no
                // padding.
                defaultWidth = static_cast<long long>(value.size());
                break;
            case mkComposite:
                // A composite that names itself, directly or through others,
                // ends here instead of nesting without end.
                if (depth >= MaxMacroNesting || CompositesLeft <= 0)
                    return std::string(RecursionErrorText);
                // Spent before descending, so that the nested composites already see the smaller
                // budget.
                --CompositesLeft;
                value = Expand(macro.Definition, depth + 1);
                // The nested items left their own roles behind. Without this, a definition ending
                // in literal text would go unescaped, and one ending in a soft new line would
                // swallow a break in the outer template.
                Role = TRole::Value;
                break;
            default:
                // A kind outside the enumeration: nothing can compute it.
                value = name + std::string(AssociationErrorText);
                defaultWidth = static_cast<long long>(value.size());
                break;
            }
        }

        long long width = ParseWidth(fields.Width);
        char alignment = FirstLetter(fields.Align);
        if (alignment != 'C' && alignment != 'L' && alignment != 'R' && alignment != 'T') {
            // The item names no usable alignment, so the macro's letter applies and width 0
            // selects the default width below.
            alignment = AsciiUpper(align);
            width = 0; // without a valid alignment the width field is ignored
        }
        // In UTF-8 the fill is a whole character, which may take several bytes; otherwise it is
        // one byte. It defaults to a space, so the fill[0] in Aligned has a byte to read.
        const std::string_view fill = fields.Fill.empty() ? std::string_view(" ")
                                      : Env.TagEncoding   ? Utf8Head(fields.Fill, 1)
                                                          : fields.Fill.substr(0, 1);
        const char caseLetter = FirstLetter(fields.Case);
        if (caseLetter && std::string_view("CFLNU").find(caseLetter) != std::string_view::npos)
            caseMode = caseLetter;
        // Case is applied before alignment, so a letter used as fill keeps the case it was written
        // in.
        value = ApplyCase(std::move(value), caseMode);

        // With a valid alignment, an empty, malformed or negative width means no alignment at all,
        // not the default width. An explicit 0 asks for the default.
        if (width < 0) return value;
        if (width == 0) width = defaultWidth;
        // The cap bounds the padding a template can request, whatever number it contains.
        width = std::min<long long>(width, MaxMacroWidth);
        return Aligned(value, alignment, width, fill);
    }

    // Bytes, or UTF-8 characters when the expansion is in UTF-8.
    std::string Aligned(const std::string& value, char alignment, long long width,
                        std::string_view fill) const {
        const bool characters = Env.TagEncoding != nullptr;
        switch (alignment) {
        case 'L':
            return characters ? Utf8AlignLeft(value, width, fill)
                              : AlignLeft(value, width, fill[0]);
        case 'R':
            return characters ? Utf8AlignRight(value, width, fill)
                              : AlignRight(value, width, fill[0]);
        case 'C':
            return characters ? Utf8AlignCenter(value, width, fill)
                              : AlignCenter(value, width, fill[0]);
        default:
            return value; // "T", or an entry whose default letter is unknown
        }
    }

private:
    // What the last item stood for: the template's own text (literal
    // characters, specials, an item left as written, an error), a macro's
    // value, or a soft new line.
    enum class TRole { Text, Value, SoftNewLine };

    // List and Env are held by reference and File by pointer, so the caller must keep them alive
    // during the expansion; the options are copied.
    const TMacroDefinitions& List;
    const TAudioFileInfo* File;
    TMacroContext Context;
    const TMacroEnvironment& Env;
    TExpandOptions Options;
    long CompositesLeft = MaxCompositeExpansions;
    TRole Role = TRole::Text;
};

TDateTime SystemClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    TDateTimeParts parts;
    // The C library counts years from 1900 and months from 0, so 100 and 0 become year 2000, month
    // 1.
    parts.Year = local.tm_year + 1900;
    parts.Month = local.tm_mon + 1;
    parts.Day = local.tm_mday;
    parts.Hour = local.tm_hour;
    parts.Minute = local.tm_min;
    parts.Second = std::min(local.tm_sec, 59); // a leap second shows as :59
    TDateTime value = 0;
    TryEncodeDateTime(parts, value);
    return value;
}

std::string_view MacroKindName(TMacroKind kind) {
    // A value beyond the table yields "mk?" instead of reading past its end.
    return kind < std::size(KindNames) ? KindNames[kind] : "mk?";
}

int TMacroDefinitions::AddMacro(std::string_view shortName, std::string_view longName,
                                std::int32_t width, char align, char caseMode,
                                std::string_view description, std::string_view group,
                                TMacroKind kind, TValueProc valueProc,
                                std::string_view definition) {
    TMacro macro;
    macro.ShortName = shortName;
    macro.LongName = longName;
    macro.Width = width;
    macro.Align = align;
    macro.CaseMode = caseMode;
    macro.Description = description;
    macro.Group = group;
    macro.Kind = kind;
    macro.ValueProc = valueProc;
    macro.Definition = definition;
    return AddMacro(std::move(macro));
}

int TMacroDefinitions::AddMacro(TMacro macro) {
    // Taken before the push_back, the count is the position the new entry will get.
    const int index = Count();
    // Later entries replace earlier ones in the index: the last match wins.
    Index[UpperCaseText(macro.LongName)] = index;
    // If an earlier entry had this name, it stays in Macros and can still be found by its other
    // name, unless that was replaced too.
    Index[UpperCaseText(macro.ShortName)] = index;
    // The index keys are built first, because the move may empty the names in macro.
    Macros.push_back(std::move(macro));
    return index;
}

// The name must already be upper-cased as UpperCaseText does it, since the index keys are;
// FindMacro does this for other callers. Returns -1 when nothing matches.
int TMacroDefinitions::FindUpper(const std::string& upperName) const {
    const auto found = Index.find(upperName);
    return found == Index.end() ? -1 : found->second;
}

int TMacroDefinitions::FindMacro(std::string_view name) const {
    return FindUpper(UpperCaseText(name));
}

std::string TMacroDefinitions::Expand(std::string_view templ, const TAudioFileInfo* file,
                                      TMacroContext context, const TMacroEnvironment& env,
                                      const TExpandOptions& options) const {
    // The expansion's changing state lives in this temporary, so the list itself stays const and
    // calls do not affect one another.
    return TExpansion(*this, file, context, env, options).Expand(templ, 0);
}

std::string ExpandItem(std::string_view item, const TMacroDefinitions& list,
                       const TAudioFileInfo* file, TMacroContext context,
                       const TMacroEnvironment& env) {
    // The item is passed with its delimiters, as its first and last characters are dropped unread.
    // The result is not escaped, since that step belongs to Expand.
    return TExpansion(list, file, context, env).ExpandItem(item, 0);
}

const TMacroDefinitions& MacroDefinitions() {
    // Built once, on the first call; C++ makes other threads wait until the initialisation is
    // done.
    static const TMacroDefinitions list = [] {
        TMacroDefinitions catalogue;
        RegisterMacroCatalogue(catalogue);
        return catalogue;
    }();
    return list;
}

std::string TMPEGAudio::ExpandTemplate(const std::string& templ) const {
    // The window never sets a template: skip the copy of the environment.
    if (templ.empty()) return {};
    TMacroEnvironment env{FormatSettings, Clock};
    env.DefaultTitle = DefaultTitle.Str();
    env.DefaultArtist = DefaultArtist.Str();
    // A context of 0 leaves items that name an mkList macro as written, while Info lets mkFile
    // macros compute their values.
    return MacroDefinitions().Expand(templ, &Info, 0, env);
}
