#pragma once

#include "analysis/SharedFileFacts.h"
#include "cli/Arguments.h"
#include "cli/ChangeReport.h"
#include "editor/batch/BatchOutcome.h"
#include "editor/files/FileList.h"
#include "editor/journal/JournalStore.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// How the batch commands (set, remove, rename, undo) start: the journal
// korvid keeps too, reserved for the command, and the files read before
// any is written.

// How long a batch command waits for another batch (another mirolta, or
// korvid writing one) before it gives up.
inline constexpr std::chrono::seconds JournalWait{60};

// Takes the journal's lock for a batch command (waiting for another
// batch) and refuses while a batch cut short waits to be undone: empty, or
// what to say.
std::string ReserveJournal(TJournalStore& journal);

// The command's files, as its paths, masks and recursion give them.
std::vector<TFileItem> ListBatchFiles(const TOptions& options);

// Unless it is a dry run, reserves the journal, so that no other batch
// changes the files between their reading and their writing; then calls
// `read(i, facts)` for each of `count` files, several at a time, with
// progress on a terminal. `read` catches what it throws. False, with the
// reason said through `report`, when the journal could not be reserved.
bool ReadBatchFiles(const TOptions& options, TJournalStore& journal, TChangeReport& report,
                    std::size_t count,
                    const std::function<void(std::size_t, TSharedFileFacts&)>& read);

// Runs the writing of a batch of `total` files, `write` reporting its steps
// to the progress it is given, shown on a terminal.
TBatchOutcome WriteWithProgress(std::size_t total,
                                const std::function<TBatchOutcome(const TBatchProgress&)>& write);
