/*
 * Runs the undo command: lists the journal's history, or takes back its newest operations and says
 * file by file what came back. RunUndo reserves the journal, reads the history, settles how many
 * steps to go and hands that count to UndoNewest; ReportOperation then pairs each operation's
 * journal entries with the results of its undo. The reservation has to come before the history is
 * read, because steps are counted in that list. Messages go through a TChangeReport, which also
 * supplies the exit status unless the command ends early with ExitFailure.
 */
#include "cli/UndoCommand.h"

#include "cli/BatchStart.h"
#include "cli/ChangeReport.h"
#include "editor/batch/BatchPlan.h"
#include "editor/batch/HistoryUndo.h"
#include "editor/journal/OperationSummary.h"

#include <ctime>
#include <nlohmann/json.hpp>

namespace {

using TJson = nlohmann::ordered_json;

std::string Files(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " file" : " files");
}

// "the tags of 12 files in /music/Album", as the window names it too.
std::string WhatText(const TOperationSummary& summary) {
    const std::string in = " in " + summary.Folder;
    // With no default, a compiler that checks enum switches can point out a kind added without its
    // text.
    switch (summary.Kind) {
    case TBatchKind::Tags:
        return "the tags of " + Files(summary.Files) + in;
    case TBatchKind::Rename:
        return "the renaming of " + Files(summary.Files) + in;
    case TBatchKind::Save:
        return "the new tag of '" + summary.FileName + "'" + in;
    case TBatchKind::Remove:
        return "the removal of the tag of '" + summary.FileName + "'" + in;
    case TBatchKind::Id3v2Copy:
        return "the copy of the ID3v1 tags of " + Files(summary.Files) + " into ID3v2" + in;
    }
    return {};
}

const char* KindWord(TBatchKind kind) {
    switch (kind) {
    case TBatchKind::Tags:
        return "tags";
    case TBatchKind::Rename:
        return "rename";
    case TBatchKind::Save:
        return "save";
    case TBatchKind::Remove:
        return "remove";
    case TBatchKind::Id3v2Copy:
        return "to-v2";
    }
    return "";
}

const char* StateWord(TJournalState state) {
    switch (state) {
    case TJournalState::Complete:
        return "complete";
    case TJournalState::Interrupted:
        return "cut-short";
    case TJournalState::PartlyUndone:
        return "partly-undone";
    case TJournalState::Undone:
        return "undone";
    case TJournalState::Running:
        return "running";
    case TJournalState::Unreadable:
        return "unreadable";
    case TJournalState::Refused:
        return "refused";
    case TJournalState::None:
        break;
    }
    return "none";
}

// A remark to put after the operation's text, with its own leading space. A complete operation
// falls to the default and gets none; with ToUndo at 3 a partly undone one reads ' (undone in
// part: 3 files still to be put back)'.
std::string StateText(const TOperationSummary& summary) {
    switch (summary.State) {
    case TJournalState::Interrupted:
        return " (cut short)";
    case TJournalState::PartlyUndone:
        return " (undone in part: " + Files(summary.ToUndo) + " still to be put back)";
    case TJournalState::Undone:
        return " (undone)";
    default:
        return {};
    }
}

// Local time to the minute: when a person would say it happened.
std::string TimeText(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&time, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// Runs without the reservation RunUndo takes for an undo, so an operation still being written can
// turn up in the list and has its own wording below.
int ListHistory(const TOptions& options, TJournalStore& journal) {
    TChangeReport report;
    const std::vector<TJournalOperation> history = journal.History();
    for (std::size_t i = 0; i < history.size(); ++i) {
        const TOperationSummary summary = SummaryOf(history[i]);
        const std::string step = std::to_string(i + 1);
        if (options.Json) {
            TJson line;
            line["Step"] = i + 1;
            line["State"] = StateWord(summary.State);
            // An operation that is not Known gets just Step, State and Reason, so a reader of the
            // JSON must not count on Kind or Files being there.
            if (summary.Known) {
                line["Kind"] = KindWord(summary.Kind);
                line["Files"] = summary.Files;
                line["Folder"] = summary.Folder;
                if (!summary.FileName.empty()) line["File"] = summary.FileName;
                line["Started"] = summary.Started;
                line["ToUndo"] = summary.ToUndo;
            } else {
                line["Reason"] = summary.Reason;
            }
            // Indent -1 keeps each object on one line. Paths may hold bytes that are not UTF-8, on
            // which dump throws by default; replace writes the replacement character for them
            // instead.
            report.Print(line.dump(-1, ' ', false, TJson::error_handler_t::replace) + "\n");
        } else if (summary.Known) {
            report.Print(step + "  " + TimeText(summary.Started) + "  " +
                         report.DataOutput().Shown(WhatText(summary)) + StateText(summary) + "\n");
        } else {
            const char* what =
                summary.State == TJournalState::Running ? "being written now" : "not used";
            report.Print(step + "  " + what + ": " + report.DataOutput().Shown(summary.Reason) +
                         "\n");
        }
    }
    return report.Exit();
}

// What an undo did to the files of one operation, file by file; returns
// how many are still to be put back.
std::size_t ReportOperation(const TOperationUndo& undo, const TOptions& options,
                            const TTagEncoding& encoding, TChangeReport& report) {
    const TJournal& journal = *undo.Operation.Status.Journal;
    const TBatchOutcome& outcome = undo.Outcome;
    std::size_t remaining = 0;
    const bool copy = journal.Header.Kind == TBatchKind::Id3v2Copy;
    // Results and entries are matched by index, so file i of the outcome must be entry i of the
    // journal; the loop ends with the shorter of the two.
    for (std::size_t i = 0; i < outcome.Files.size() && i < journal.Entries.size(); ++i) {
        const TJournalEntry& entry = journal.Entries[i];
        const TFileResult& result = outcome.Files[i];
        const std::string status = StatusWord(result.Status, "restored");
        if (entry.WritesTag) {
            // What the file had (the operation's block) and has again.
            const TBlockFields now = FieldsOfBlock(entry.NewHasBlock ? &entry.NewBlock : nullptr);
            const TBlockFields old = FieldsOfBlock(entry.OldHasBlock ? &entry.OldBlock : nullptr);
            // A file not restored shows no change: as before already
            // (unchanged), or as the operation left it.
            const TBlockFields& had = result.Status == TFileStatus::Unchanged ? old : now;
            // Traced for a title the operation changed from A to B: a restored file shows B to A,
            // an unchanged one A to A, and a failed or unreached one B to B.
            const TBlockFields& has =
                result.Status == TFileStatus::Failed || result.Status == TFileStatus::NotReached
                    ? now
                    : old;
            // JSON gets an object for each entry whatever its status, while the plain text shows
            // restored files alone and leaves failures to Fail below.
            if (options.Json)
                report.Print(
                    TagChangeJson(entry.Path, status, result.Reason, had, has, {}, encoding));
            else if (result.Status == TFileStatus::Done && copy)
                // A copy into ID3v2 leaves the ID3v1 tag as it was; what
                // its undo puts back is the ID3v2 tag, or its absence.
                report.Print(report.DataOutput().Shown(entry.Path) +
                             (entry.Id3v2.OldTagSize == 0 ? "\n  ID3v2 tag removed\n"
                                                          : "\n  ID3v2 tag put back as it was\n"));
            else if (result.Status == TFileStatus::Done)
                report.Print(TagChangeText(entry.Path, now, old, encoding, report.DataOutput()));
        } else if (options.Json) {
            report.Print(NameChangeJson(entry.Path, entry.NewPath, status, result.Reason));
        } else if (result.Status == TFileStatus::Done) {
            report.Print(report.DataOutput().Shown(entry.NewPath + " → " + entry.Path) + "\n");
        }
        // A file not reached is no failure, yet it counts as left: with one failed and two not
        // reached, remaining is 3.
        if (result.Status == TFileStatus::Failed) report.Fail(entry.Path, result.Reason);
        if (result.Status == TFileStatus::Failed || result.Status == TFileStatus::NotReached)
            ++remaining;
    }
    for (const std::string& note : outcome.Notes)
        report.Warn(note);
    // The journal keeps them: the next undo tries those alone.
    const std::size_t total = journal.Entries.size();
    if (remaining > 0)
        report.Complain("undo: " + std::to_string(remaining) + " of " + Files(total) +
                        (remaining == 1 ? " is" : " are") +
                        " still to be put back; 'mirolta undo' tries " +
                        (remaining == 1 ? "it" : "them") + " again");
    return remaining;
}

} // namespace

int RunUndo(const TOptions& options, const TTagEncoding& encoding, TJournalStore& journal) {
    if (options.UndoList) return ListHistory(options, journal);
    TChangeReport report;
    // Held through every operation undone, so that no other batch comes
    // between the list and the undo.
    if (std::string error = journal.Reserve(JournalWait, true); !error.empty()) {
        report.Complain(error);
        return ExitFailure;
    }
    const std::vector<TJournalOperation> history = journal.History();
    // Without --steps the count reaches down to the newest operation that can still be undone; 0
    // means there is none, which is how the test below reads it.
    const std::size_t steps =
        options.UndoSteps ? *options.UndoSteps : StepsToNewestUndoable(history);
    if (history.empty()) {
        report.Complain("undo: no batch has been recorded");
        return ExitFailure;
    }
    if (steps == 0) {
        report.Complain("undo: the last batch was undone already");
        return ExitFailure;
    }
    // Asking for more steps than the history holds also counts as something left, so the request
    // goes on to UndoNewest instead of being answered here as undone already.
    bool anyLeft = steps > history.size();
    // One operation in reach that is not undone is enough to go on. With --steps 2 and the states
    // Undone, Interrupted, the second sets anyLeft; with Undone twice the command stops at 'the
    // newest 2 operations are undone already'.
    for (std::size_t i = 0; i < steps && i < history.size(); ++i)
        anyLeft = anyLeft || history[i].Status.State != TJournalState::Undone;
    if (!anyLeft) {
        report.Complain(
            "undo: the newest " +
            (steps == 1 ? std::string("operation is") : std::to_string(steps) + " operations are") +
            " undone already");
        return ExitFailure;
    }
    // The progress total is in files, not operations: two journals of 12 and 3 entries make 15. An
    // operation without a journal adds nothing.
    std::size_t total = 0;
    for (std::size_t i = 0; i < steps && i < history.size(); ++i)
        if (history[i].Status.Journal) total += history[i].Status.Journal->Entries.size();
    TLockedBlockWriter writer;
    THistoryUndo undo;
    // The real result leaves the lambda through the captured undo; the empty TBatchOutcome is
    // there only because the callback has to return one.
    WriteWithProgress(total, [&](const TBatchProgress& progress) {
        undo = UndoNewest(journal, steps, {}, writer, progress);
        return TBatchOutcome();
    });
    // Printed before the error is looked at, so that files restored before the undo stopped are
    // still listed.
    for (const TOperationUndo& operation : undo.Operations)
        ReportOperation(operation, options, encoding, report);
    if (!undo.Error.empty()) {
        report.Complain("undo: " + undo.Error);
        return ExitFailure;
    }
    if (undo.LeftOlder)
        report.Complain("undo: stopped there; the older operations asked for are left as they "
                        "are until it is undone whole");
    return report.Exit();
}
