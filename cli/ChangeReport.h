#pragma once

#include "analysis/TagEncoding.h"
#include "cli/TerminalText.h"
#include "editor/batch/BatchOutcome.h"
#include "editor/batch/BatchPlan.h"

#include <cstdio>
#include <string>
#include <vector>

// What the batch commands (set, remove, rename, undo) print for their
// files, after the work, in the order the files were given: on standard
// output the "old → new" lines of a dry run, or one JSON object a file;
// on standard error "mirolta: PATH: reason" for a file that failed and
// "mirolta: warning: PATH: remark" for one done with a remark. The dry
// run's lines show names and texts as the output takes them (escaped on a
// terminal, see TDataOutput); JSON keeps texts exact; the error lines are
// always escaped.

// A field as a person reads it: a text decoded from the code page, the
// genre by its name (its code when the table has no name for it, empty for
// none), the track in digits (empty for none).
std::string FieldShown(const TBlockFields& fields, TTagField field, const TTagEncoding& encoding);

// The fields whose shown values differ, in the batch's column order.
std::vector<TTagField> ChangedFields(const TBlockFields& old, const TBlockFields& now,
                                     const TTagEncoding& encoding);

// A dry run's lines for a tag: the path, then a line for the tag added or
// removed and one "  Field: 'old' → 'new'" a changed field; or
// "PATH: unchanged". Path and texts as `output` shows them.
std::string TagChangeText(const std::string& path, const TBlockFields& old, const TBlockFields& now,
                          const TTagEncoding& encoding, const TDataOutput& output);

// The word of a file's status in a JSON line: `done` for a file changed
// ("written", "renamed", "restored", or a dry run's "would-rename"), else
// "unchanged", "failed" or "not-reached".
const char* StatusWord(TFileStatus status, const char* done);

// One JSON line for a tag: Path, Status, Reason (when failed), HadTag and
// HasTag, Changes (field -> Old and New, genre and track as numbers) and
// Warnings (when any).
std::string TagChangeJson(const std::string& path, const std::string& status,
                          const std::string& reason, const TBlockFields& old,
                          const TBlockFields& now, const std::vector<std::string>& warnings,
                          const TTagEncoding& encoding);

// One JSON line for a renamed (or undone) file: Path, NewPath (when there is
// one), Status, Reason (when failed).
std::string NameChangeJson(const std::string& path, const std::string& newPath,
                           const std::string& status, const std::string& reason);

// The sink of a batch command's report: standard output with its write
// errors kept, and the failure and warning lines on standard error.
class TChangeReport {
public:
    explicit TChangeReport(std::FILE* out = stdout, std::FILE* err = stderr)
        : Out(out), Err(err), Output(TDataOutput::Of(out)) {}

    // How the text given to Print is to show names and texts.
    const TDataOutput& DataOutput() const { return Output; }
    void Print(const std::string& text);
    void Fail(const std::string& path, const std::string& reason);
    void Warn(const std::string& text);
    // A failure of the whole command (it did not start).
    void Complain(const std::string& text);

    std::size_t Failures() const { return Failed; }
    // The exit status: 0, or 1 after any failure or a failed output.
    int Exit();

private:
    std::FILE* Out;
    std::FILE* Err;
    TDataOutput Output;
    std::size_t Failed = 0;
    int OutputError = 0;
};
