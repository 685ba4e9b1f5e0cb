/*
 * Builds a recipe of tag changes from the options and runs it over a batch of files. SetRecipe
 * fits the given texts, has PrepareChanges check them, then adds the other sources and text rules.
 * RunTagBatch applies the recipe to a file as soon as it is read and checks the resulting row; the
 * rows are then written, or in a dry run just given a status. Rows, checks and results share one
 * index per file. The fitting and ASCII rules lock a mutex of their own, since several reading
 * threads may call them at once.
 */
#include "cli/TagCommands.h"

#include "cli/BatchStart.h"
#include "cli/ChangeReport.h"
#include "editor/batch/AsciiText.h"
#include "editor/batch/BatchRunner.h"
#include "editor/batch/FitText.h"
#include "editor/files/WorkThreads.h"
#include "editor/tagtext/TagTextModule.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// `kept` counts characters while `bytes` is the size of the field; the two differ where the code
// page needs several bytes for a character.
std::string CutWarning(const std::string& option, std::size_t kept, std::size_t bytes,
                       const TTagEncoding& encoding) {
    return option + " is cut to its first " + std::to_string(kept) +
           " characters (the field holds " + std::to_string(bytes) + " bytes in " +
           encoding.Name() + ")";
}

} // namespace

std::function<std::string(std::string_view)> SharedAscii() {
    struct TShared {
        TAsciiTransliterator Rules;
        std::mutex Mutex;
    };
    // Copies of the returned function share this one object, so they also share its mutex, and the
    // rules live until the last copy is gone. A mutex cannot be copied, so the lambda could not
    // hold it by value inside a std::function.
    auto shared = std::make_shared<TShared>();
    return [shared](std::string_view text) {
        std::lock_guard<std::mutex> lock(shared->Mutex);
        return shared->Rules.ToAscii(text);
    };
}

namespace {

// The same for the characters the code page cannot hold.
std::function<std::string(std::string_view)> SharedFit(const TTagEncoding& encoding) {
    // The encoding is a member here, so the returned function does not depend on the caller's
    // reference staying alive.
    struct TShared {
        explicit TShared(const TTagEncoding& encoding) : Encoding(encoding) {}
        TCodePageFitter Rules;
        TTagEncoding Encoding;
        std::mutex Mutex;
    };
    auto shared = std::make_shared<TShared>(encoding);
    return [shared](std::string_view text) {
        std::lock_guard<std::mutex> lock(shared->Mutex);
        return shared->Rules.Fit(text, shared->Encoding);
    };
}

// The cells' remarks (a text cut, a genre not in the table) for the fields
// the files gave themselves; a field given as an option was warned of once.
std::vector<std::string> CellWarnings(const TRowCheck& check, const TTagChanges& given) {
    std::vector<std::string> warnings;
    for (const TBatchFieldRow& row : BatchFields()) {
        const TCellCheck& cell = At(check.Cells, row.Field);
        bool isGiven = false;
        // Given means set by an option of its own. A field filled from the file name or another
        // tag is not, so its remark is kept for each file.
        for (const TTagOption& option : TagOptions)
            isGiven = isGiven || (option.Tag == row.Field && given.*option.Field);
        if (cell.Mark != TCellMark::None && !cell.IsError() && !isGiven)
            warnings.push_back(std::string(row.Column) + ": " + cell.Reason);
    }
    return warnings;
}

} // namespace

TPrepareResult PrepareChanges(const TTagChanges& changes, const TTagEncoding& encoding) {
    TPrepareResult result;
    TTagTexts texts;
    for (const TTagOption& option : TagOptions)
        texts[static_cast<std::size_t>(option.Tag)] = changes.*option.Field;
    TTagReading reading = ReadTagTexts(texts, encoding, TTagInput::Options);
    // The refusal names a field; the loop finds the option to blame. Changes stays empty, and that
    // is what SetRecipe tests for failure.
    if (!reading.Values) {
        for (const TTagOption& option : TagOptions)
            if (option.Tag == reading.RefusedField)
                result.Error = std::string(option.Name) + ": " + reading.Refusal;
        return result;
    }

    // A text the tag cannot hold whole is written cut, with a warning. The
    // comment's room depends on the track: given here, or else each file's.
    const bool trackGiven = changes.Track.has_value();
    // Whether a track was given and whether it sets one are separate questions. If it was given,
    // one comment size holds for the whole batch and trackSet picks it; if not, both sizes are
    // possible and the warning has to cover both.
    const bool trackSet = SetsTrack(texts, TTagInput::Options);
    for (const TTagOption& option : TagOptions) {
        const std::optional<TTagEncodeResult>& text =
            reading.Values->Texts[static_cast<std::size_t>(option.Tag)];
        if (!text) continue;
        const std::size_t all = text->Characters;
        std::size_t kept = 0;
        if (option.Tag != TTagField::Comment || trackGiven) {
            const std::size_t bytes = TagFieldBytes(option.Tag, trackSet);
            // Called for the character count it leaves in `kept`, which can be compared with
            // `all`; the returned value is not used.
            text->KeptBytes(bytes, &kept);
            if (kept < all)
                result.Warnings.push_back(CutWarning(option.Name, kept, bytes, encoding));
            continue;
        }
        std::size_t keptWithTrack = 0;
        text->KeptBytes(TagFieldBytes(TTagField::Comment, true), &keptWithTrack);
        text->KeptBytes(TagFieldBytes(TTagField::Comment, false), &kept);
        // If the comment has 28 bytes beside a track number and 30 without, as in ID3v1, 29
        // one-byte characters give keptWithTrack 28 and kept 29: the warning names 28 for files
        // with a track and says nothing of the others. With 35 characters it names both 28 and 30.
        if (keptWithTrack < all)
            result.Warnings.push_back(
                std::string(option.Name) + " is cut to its first " + std::to_string(keptWithTrack) +
                " characters in files with a track number" +
                (kept < all ? " and " + std::to_string(kept) + " in files without" : "") + " (" +
                encoding.Name() + ")");
    }
    // Moved last, because the loop above still refers to the texts inside reading.Values.
    result.Changes = std::move(reading.Values);
    return result;
}

std::optional<TBatchRecipe> SetRecipe(const TOptions& options, const TTagEncoding& encoding,
                                      std::string& error, std::vector<std::string>& warnings) {
    TBatchRecipe recipe;
    // A copy, so that fitting can replace the texts while the options stay as they were given.
    TTagChanges changes = options.Changes;
    if (options.Fit) {
        try {
            recipe.Fit = SharedFit(encoding);
        } catch (const std::exception& e) {
            error = std::string("--fit: ") + e.what();
            return std::nullopt;
        }
        // The texts given are fitted too, before they are checked.
        for (const TTagOption& option : TagOptions)
            if (auto& text = changes.*option.Field;
                text &&
                std::find(WordFields.begin(), WordFields.end(), option.Tag) != WordFields.end())
                *text = recipe.Fit(*text);
    }
    // Comes after the fitting, so refusals and cut warnings speak of the text that goes into the
    // recipe.
    const TPrepareResult prepared = PrepareChanges(changes, encoding);
    if (!prepared.Changes) {
        error = prepared.Error;
        return std::nullopt;
    }
    warnings = prepared.Warnings;
    // The recipe takes the texts themselves; the encoded values in prepared.Changes served for the
    // check alone.
    for (const TTagOption& option : TagOptions)
        At(recipe.Values, option.Tag) = changes.*option.Field;
    // Three cases: an option that is present but empty asks for a guess, one with text is parsed
    // as a pattern, and an absent one leaves FromName at its default.
    if (options.FromName && options.FromName->empty()) {
        recipe.FromName = TBatchRecipe::TNameFill::Guess;
    } else if (options.FromName) {
        TNamePatternParse parsed = ParseNamePattern(*options.FromName);
        if (!parsed.Pattern) {
            error = "--from-name: " + parsed.Error;
            return std::nullopt;
        }
        recipe.FromName = TBatchRecipe::TNameFill::Pattern;
        recipe.Pattern = std::move(*parsed.Pattern);
    }
    recipe.FromId3v2 = options.FromId3v2;
    // The tags are read through the tag and text module: said once when it
    // is missing, not once a file.
    if (recipe.FromId3v2) {
        try {
            TagTextModule();
        } catch (const std::exception& e) {
            error = std::string("--from-v2: ") + e.what();
            return std::nullopt;
        }
    }
    if (options.Case) recipe.Case = FindCaseRule(*options.Case);
    if (options.Ascii) {
        try {
            recipe.Ascii = SharedAscii();
        } catch (const std::exception& e) {
            error = std::string("--ascii: ") + e.what();
            return std::nullopt;
        }
    }
    return recipe;
}

int RunTagBatch(const TOptions& options, const TBatchRecipe& recipe, const TTagEncoding& encoding,
                TJournalStore& journal) {
    const bool remove = options.Command == TCommand::Remove;
    TChangeReport report;
    const std::vector<TFileItem> items = ListBatchFiles(options);
    std::vector<TBatchRow> rows(items.size());
    // Each row is checked where it was read, on the reading threads; the
    // warnings, the dry run and the writing all take these checks.
    std::vector<TRowCheck> checks(items.size());
    // The callback writes to element `i` of `rows` and `checks` and to no other, and both vectors
    // have their full size already, so these writes need no lock.
    const bool read = ReadBatchFiles(
        options, journal, report, items.size(), [&](std::size_t i, TSharedFileFacts& facts) {
            TBatchRow& row = rows[i];
            try {
                if (!items[i].Error.empty()) {
                    row.Path = items[i].Path;
                    row.ReadError = items[i].Error;
                } else {
                    row = ReadBatchRow(items[i].Path, options.Precision, &facts);
                    // Set after the read, whose result replaces the whole row and would wipe an
                    // earlier value.
                    row.RemoveTag = remove;
                    if (std::string error = ApplyRecipe(row, recipe, encoding); !error.empty())
                        row.ReadError = std::move(error);
                }
            } catch (const std::exception& e) {
                // If ReadBatchRow threw, the row was never assigned and has no path yet; the
                // report needs one.
                row.Path = items[i].Path;
                row.ReadError = e.what();
            }
            // Stands outside the try block's normal path so that rows with a ReadError are checked
            // too: the dry run below takes failures from checks[i].Error and does not look at the
            // row.
            checks[i] = CheckBatchRow(row, encoding);
        });
    if (!read) return ExitFailure;

    std::vector<std::string> notes;
    std::vector<TFileResult> results(rows.size());
    if (options.DryRun) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            results[i] =
                !checks[i].Error.empty()
                    ? TFileResult{TFileStatus::Failed, checks[i].Error}
                    : TFileResult{checks[i].Changes ? TFileStatus::Done : TFileStatus::Unchanged,
                                  {}};
    } else {
        TLockedBlockWriter writer;
        TBatchOutcome outcome = WriteWithProgress(rows.size(), [&](const TBatchProgress& steps) {
            // The files are written on as many threads as they were read
            // on: each write is a few system calls, and the data reach the
            // disk together at the end.
            const unsigned jobs = options.Jobs ? options.Jobs : DefaultJobs(rows.size(), false);
            return WriteTagBatch(rows, checks, journal, writer, steps, jobs);
        });
        // The batch as a whole failed, so there are no results per file to report.
        if (!outcome.Error.empty()) {
            report.Complain(outcome.Error);
            return ExitFailure;
        }
        results = std::move(outcome.Files);
        notes = std::move(outcome.Notes);
    }

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TBatchRow& row = rows[i];
        const TFileResult& result = results[i];
        // The warnings describe the new tag, which a failed file did not get.
        const std::vector<std::string> warnings = result.Status == TFileStatus::Failed
                                                      ? std::vector<std::string>()
                                                      : CellWarnings(checks[i], options.Changes);
        const bool failed = result.Status == TFileStatus::Failed;
        // For a failed file the old fields stand as the current ones, so its JSON line shows no
        // change.
        const TBlockFields& now = failed ? row.Old : checks[i].New;
        if (options.Json) {
            const std::string status = options.DryRun && result.Status == TFileStatus::Done
                                           ? "would-write"
                                           : StatusWord(result.Status, "written");
            report.Print(
                TagChangeJson(row.Path, status, result.Reason, row.Old, now, warnings, encoding));
        } else if (options.DryRun && !failed) {
            // Without JSON, a real run prints no line for a file that succeeded; it shows up here
            // just through its warnings.
            report.Print(TagChangeText(row.Path, row.Old, now, encoding, report.DataOutput()));
        }
        if (failed) report.Fail(row.Path, result.Reason);
        for (const std::string& warning : warnings)
            report.Warn(row.Path + ": " + warning);
    }
    for (const std::string& note : notes)
        report.Warn(note);
    return report.Exit();
}
