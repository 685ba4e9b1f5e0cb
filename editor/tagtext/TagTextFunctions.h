#pragma once

#include "editor/batch/AsciiText.h"
#include "editor/batch/Id3v2Fill.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What the tag and text module offers the programs: one member for each
// function of the programs' headers that needs TagLib or ICU. The module
// fills the table with its own definitions (TagTextEntry.cpp); the
// programs' definitions of the same functions call through it
// (TagTextCalls.cpp). The types are the programs' own: no TagLib or ICU
// type crosses.
//
// To offer one more function: declare it in its header as any function,
// build its file into the module (editor/CMakeLists.txt), add a member
// here, set it in TagTextEntry.cpp, define the call in TagTextCalls.cpp,
// and count TagTextAbi up.
struct TTagTextFunctions {
    // sizeof the table the module was built with.
    std::size_t Size;

    // editor/batch/Id3v2Fill.h
    TId3v2Fields (*ReadId3v2Fields)(const std::string& path);
    std::string (*Id3v2GenreText)(const std::vector<std::string>& values);
    std::string (*Id3v2TrackText)(const std::string& text);

    // editor/batch/AsciiText.h
    TAsciiRules* (*NewAsciiRules)();
    void (*FreeAsciiRules)(TAsciiRules* rules);
    std::string (*RulesToAscii)(const TAsciiRules& rules, std::string_view utf8);
};

// Counted up whenever the table or a type it passes changes, so that a
// module of another build is refused rather than called.
inline constexpr unsigned TagTextAbi = 1;

// The module's one exported symbol: the table, or null when `abi` is not
// the module's own.
#define KORVID_TAGTEXT_ENTRY "KorvidTagTextFunctions"
extern "C" const TTagTextFunctions* KorvidTagTextFunctions(unsigned abi);
