#pragma once

#include "analysis/AudioFileInfo.h"
#include "analysis/FileAnalysis.h"
#include "analysis/FormatSettings.h"
#include "analysis/TagEncoding.h"
#include "analysis/TagFields.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// New file names from the template macro engine: '%TR,R,2,0% - %A,T% -
// %T,T%' names a file '07 - Artist - Title.mp3'.
//
// Tag texts are in the tag's code page and file names in UTF-8, so each
// item is expanded on its own and its value brought to UTF-8; the template's
// own text stays as it is. A value taken from the file's name (%FN%, %EA%
// and the like) is the name's own bytes; the ID3v2 tag's texts (%T2% and
// the like, read by the caller into the record) are UTF-8 whole.
//
// The name then becomes one a file system takes: "/", the zero byte and the
// other control characters (a tab, a line break from %NL%) become "_"; the
// old name's extension is added ('.mp3'); and when the whole is longer than
// 255 bytes the part before the extension is cut there, at the start of a
// UTF-8 character.

inline constexpr std::size_t MaxNameBytes = 255;
inline constexpr char NameReplacement = '_';

// Why a template cannot name files (an unclosed '%', an item that names no
// macro with a value for a file, a list macro); empty when it can.
std::string RenameTemplateError(std::string_view templ);

struct TNewName {
    std::string Name;      // with the extension
    bool Cut = false;      // cut to 255 bytes
    bool Replaced = false; // characters were replaced by "_"
    std::string Error;     // no name: a bad template, an empty name
    // The ID3v1 fields the name was made from that hold only the first bytes
    // of what the file's ID3v2 tag holds whole (known when the record
    // carries the ID3v2 texts); the ID3v2 macros ('%T2%') give them whole.
    std::vector<TTagField> CutFields;
};

// The new name of an analysed file, from its record; dates in `format`.
TNewName NewNameFromTemplate(std::string_view templ, const TAudioFileInfo& file,
                             const TTagEncoding& encoding, const TFormatSettings& format = {});

// The new name of the file at path, analysed first as `analysis` says (the
// first-frame bound, the facts a run naming many files shares, whether the
// caller has just seen a regular file there); dates in `format`. Error says
// why when the file cannot be analysed. The file's ID3v2 texts are read for
// a template that asks for them, and with `cutFields` for any template, so
// that CutFields can tell a name made from cut texts.
TNewName NewNameForFile(const std::string& path, std::string_view templ,
                        const TAnalysisOptions& analysis, const TFormatSettings& format,
                        const TTagEncoding& encoding, bool cutFields = false);

// A name from a stem and an extension, made safe and cut as above.
TNewName SafeFileName(std::string_view stem, std::string_view extension);
