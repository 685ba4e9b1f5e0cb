/*
 * Builds and runs the `list` command. Parsing fills a TListOptions through the callbacks
 * registered here; later a base template, from a preset or a file, has its parts replaced by
 * whatever those options hold. The export job then turns the listed files into one text held in
 * memory, and only when that is complete is the output opened and written. Messages go to standard
 * error, so they do not mix with a document on standard output.
 */
#include "cli/ListCommand.h"

#include "analysis/ErrnoMessage.h"
#include "analysis/Outcome.h"
#include "cli/Arguments.h"
#include "cli/ParallelRun.h"
#include "cli/Progress.h"
#include "cli/TerminalText.h"
#include "editor/export/ExportJob.h"
#include "editor/export/ExportPresets.h"
#include "editor/export/ExportTemplateFile.h"
#include "editor/tagpair/WholeTexts.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

// Must be a key FindExportPreset knows: otherwise a run without --template would look for a
// template file of this name.
constexpr std::string_view DefaultPreset = "text";

// One line a preset for the help. Descriptions line up because each key is padded to eight
// columns, so "text" gets four spaces. A key may have at most eight characters: the padding is an
// unsigned difference, which would wrap round for a longer one.
std::string PresetChoices() {
    std::string text;
    for (const TExportPreset& preset : ExportPresets)
        text += "  " + std::string(preset.Key) + std::string(8 - preset.Key.size(), ' ') +
                std::string(preset.Description) + "\n";
    return text;
}

std::string FormatHelp() {
    return "Presets (--template NAME; without --template: " + std::string(DefaultPreset) + "):\n" +
           PresetChoices() +
           "A template file named like a preset is given as ./NAME.\n"
           "\n"
           "A template file is UTF-8 text. Lines before the first section set options as\n"
           "'key = value': name (the TN macro), group-by, sort, and escape, one of\n" +
           ExportEscapeChoices() +
           ". Blank lines and lines starting with '#' are comments there.\n"
           "A line [header], [group-header], [item], [group-footer] or [footer] starts\n"
           "that section: its lines up to the next section are written as they stand,\n"
           "each with its line break, except a line break right after %#% (a line of\n"
           "its own such as [item] is written %91%item]). A section given as an option\n"
           "is one such line. All texts are macro templates (see 'mirolta macros').\n"
           "\n"
           "Files with equal group-by texts form a group; groups follow in byte order of\n"
           "that text, and files within a group in byte order of their sort texts (equal\n"
           "texts keep the order the files were found in). A group's header and footer\n"
           "show its first file's macros. The document's header and footer have no file:\n"
           "file macros stay as written there, and the list macros of a group or a file\n"
           "(GN, GD, N, FPR, ...) are empty. FPR is the file's folder relative\n"
           "to the output's folder (to the working folder without -o), OD and OP name\n"
           "the output (empty without -o). The escaping applies to macro values only.\n"
           "Tag texts are decoded from the --encoding code page; file names and the\n"
           "template's own text are written as they are, except that on a terminal\n"
           "control characters in macro values are shown escaped (\\x1b).";
}

// The template the options name, before their own sections replace its.
bool BaseTemplate(const TListOptions& options, TExportTemplate& templ, std::string& error) {
    const std::string name = options.Template.value_or(std::string(DefaultPreset));
    // Presets are looked up first, so a file with a preset's name is reached only by a path that
    // differs from the key, such as ./text.
    if (const TExportPreset* preset = FindExportPreset(name)) {
        templ = PresetTemplate(*preset);
        return true;
    }
    TExportTemplateFileRead read = ReadExportTemplateFile(name);
    if (!read.Template) {
        error = read.Error;
        // The presets are offered only where the name could have been meant as one: a missing
        // "tabel" gets the list, a missing "./tabel" or an unreadable file just its own reason.
        if (read.Fault == ENOENT && name.find('/') == std::string::npos)
            error += " (and not a preset: " + ExportPresetChoices() + ")";
        return false;
    }
    templ = std::move(*read.Template);
    return true;
}

// What counts is whether an option was given, not whether it has text: an empty --group-by still
// replaces the template's key and so puts the files in one group. Options not given leave the
// template as it was.
void Override(const TListOptions& options, TExportTemplate& templ) {
    // Sections and ExportSections share their index, and Text is a pointer to the member of the
    // template that the section fills. Their order and length must stay in step.
    for (std::size_t i = 0; i < ExportSections.size(); ++i)
        if (options.Sections[i])
            templ.*ExportSections[i].Text = SectionFromLine(*options.Sections[i]);
    if (options.GroupBy) templ.GroupBy = *options.GroupBy;
    if (options.Sort) templ.Sort = *options.Sort;
    if (options.Escape) templ.Escape = *options.Escape;
}

// 0 or the errno of what failed.
int WriteDocument(const std::optional<std::string>& output, const std::string& text) {
    std::FILE* file = stdout;
    // Opening empties a file that exists, so this may run only after the job has read its inputs
    // and found that the output is none of them.
    if (output) {
        // A list is a document for the user to pass on: a new one gets what
        // the umask leaves of 0666, as any program's output file.
        const int fd =
            ::open(output->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0) return errno;
        file = ::fdopen(fd, "wb");
        if (!file) {
            // Kept before close, which may set errno itself.
            const int error = errno;
            ::close(fd);
            return error;
        }
    }
    // Cleared so that a short write that sets no errno is reported as EIO and not as some earlier
    // call's error.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    int fault = written ? 0 : (errno ? errno : EIO);
    // Flushed even after a failed write; the first fault is the one kept. For standard output this
    // brings out errors of buffered text while the exit status can still tell of them.
    if (std::fflush(file) != 0 && !fault) fault = errno ? errno : EIO;
    // The order of the conditions matters: fclose comes before the look at fault, so the file is
    // closed after an earlier failure too. Standard output stays open.
    if (output && std::fclose(file) != 0 && !fault) fault = errno ? errno : EIO;
    return fault;
}

// Names and reasons are anyone's bytes: their control characters are shown,
// as on every error line.
void Complain(const std::string& text) {
    std::fprintf(stderr, "mirolta: %s\n", EscapeControls(text).c_str());
}

} // namespace

// The callbacks keep a reference to `options` and run during parsing, so it must outlive that.
void AddListOptions(CLI::App* command, TListOptions& options) {
    command
        ->add_option_function<std::string>(
            "--template", [&](const std::string& v) { options.Template = v; },
            "A preset (" + ExportPresetChoices() + ") or a template file")
        ->type_name("FILE|PRESET");
    // The index is captured by value, as the loop is long over when a callback runs.
    for (std::size_t i = 0; i < ExportSections.size(); ++i) {
        const TExportSection& section = ExportSections[i];
        command
            ->add_option_function<std::string>(
                "--" + std::string(section.Name),
                [&options, i](const std::string& v) { options.Sections[i] = v; },
                std::string(section.Description) + ": one line of template")
            ->type_name("T");
    }
    command
        ->add_option_function<std::string>(
            "--group-by", [&](const std::string& v) { options.GroupBy = v; },
            "Template of the group key; empty: one group")
        ->type_name("T");
    command
        ->add_option_function<std::string>(
            "--sort", [&](const std::string& v) { options.Sort = v; },
            "Template of the sort order within a group")
        ->type_name("T");
    command
        ->add_option_function<std::string>(
            "--escape",
            [&](const std::string& v) {
                options.Escape = ExportEscapeByName(v);
                // An unknown name ends the parsing with an error that lists the choices, so
                // RunList meets only a valid escaping or none.
                if (!options.Escape)
                    throw CLI::ValidationError("--escape",
                                               "'" + v + "': use " + ExportEscapeChoices());
            },
            "How macro values are escaped: " + ExportEscapeChoices())
        ->type_name("WAY");
    command
        ->add_option_function<std::string>(
            "-o,--output", [&](const std::string& v) { options.Output = v; },
            "Write the document to FILE instead of standard output")
        ->type_name("FILE");
    command->footer(FormatHelp());
}

int RunList(const TOptions& options, const TFormatSettings& format, const TTagEncoding& encoding) {
    const TListOptions& list = options.List;
    TExportSettings settings;
    std::string error;
    if (!BaseTemplate(list, settings.Template, error)) {
        Complain(error);
        return ExitUsage;
    }
    Override(list, settings.Template);
    settings.OutputFile = list.Output.value_or(std::string());
    settings.Env.Formats = format;
    // A document on the terminal shows the control characters of its values.
    if (!list.Output) settings.ShowEscape = TDataOutput::Of(stdout).ValueEscape();

    TExportJob job;
    job.Paths = options.Paths;
    job.Walk = {SplitMasks(options.Masks), options.Recursive};
    job.Settings = std::move(settings);
    job.Precision = options.Precision;
    // Called with the number of files; a --jobs of 0 or none given leaves the choice to
    // DefaultJobs.
    job.Jobs = [&](std::size_t count) {
        return options.Jobs ? options.Jobs : DefaultJobs(count, false);
    };
    job.WithId3v2 = AnalyseWithId3v2Texts;
    // The progress line is wanted or not by the number of files, known
    // once the walk is done: it starts with the first report.
    std::optional<TProgress> progress;
    const TExportJobResult result = RunExportJob(
        job, encoding, [&](std::size_t done, std::size_t total, const std::string& path) {
            if (!progress) progress.emplace(stderr, total, TProgress::Wanted(stderr, total));
            progress->Update(done, path);
        });
    // Ended before any message is printed; without a single report there is no progress line to
    // end.
    if (progress) progress->Finish();
    // Checked before WriteDocument, which would empty that input file.
    if (result.End == TExportJobEnd::OutputIsInput) {
        Complain(*list.Output + ": is one of the files to list; not overwritten");
        return ExitUsage;
    }
    // Files that failed do not stop the document: it is still written below, and the exit status
    // tells of them.
    for (const TExportJobFailure& failure : result.Failures)
        Complain(failure.Path + ": " + failure.Reason);

    if (int fault = WriteDocument(list.Output, result.Text)) {
        // Said as every command says a failed standard output.
        Complain(list.Output ? *list.Output + ": " + OpenFailure(fault).Text()
                             : "write error: " + ErrnoMessage(fault));
        return ExitFailure;
    }
    return result.Failures.empty() ? ExitOk : ExitFailure;
}
