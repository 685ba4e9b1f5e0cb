// The mirolta command: analyse MPEG audio files, print them, and change or
// remove their ID3v1 tags, in batch.

#include "Arguments.h"
#include "Batch.h"
#include "FileList.h"
#include "FormatSettings.h"
#include "InfoCommand.h"
#include "Listings.h"
#include "PosixFile.h"
#include "Progress.h"
#include "Reasons.h"
#include "TagCommands.h"
#include "TagEncoding.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int UsageError(const std::string& message) {
    std::fprintf(stderr, "mirolta: %s\n", message.c_str());
    return ExitUsage;
}

int Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? ExitOk : ExitFailure;
}

// Reads a whole regular file; 0 or the errno of what failed.
int ReadWholeFile(const std::string& path, std::string& text) {
    TPosixFile file;
    if (int fault = file.Open(path, O_RDONLY)) return fault;
    struct stat st {};
    if (int fault = file.Stat(st)) return fault;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return EINVAL;
    // Read to the end rather than st_size bytes: the file may change meanwhile.
    char buffer[65536];
    for (;;) {
        ssize_t n = read(file.Fd(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// The template of --template or --template-file, in the tag's code page.
bool TemplateBytes(const TOptions& options, const TTagEncoding& encoding, std::string& bytes,
                   std::string& error) {
    std::string text;
    std::string source = "--template";
    if (options.TemplateFile) {
        source = *options.TemplateFile;
        if (int fault = ReadWholeFile(source, text)) {
            error = source + ": " + ErrnoReason(fault);
            return false;
        }
    } else {
        text = *options.Template;
    }
    TTagEncodeResult encoded = encoding.Encode(text);
    if (!encoded.Ok) {
        error = source + ": " + encoded.Reason;
        return false;
    }
    bytes = encoded.Bytes;
    return true;
}

int RunFiles(const TOptions& options, const TFileWork& work, bool writes) {
    TWalkOptions walk{SplitMasks(options.Masks), options.Recursive};
    std::vector<TFileItem> items = ExpandPaths(options.Paths, walk);
    TBatchOptions batch;
    batch.Jobs = options.Jobs ? options.Jobs : DefaultJobs(items.size(), writes);
    batch.ExclusiveFiles = writes;
    batch.Progress = TProgress::Wanted(stderr, items.size());
    std::size_t failures = RunBatch(items, work, batch);
    if (std::ferror(stdout)) return ExitFailure;
    return failures ? ExitFailure : ExitOk;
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
            if (!TemplateBytes(options, *encoding, settings.TemplateBytes, error))
                return UsageError(error);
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
            std::fprintf(stderr, "mirolta: warning: %s\n", warning.c_str());
        const TTagValues& changes = *prepared.Changes;
        return RunFiles(
            options,
            [&](const TFileItem& item) { return SetFile(item, changes, options.Precision); }, true);
    }
    case TCommand::Remove:
        return RunFiles(
            options, [&](const TFileItem& item) { return RemoveFile(item, options.Precision); },
            true);
    }
    return ExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    // The user's locale gives the separators of numbers, dates and times.
    std::setlocale(LC_ALL, "");
    TParsed parsed = ParseArguments(argc, argv);
    if (!parsed.Options) return parsed.Exit;
    return Run(*parsed.Options, TFormatSettings::FromProcessLocale());
}
