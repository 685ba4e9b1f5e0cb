#pragma once

#include "analysis/AudioFileInfo.h"
#include "analysis/DateTime.h"
#include "analysis/FormatSettings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

class TTagEncoding;

// The template macro engine. A template is literal text with items between
// delimiters ('%FN,R,10,*,U%'): name, alignment, width, fill, case. Every
// problem becomes text in the result; expansion never throws (short of the
// allocator failing).

// The current local time. An empty clock means the system clock.
using TClock = std::function<TDateTime()>;
// The local time now, from the system clock.
TDateTime SystemClock();

// What an expansion reads besides the analysed file: the user's formats for
// dates, times and numbers, and the clock for the current date and time.
// Handed in by the caller, so tests pin both.
struct TMacroEnvironment {
    TFormatSettings Formats;
    TClock Clock;
    // The code page of the record's tag texts, for an expansion in UTF-8.
    // Paths, volume labels, locale names and the template are UTF-8 on this
    // system while a tag holds single bytes of a code page: with the code
    // page named, the tag texts (and "%nnn%" character codes) are decoded
    // into UTF-8, every other text stays as it is, and widths, cuts and the
    // fill count UTF-8 characters. Null: every text is taken as single
    // bytes, as the analysis object's own MacroText is.
    const TTagEncoding* TagEncoding = nullptr;
    // The texts that stand in for the title and artist of a file without
    // tag (the analysis object's DefaultTitle and DefaultArtist, which
    // nothing in the programs sets); empty: none.
    std::string DefaultTitle{}, DefaultArtist{};

    TDateTime Now() const { return Clock ? Clock() : SystemClock(); }
};

enum TMacroKind : std::uint8_t {
    mkFile = 0,      // value of the analysed file
    mkNoExec = 1,    // documents a built-in special; never executed
    mkSystem = 2,    // needs no file
    mkList = 3,      // value of the list context
    mkComposite = 4, // Definition expanded as a template
};

// "mkFile", "mkNoExec", ...; "mk?" for a value outside the enumeration.
std::string_view MacroKindName(TMacroKind kind);

// The list context of an expansion: 0 when there is no list; otherwise a
// value the caller hands through to the list macros' routines. It is as wide
// as a pointer, so that a caller can hand the address of its own list state.
using TMacroContext = std::intptr_t;

// Value routines, one shape per kind. A routine whose shape does not match
// its entry's kind counts as missing.
using TFileValueProc = std::string (*)(const TAudioFileInfo& file, const TMacroEnvironment& env);
using TSystemValueProc = std::string (*)(const TMacroEnvironment& env);
using TListValueProc = std::string (*)(TMacroContext context);
using TValueProc = std::variant<std::monostate, TFileValueProc, TSystemValueProc, TListValueProc>;

// One macro definition.
struct TMacro {
    std::string ShortName;   // "FN"; may be empty
    std::string LongName;    // "FileName"; may be empty
    std::int32_t Width = 0;  // default field width
    char Align = 'L';        // default alignment: L, R, C or T
    char CaseMode = 'N';     // default case: N, U, L, C or F
    std::string Description; // for listings
    std::string Group;       // for listings
    TMacroKind Kind = mkFile;
    TValueProc ValueProc;
    std::string Definition; // the template of a composite
};

// Turns a value into text that cannot break the document it goes into
// (markup, separators, line breaks).
using TValueEscape = std::string (*)(std::string_view value);

// How an expansion treats what surrounds the values; the defaults give the
// plain expansion.
struct TExpandOptions {
    // Applied to the whole text of every item that yields a macro's value
    // (a composite's as one), after case and alignment. Literal text,
    // specials, items left as written and error texts are the template's
    // own and pass unchanged.
    TValueEscape Escape = nullptr;
    // Applied after Escape to the same texts, for where the text is shown:
    // a terminal would obey the control characters of a value.
    TValueEscape ShowEscape = nullptr;
    // Drops the line break (LF or CR LF) right after a soft new line item,
    // so that a template written on several lines for reading gives one
    // line of output.
    bool SoftLineBreaks = false;
};

// Widths above this are taken as this, so '%FN,L,2000000000%' stays small.
inline constexpr std::int32_t MaxMacroWidth = 65536;
// Composites nest at most this deep; a deeper item yields RecursionErrorText.
inline constexpr int MaxMacroNesting = 16;
// Composite expansions one item of a template may set off, its own and the
// nested ones: a composite that names itself twice would otherwise take 2^16
// steps, four times 4^16. The catalogue's composites take one each.
inline constexpr long MaxCompositeExpansions = 4096;

inline constexpr std::string_view NoEndErrorText = "<<<ERROR!!! No end of item definition!>>>";
inline constexpr std::string_view RecursionErrorText = "<<<ERROR!!! Recursive macro definition!>>>";
inline constexpr std::string_view AssociationErrorText = " association error!!! ";
inline constexpr std::string_view NoExecText = "is NoExec Item!";

// The macro list, in registration order, with an index by upper-cased name.
class TMacroDefinitions {
public:
    // Starts every item and ends it.
    char Delimiter = '%';

    // Appends an entry and returns its index. Duplicate names are allowed:
    // a lookup finds the entry registered last.
    int AddMacro(std::string_view shortName, std::string_view longName, std::int32_t width,
                 char align, char caseMode, std::string_view description, std::string_view group,
                 TMacroKind kind, TValueProc valueProc, std::string_view definition);
    int AddMacro(TMacro macro);

    int Count() const { return static_cast<int>(Macros.size()); }
    // The entry at 0 .. Count() - 1; throws std::out_of_range otherwise.
    const TMacro& Macro(int index) const { return Macros.at(static_cast<std::size_t>(index)); }
    // The index of the last entry whose long or short name equals `name`,
    // ignoring ASCII case; -1 when none does.
    int FindMacro(std::string_view name) const;

    // Expands a template for the record of an analysed file (or none) and
    // a list context (0: no list).
    std::string Expand(std::string_view templ, const TAudioFileInfo* file, TMacroContext context,
                       const TMacroEnvironment& env, const TExpandOptions& options = {}) const;

private:
    friend class TExpansion;
    int FindUpper(const std::string& upperName) const;

    std::vector<TMacro> Macros;
    std::unordered_map<std::string, int> Index; // upper-cased name -> last index
};

// Expands one item given with its delimiters ("%FN,T%").
std::string ExpandItem(std::string_view item, const TMacroDefinitions& list,
                       const TAudioFileInfo* file, TMacroContext context,
                       const TMacroEnvironment& env);

// The catalogue of the program's macros, registered on first use and never
// changed afterwards.
const TMacroDefinitions& MacroDefinitions();
