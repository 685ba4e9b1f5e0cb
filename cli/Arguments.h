#pragma once

#include "analysis/TagFields.h"
#include "cli/ListCommand.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

enum class TCommand { Info, Set, Remove, Rename, Undo, Macros, Genres, List };

// The tag fields that `set` changes; an absent field keeps what the file holds.
struct TTagChanges {
    std::optional<std::string> Title, Artist, Album, Year, Comment, Genre, Track;
    // True when no field is given (see TagOptions).
    bool Empty() const;
};

// The options of `set`, one a tag field, in the order help and messages
// list them.
struct TTagOption {
    const char* Name; // "--title"
    std::optional<std::string> TTagChanges::*Field;
    TTagField Tag; // the tag field it sets
    const char* Help;
    const char* Type; // the value's placeholder in the help
};
extern const std::array<TTagOption, 7> TagOptions;

struct TOptions {
    TCommand Command = TCommand::Info;
    std::vector<std::string> Paths;
    // info, set, remove, rename, list: more paths from a list (PathList.h),
    // after those of the command line; "-" for standard input.
    std::optional<std::string> FilesFrom;
    bool NulSeparated = false;
    std::string Encoding = "ISO-8859-1";
    std::string Masks = "*.mp?";
    bool Recursive = false;
    unsigned Jobs = 0; // 0: as many as the machine and the batch suggest
    // info, set, remove, rename, undo
    bool Json = false;
    std::optional<std::string> Template;
    std::optional<std::string> TemplateFile;
    int Precision = 2048;
    // set, remove, rename: show what would change and change nothing
    bool DryRun = false;
    // set: fields from file names (an empty pattern: the name-guessing
    // rules) or from ID3v2 tags, texts to ASCII, a case rule
    TTagChanges Changes;
    std::optional<std::string> FromName;
    bool FromId3v2 = false;
    bool Ascii = false;
    bool Fit = false; // only what the code page cannot hold in Latin
    // set: copy each file's ID3v1 tag into its ID3v2 tag instead
    bool ToId3v2 = false;
    std::optional<std::string> Case;
    // rename
    std::string RenameTemplate;
    // undo: list the history instead; undo the newest N operations of the
    // list (none: the newest one not undone yet)
    bool UndoList = false;
    std::optional<unsigned> UndoSteps;
    // list
    TListOptions List;
};

// Exit statuses of the program.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailure = 1; // some file failed
inline constexpr int ExitUsage = 2;   // the command line was wrong

// Reads the command line. Returns the options, or an exit status when the
// program is done already: 0 after --help or --version (printed to
// standard output), 2 after a usage error (printed to standard error).
struct TParsed {
    std::optional<TOptions> Options;
    int Exit = ExitOk;
};
TParsed ParseArguments(int argc, const char* const* argv);
