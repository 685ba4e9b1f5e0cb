/*
 * Turns argv into one TOptions, or into an exit status when nothing is left to run. The Add
 * helpers register options on a CLI11 command; registering stores nothing, because the bindings
 * and callbacks point into a single TOptions that app.parse fills. An unknown command is refused
 * before the parse and missing paths right after it. Last, the command that was parsed is mapped
 * to a TCommand.
 */
#include "cli/Arguments.h"

#include "cli/TerminalText.h"
#include "editor/batch/BatchCase.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>

#ifndef MIROLTA_VERSION
// Has to be a string literal, since ParseArguments joins it to "mirolta " by literal
// concatenation; a build that defines none answers `mirolta 0`.
#define MIROLTA_VERSION "0"
#endif

namespace {

// Several commands bind the same options.Encoding, which works because a run parses one command.
// The default shown in the help is read from the member, so it is written in TOptions alone.
void AddEncoding(CLI::App* command, TOptions& options) {
    command
        ->add_option("--encoding", options.Encoding,
                     "Code page of the tag texts, any name iconv knows (windows-1251, ...)")
        ->capture_default_str()
        ->type_name("NAME");
}

void AddFileSelection(CLI::App* command, TOptions& options) {
    // Paths come from the command line, a list, or both (checked once the
    // command is known).
    command->add_option("PATH", options.Paths, "Files, and folders to walk");
    // A callback sets the std::optional, so that absent stays different from given. It runs during
    // app.parse, after this function has returned, and so may refer to options but to no local of
    // this function.
    auto* filesFrom = command
                          ->add_option_function<std::string>(
                              "--files-from", [&](const std::string& v) { options.FilesFrom = v; },
                              "More PATHs from FILE, one a line ('-': standard input)")
                          ->type_name("FILE");
    command
        ->add_flag("-0,--null", options.NulSeparated,
                   "The --files-from list is separated by NUL bytes, as find -print0 writes it")
        ->needs(filesFrom);
    command
        ->add_option("--mask", options.Masks,
                     "File names a folder gives, patterns separated by ';', case ignored")
        ->capture_default_str()
        ->type_name("MASKS");
    command->add_flag("-r,--recursive", options.Recursive, "Walk subfolders too");
    command
        ->add_option("--precision", options.Precision,
                     "Bytes searched for the first frame (0: the whole file)")
        ->capture_default_str()
        ->type_name("N");
    // The range starts at 1 because a Jobs of 0 means not chosen: `-j 0` is a usage error, and
    // leaving the option out keeps the 0.
    command
        ->add_option("-j,--jobs", options.Jobs,
                     "Files worked on at once (default: by the number of files and cores)")
        ->check(CLI::Range(1u, 1024u))
        ->type_name("N");
}

// The table row picks the optional to fill through its pointer to member: the --year row yields
// changes.Year. The callback keeps a reference to that optional, so changes must stay in place
// until the parse is over.
void AddTagField(CLI::App* command, const TTagOption& option, TTagChanges& changes) {
    std::optional<std::string>& field = changes.*option.Field;
    command
        ->add_option_function<std::string>(
            option.Name, [&field](const std::string& value) { field = value; }, option.Help)
        ->type_name(option.Type);
}

void AddJson(CLI::App* command, TOptions& options, const char* what) {
    command->add_flag("--json", options.Json, what);
}

void AddDryRun(CLI::App* command, TOptions& options) {
    command->add_flag("-n,--dry-run", options.DryRun,
                      "Print what would change, old -> new, and change nothing");
}

std::string CaseNames() {
    std::string names;
    // The bar goes before each name but the first: rules named a and b would give `a|b`.
    for (const TCaseRule& rule : CaseRules())
        names += (names.empty() ? "" : "|") + std::string(rule.Name);
    return names;
}

void AddFills(CLI::App* command, TOptions& options) {
    command
        ->add_option_function<std::string>(
            "--from-name", [&](const std::string& v) { options.FromName = v; },
            "Fields from each file's path by a pattern such as '%TR% - %A% - %T%' or "
            "'%A%/%ALB%/%TR% %T%'; an empty PATTERN guesses artist and title as korvid does")
        ->type_name("PATTERN");
    command->add_flag("--from-v2", options.FromId3v2,
                      "Fields from each file's ID3v2 tag (versions 2.2 to 2.4)");
    command->add_flag("--to-v2", options.ToId3v2,
                      "Copy each file's ID3v1 tag into its ID3v2 tag (a new ID3v2.3 tag where "
                      "there is none); takes no other change");
    auto* ascii =
        command->add_flag("--ascii", options.Ascii,
                          "Title, artist, album and comment in ASCII letters ('Жанна' -> 'Zanna')");
    command
        ->add_flag("--fit", options.Fit,
                   "Title, artist, album and comment: only the characters the code page cannot "
                   "hold in Latin letters ('Жанна Motörhead' -> 'Zhanna Motörhead' in Latin-1)")
        ->excludes(ascii);
    command
        ->add_option_function<std::string>(
            "--case",
            [&](const std::string& v) {
                // Thrown inside the callback, the ValidationError leaves app.parse like CLI11's
                // own errors, and ParseArguments turns it into status 2. An unknown `foo` is
                // reported as `--case: 'foo': use ` followed by the names.
                if (!FindCaseRule(v))
                    throw CLI::ValidationError("--case", "'" + v + "': use " + CaseNames());
                options.Case = v;
            },
            "Letter case of title, artist, album and comment: " + CaseNames())
        ->type_name("RULE");
}

} // namespace

// clang-format off
const std::array<TTagOption, 7> TagOptions = {{
    {"--title",   &TTagChanges::Title,   TTagField::Title,   "Title", "TEXT"},
    {"--artist",  &TTagChanges::Artist,  TTagField::Artist,  "Artist", "TEXT"},
    {"--album",   &TTagChanges::Album,   TTagField::Album,   "Album", "TEXT"},
    {"--year",    &TTagChanges::Year,    TTagField::Year,    "Year", "TEXT"},
    {"--comment", &TTagChanges::Comment, TTagField::Comment, "Comment", "TEXT"},
    {"--genre",   &TTagChanges::Genre,   TTagField::Genre,   "Genre name or code 0 to 255", "NAME|CODE"},
    {"--track",   &TTagChanges::Track,   TTagField::Track,   "Track number 0 to 255, not 32 (0: none)", "N"},
}};
// clang-format on

bool TTagChanges::Empty() const {
    // Given means that the optional holds a value, even an empty string. Fields are reached
    // through TagOptions, so a field of TTagChanges without a row there would go unnoticed.
    for (const TTagOption& option : TagOptions)
        if (this->*option.Field) return false;
    return true;
}

TParsed ParseArguments(int argc, const char* const* argv) {
    constexpr const char* Version = "mirolta " MIROLTA_VERSION;
    // `mirolta --version` alone, as scripts and package checks ask it: the
    // same answer as the command line's own flag, without building every
    // command's options first (a fifth of the program's start).
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts(Version);
        return {std::nullopt, ExitOk};
    }
    // Declared before app and so destroyed after it: the parser's bindings and callbacks refer to
    // this object. It must not be moved before app.parse has finished.
    TOptions options;
    CLI::App app{"Analyse MPEG audio files and edit their ID3v1 tags.", "mirolta"};
    app.set_version_flag("--version", Version);
    app.require_subcommand(1);
    app.footer("Exit status: 0 when every file succeeded, 1 when any file failed, 2 for a "
               "usage error.");

    CLI::App* info = app.add_subcommand("info", "Analyse files and print what they hold");
    AddFileSelection(info, options);
    auto* json = info->add_flag("--json", options.Json, "One JSON object a line and file");
    auto* templ = info->add_option_function<std::string>(
        "--template", [&](const std::string& v) { options.Template = v; },
        "Print this macro template for each file");
    templ->type_name("TEXT");
    auto* templFile = info->add_option_function<std::string>(
        "--template-file", [&](const std::string& v) { options.TemplateFile = v; },
        "Print the macro template in FILE for each file");
    templFile->type_name("FILE");
    // An exclusion counts from both sides, so these two statements cover all three pairs: at most
    // one of --json, --template and --template-file can be given.
    templ->excludes(templFile)->excludes(json);
    templFile->excludes(json);
    AddEncoding(info, options);

    CLI::App* set = app.add_subcommand(
        "set", "Change the given tag fields of files, fill them from names or ID3v2 tags, or "
               "copy them into ID3v2 tags");
    // A new row in TagOptions becomes an option of `set` here and is seen by Empty() too; the
    // array's size in its type has to grow with it.
    for (const TTagOption& option : TagOptions)
        AddTagField(set, option, options.Changes);
    AddFills(set, options);
    AddDryRun(set, options);
    AddJson(set, options, "One JSON object a line and file: what changed, or why not");
    AddFileSelection(set, options);
    AddEncoding(set, options);

    CLI::App* remove = app.add_subcommand("remove", "Remove the ID3v1 tag of files");
    AddDryRun(remove, options);
    AddJson(remove, options, "One JSON object a line and file: what changed, or why not");
    AddFileSelection(remove, options);
    AddEncoding(remove, options);

    CLI::App* rename =
        app.add_subcommand("rename", "Rename files from their tags by a macro template");
    // Registered before PATH, because CLI11 hands out positional words in the order of
    // registration: in `rename '%A% - %T%' a.mp3 b.mp3` the first word is the template and the
    // other two are paths.
    rename
        ->add_option("TEMPLATE", options.RenameTemplate,
                     "The new name without its extension, such as '%TR,R,2,0% - %A,T% - %T,T%'")
        ->required();
    AddDryRun(rename, options);
    AddJson(rename, options, "One JSON object a line and file: its new name, or why not");
    AddFileSelection(rename, options);
    AddEncoding(rename, options);

    // Undo finds its files in the journal: it takes none of the file
    // options.
    CLI::App* undo = app.add_subcommand(
        "undo", "Undo the last operation of set, remove or rename (or of korvid) not undone yet, "
                "file by file");
    AddJson(undo, options,
            "One JSON object a line and file: restored, or why not (with --list: a line an "
            "operation)");
    auto* undoList = undo->add_flag(
        "--list", options.UndoList,
        "List the operations that can be undone, newest first, numbered for --steps");
    // UndoSteps stays empty without --steps, which differs from 1: empty stands for the newest
    // operation not undone yet, 1 for the newest of the list. The check refuses 0.
    auto* undoSteps = undo->add_option_function<unsigned>(
        "--steps", [&](unsigned steps) { options.UndoSteps = steps; },
        "Undo the newest N operations of the list, newest first (those undone already need "
        "nothing)");
    undoSteps->type_name("N")->check(CLI::PositiveNumber);
    undoList->excludes(undoSteps);
    AddEncoding(undo, options);

    CLI::App* list = app.add_subcommand(
        "list", "Write one document about many files: a playlist, a table, a CSV, a catalogue");
    AddListOptions(list, options.List);
    AddFileSelection(list, options);
    AddEncoding(list, options);

    // The listings print no tag text: they take no code page.
    CLI::App* macros = app.add_subcommand("macros", "List the template macros");
    CLI::App* genres = app.add_subcommand("genres", "List the genre codes and names");

    // The first word that is no option names the command; CLI11 would take
    // an unknown one for a stray argument and ask for a command.
    const CLI::App* const commands[] = {info, set, remove, rename, undo, list, macros, genres};
    // Ends at the first word without a leading dash: `mirolta inof a.mp3` stops at `inof` with
    // status 2. A command left out of `commands` would be refused here although app knows it. With
    // options alone, or no words at all, app.parse decides.
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') continue;
        bool known = false;
        for (const CLI::App* command : commands)
            known = known || command->check_name(argv[i]);
        if (known) break;
        std::fprintf(stderr, "mirolta: no command '%s'; see mirolta --help\n",
                     EscapeControls(argv[i]).c_str());
        return {std::nullopt, ExitUsage};
    }

    try {
        app.parse(argc, argv);
        // Inside the try, so that missing paths are reported like CLI11's own errors: `PATH (or
        // --files-from FILE) is required`. PATH cannot be marked as required itself, because a
        // list may take its place. The list is not opened here, so an empty one passes.
        for (const CLI::App* command : {info, set, remove, rename, list})
            if (command->parsed() && options.Paths.empty() && !options.FilesFrom)
                throw CLI::RequiredError("PATH (or --files-from FILE)");
    } catch (const CLI::CallForHelp& e) {
        // Requests for help or the version are ParseErrors too, so they must be caught ahead of
        // that type. For them app.exit prints to standard output and returns 0.
        return {std::nullopt, app.exit(e)};
    } catch (const CLI::CallForAllHelp& e) {
        return {std::nullopt, app.exit(e)};
    } catch (const CLI::CallForVersion& e) {
        return {std::nullopt, app.exit(e)};
    } catch (const CLI::ParseError& e) {
        // This does not go through app.exit, which would return CLI11's own code for the kind of
        // error instead of the promised 2.
        std::fprintf(stderr, "mirolta: %s\nRun 'mirolta --help' for more information.\n",
                     EscapeControls(e.what()).c_str());
        return {std::nullopt, ExitUsage};
    }

    // require_subcommand(1) lets exactly one command through, so the last else can only be genres.
    // A new command needs its own branch before it, or it would run as Genres.
    if (info->parsed())
        options.Command = TCommand::Info;
    else if (set->parsed())
        options.Command = TCommand::Set;
    else if (remove->parsed())
        options.Command = TCommand::Remove;
    else if (rename->parsed())
        options.Command = TCommand::Rename;
    else if (undo->parsed())
        options.Command = TCommand::Undo;
    else if (list->parsed())
        options.Command = TCommand::List;
    else if (macros->parsed())
        options.Command = TCommand::Macros;
    else
        options.Command = TCommand::Genres;
    return {std::move(options), ExitOk};
}
