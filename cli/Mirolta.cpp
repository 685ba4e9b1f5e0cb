// The mirolta command: analyse MPEG audio files, print them, and change or
// remove their ID3v1 tags, in batch.

#include "analysis/ErrnoMessage.h"
#include "analysis/FormatSettings.h"
#include "analysis/MacroCatalogue.h"
#include "analysis/Outcome.h"
#include "analysis/TagEncoding.h"
#include "analysis/TagWriter.h"
#include "cli/Arguments.h"
#include "cli/CopyCommand.h"
#include "cli/InfoCommand.h"
#include "cli/Listings.h"
#include "cli/ParallelRun.h"
#include "cli/PathList.h"
#include "cli/Progress.h"
#include "cli/RenameCommand.h"
#include "cli/TagCommands.h"
#include "cli/TerminalText.h"
#include "cli/UndoCommand.h"
#include "editor/files/FileList.h"
#include "editor/files/TextFile.h"
#include "editor/journal/JournalStore.h"
#include "editor/rename/RenameTemplate.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace {

// The message may quote arguments or file names, so control characters are escaped before it
// reaches the terminal. Returning the status lets callers report and leave in one statement.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "mirolta: %s\n", EscapeControls(message).c_str());
    return ExitUsage;
}

// Output that could not be written is a failure of the whole command, said
// once, as the other tools say it.
int OutputFailure(int error) {
    std::fprintf(stderr, "mirolta: write error: %s\n", ErrnoMessage(error).c_str());
    return ExitFailure;
}

int Print(const std::string& text) {
    // A stdio call may fail without setting errno, so a stale value is cleared first and EIO
    // stands in when none is set. The flush brings out the failure of a buffered write while the
    // exit status can still change.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return OutputFailure(errno ? errno : EIO);
    return ExitOk;
}

// The template of --template or --template-file.
bool ReadTemplate(const TOptions& options, std::string& text, std::string& error) {
    // The template file wins when both options are set. Without one, Template is dereferenced
    // unchecked, so callers must make sure that one of the two is present, as Run does.
    if (!options.TemplateFile) {
        text = *options.Template;
        return true;
    }
    const std::string& source = *options.TemplateFile;
    if (int fault = ReadWholeFile(source, text)) {
        error = source + ": " + OpenFailure(fault).Text();
        return false;
    }
    return true;
}

int RunFiles(const TOptions& options, const TFileWork& work, bool workOnListingErrors = false) {
    TWalkOptions walk{SplitMasks(options.Masks), options.Recursive};
    std::vector<TFileItem> items = ExpandPaths(options.Paths, walk);
    TRunOptions batch;
    batch.WorkOnListingErrors = workOnListingErrors;
    batch.Jobs = options.Jobs ? options.Jobs : DefaultJobs(items.size(), false);
    batch.Progress = TProgress::Wanted(stderr, items.size());
    const TRunResult result = RunInOrder(items, work, batch);
    if (result.OutputError) return OutputFailure(result.OutputError);
    return result.Failures ? ExitFailure : ExitOk;
}

int Run(const TOptions& options, const TFormatSettings& format, TJournalStore& journal) {
    std::optional<TTagEncoding> encoding;
    try {
        encoding.emplace(options.Encoding);
    } catch (const std::invalid_argument& e) {
        return UsageError(std::string("--encoding: ") + e.what());
    }

    switch (options.Command) {
    case TCommand::Macros:
        return Print(MacroListing());
    case TCommand::Genres:
        return Print(GenreListing());
    case TCommand::Info: {
        TSharedFileFacts facts;
        TInfoSettings settings;
        settings.Precision = options.Precision;
        settings.Facts = &facts;
        settings.Output = TDataOutput::Of(stdout);
        if (options.Json) settings.Style = TInfoStyle::Json;
        if (options.Template || options.TemplateFile) {
            settings.Style = TInfoStyle::Template;
            std::string error;
            if (!ReadTemplate(options, settings.Template, error)) return UsageError(error);
            settings.ReadId3v2 = TemplateNeedsId3v2(settings.Template, MacroDefinitions());
        }
        const TTagEncoding& enc = *encoding;
        return RunFiles(
            options, [&](const TFileItem& item) { return InfoFile(item, settings, format, enc); },
            true);
    }
    case TCommand::Set: {
        if (options.ToId3v2) {
            if (std::string error = CopyOptionsError(options); !error.empty())
                return UsageError(error);
            if (std::string error = CopyModuleError(); !error.empty()) return UsageError(error);
            return RunCopyToId3v2(options, *encoding, journal);
        }
        std::string error;
        std::vector<std::string> warnings;
        const std::optional<TBatchRecipe> recipe = SetRecipe(options, *encoding, error, warnings);
        if (!recipe) return UsageError(error);
        if (recipe->Empty()) {
            std::string names;
            for (const TTagOption& option : TagOptions)
                names += std::string(option.Name) + ", ";
            return UsageError("set: nothing to set; give at least one of " + names +
                              "--from-name, --from-v2, --fit, --ascii or --case, or --to-v2");
        }
        for (const std::string& warning : warnings)
            std::fprintf(stderr, "mirolta: warning: %s\n", EscapeControls(warning).c_str());
        return RunTagBatch(options, *recipe, *encoding, journal);
    }
    case TCommand::Remove:
        return RunTagBatch(options, {}, *encoding, journal);
    case TCommand::Rename:
        if (std::string error = RenameTemplateError(options.RenameTemplate); !error.empty())
            return UsageError("rename: " + error);
        return RunRename(options, format, *encoding, journal);
    case TCommand::Undo:
        return RunUndo(options, *encoding, journal);
    case TCommand::List:
        return RunList(options, format, *encoding);
    }
    return ExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    // Output to a file or a pipe leaves in writes of 64 KiB rather than of
    // 4 KiB: a JSON line a file made a write for every few files.
    static char output[1 << 16];
    if (!isatty(STDOUT_FILENO)) std::setvbuf(stdout, output, _IOFBF, sizeof output);
    TParsed parsed = ParseArguments(argc, argv);
    if (!parsed.Options) return parsed.Exit;
    // The user's locale gives the separators of numbers, dates and times,
    // and the language of the system's reasons; the command line needs none
    // of it (help and version are ASCII), and loading it was a tenth of the
    // start of `mirolta --version`.
    std::setlocale(LC_ALL, "");
    // The list is read once, whole, before any file is looked at.
    if (TOptions& options = *parsed.Options; options.FilesFrom) {
        std::string list;
        if (int fault = ReadPathList(*options.FilesFrom, list))
            return UsageError("--files-from " + *options.FilesFrom + ": " +
                              OpenFailure(fault).Text());
        for (std::string& path : SplitPathList(list, options.NulSeparated))
            options.Paths.push_back(std::move(path));
    }
    // The journal korvid keeps too: `mirolta undo` undoes either's last batch.
    TJournalStore journal(JournalFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
    return Run(*parsed.Options, TFormatSettings::FromProcessLocale(), journal);
}
