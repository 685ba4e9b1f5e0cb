// The mirolta command: analyse MPEG audio files, print them, and change or
// remove their ID3v1 tags, in batch.

#include "Arguments.h"
#include "Batch.h"
#include "ErrnoMessage.h"
#include "FileList.h"
#include "FormatSettings.h"
#include "InfoCommand.h"
#include "Listings.h"
#include "Outcome.h"
#include "Progress.h"
#include "TagCommands.h"
#include "TagEncoding.h"
#include "TagWriter.h"
#include "TerminalText.h"
#include "TextFile.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <stdexcept>

namespace {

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
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return OutputFailure(errno ? errno : EIO);
    return ExitOk;
}

// The template of --template or --template-file.
bool ReadTemplate(const TOptions& options, std::string& text, std::string& error) {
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

int RunFiles(const TOptions& options, const TFileWork& work, bool writes) {
    TWalkOptions walk{SplitMasks(options.Masks), options.Recursive};
    std::vector<TFileItem> items = ExpandPaths(options.Paths, walk);
    TBatchOptions batch;
    batch.Jobs = options.Jobs ? options.Jobs : DefaultJobs(items.size(), writes);
    batch.ExclusiveFiles = writes;
    batch.Progress = TProgress::Wanted(stderr, items.size());
    const TBatchResult result = RunBatch(items, work, batch);
    if (result.OutputError) return OutputFailure(result.OutputError);
    return result.Failures ? ExitFailure : ExitOk;
}

int Run(const TOptions& options, const TFormatSettings& format) {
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
        TInfoSettings settings;
        settings.Precision = options.Precision;
        if (options.Json) settings.Style = TInfoStyle::Json;
        if (options.Template || options.TemplateFile) {
            settings.Style = TInfoStyle::Template;
            std::string error;
            if (!ReadTemplate(options, settings.Template, error)) return UsageError(error);
        }
        const TTagEncoding& enc = *encoding;
        return RunFiles(
            options, [&](const TFileItem& item) { return InfoFile(item, settings, format, enc); },
            false);
    }
    case TCommand::Set: {
        if (options.Changes.Empty()) {
            std::string names;
            for (const TTagOption& option : TagOptions)
                names += (names.empty() ? "" : ", ") + std::string(option.Name);
            return UsageError("set: nothing to set; give at least one of " + names);
        }
        TPrepareResult prepared = PrepareChanges(options.Changes, *encoding);
        if (!prepared.Changes) return UsageError(prepared.Error);
        for (const std::string& warning : prepared.Warnings)
            std::fprintf(stderr, "mirolta: warning: %s\n", EscapeControls(warning).c_str());
        const TTagValues& changes = *prepared.Changes;
        return RunFiles(
            options,
            [&](const TFileItem& item) { return SetFile(item, changes, options.Precision); }, true);
    }
    case TCommand::List:
        return RunList(options, format, *encoding);
    case TCommand::Remove:
        return RunFiles(
            options, [&](const TFileItem& item) { return RemoveFile(item, options.Precision); },
            true);
    }
    return ExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    // The user's locale gives the separators of numbers, dates and times.
    std::setlocale(LC_ALL, "");
    TParsed parsed = ParseArguments(argc, argv);
    if (!parsed.Options) return parsed.Exit;
    return Run(*parsed.Options, TFormatSettings::FromProcessLocale());
}
