#pragma once

#include "editor/batch/AsciiText.h"
#include "editor/batch/CodePageGuess.h"
#include "editor/batch/FitText.h"
#include "editor/id3v2/Id3v2FrameRender.h"
#include "editor/id3v2/Id3v2Read.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/stat.h>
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

    // editor/id3v2/Id3v2Read.h
    TId3v2Tag (*ReadId3v2TagAt)(const std::string& path);
    TId3v2Tag (*ReadId3v2TagOf)(const TPosixFile& file, const struct stat& st);
    TId3v2Tag (*ReadId3v2TagFromBytes)(const unsigned char* bytes, std::size_t size);
    TId3v2Tag (*ReadId3v2TextsOf)(const TPosixFile& file, const struct stat& st);
    TId3v2Tag (*ReadId3v2TextsBy)(const TId3v2Reader& read, std::uint64_t size);
    std::string (*Id3v2ExtendedGenreName)(int code);

    // editor/id3v2/Id3v2FrameRender.h
    std::string (*RenderId3v2Frame)(const TId3v2FrameRequest& request);

    // editor/batch/AsciiText.h
    TAsciiRules* (*NewAsciiRules)();
    void (*FreeAsciiRules)(TAsciiRules* rules);
    std::string (*RulesToAscii)(const TAsciiRules& rules, std::string_view utf8);

    // editor/batch/FitText.h
    TFitRules* (*NewFitRules)();
    void (*FreeFitRules)(TFitRules* rules);
    std::string (*FitToCodePage)(const TFitRules& rules, std::string_view utf8,
                                 const TTagEncoding& encoding);

    // editor/batch/CodePageGuess.h
    double (*Plausibility)(const std::vector<std::string>& texts);
    TCodePageGuess (*GuessCodePage)(const std::vector<std::string>& texts,
                                    const std::vector<std::string>& candidates);
};

// Counted up whenever the table or a type it passes changes, so that a
// module of another build is refused rather than called.
inline constexpr unsigned TagTextAbi = 4;

// The module's one exported symbol: the table, or null when `abi` is not
// the module's own.
#define KORVID_TAGTEXT_ENTRY "KorvidTagTextFunctions"
extern "C" const TTagTextFunctions* KorvidTagTextFunctions(unsigned abi);
