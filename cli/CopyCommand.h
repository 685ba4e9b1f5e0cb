#pragma once

#include "analysis/TagEncoding.h"
#include "cli/Arguments.h"
#include "cli/TerminalText.h"
#include "editor/batch/Id3v2CopyRow.h"
#include "editor/journal/JournalStore.h"

#include <string>

// `mirolta set --to-v2`: copies each file's ID3v1 tag into its ID3v2 tag as
// one batch under the journal (editor/batch/Id3v2CopyBatch.h), so that
// `mirolta undo` (or korvid) gives every file its old bytes back. A dry run
// prints the frames that would change, old -> new, and changes nothing.

// Why the options cannot go with --to-v2 (a field or a fill given too);
// empty when they can.
std::string CopyOptionsError(const TOptions& options);

// Why the copy cannot start: the tag and text module, which reads the ID3v2
// tags and renders their frames, cannot be loaded ("--to-v2: " and the
// loader's reason); empty when it is loaded. Said once, before any file.
std::string CopyModuleError();

// A dry run's lines for a file: the path, the tag made or its version, how
// it would be written and one "  Field (FRAME): 'old' → 'new'" a frame; or
// "PATH: unchanged". Texts as `output` shows them.
std::string CopyChangeText(const TId3v2CopyRow& row, const TDataOutput& output);

// One JSON line for a file: Path, Status, Reason (when failed), Version,
// NewTag, Way ("in place", "replaced"), Changes (frame -> Field, Old, New)
// and Notes (when any).
std::string CopyChangeJson(const TId3v2CopyRow& row, const std::string& status,
                           const std::string& reason);

// Runs the copy: reads every file (several at a time), then, unless it is
// a dry run, writes the changed ones and prints the report. Returns the
// exit status.
int RunCopyToId3v2(const TOptions& options, const TTagEncoding& encoding, TJournalStore& journal);
