#pragma once

#include "analysis/AudioFileInfo.h"
#include "analysis/FileFacts.h"
#include "analysis/Outcome.h"
#include "analysis/SharedFileFacts.h"
#include "analysis/TagBlock.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>

class TPosixFile;

// The one way to analyse a file: what the options say of the run goes in,
// the record and why it ended as it did come out. The analysis object's
// LoadFile is this analysis kept in the object's members; everyone else
// who analyses a file for what it holds (an export, a batch, a rename, the
// file list's columns, the command line) calls AnalyseFile and keeps the
// value.

// Called while a long analysis runs, so that a window can handle its waiting
// paint and timer events. An empty function means there is nothing to pump.
using TPumpHook = std::function<void()>;

// How a file is analysed: set once for a run, the same for each of its files.
struct TAnalysisOptions {
    // Bytes searched for the first frame; 0 or less searches the whole file.
    std::int32_t Precision = 0;
    // Called during the first-frame search (see TPumpHook).
    TPumpHook Pump{};
    // The facts the run's analyses share (working folder, volume labels),
    // asked of the system once rather than once a file; none: each analysis
    // asks itself. Not owned; see TSharedFileFacts for how long it is good.
    TSharedFileFacts* SharedFacts = nullptr;
    // The caller has just seen a regular file at the name (a folder walk's
    // entry type, a stat of its own): the analysis opens it without looking
    // first. What it finds is judged as otherwise; only a name that may lead
    // to a device or a FIFO needs the look, since opening one can have
    // effects of its own.
    bool ExpectRegularFile = false;
    // Cleared by a run that never shows the file's attributes (a tag
    // batch): FileAttr then stays unset, which spares the access() call
    // that tells whether the user may write the file.
    bool ReadFileAttributes = true;
};

// What the analysis of one file found.
struct TFileAnalysis {
    // The record: reset and then filled as far as the analysis came;
    // FileName the full path, Title the "[not found: ...]" text when no
    // regular file is at the name.
    TAudioFileInfo Info{};
    // 0 success, -1 a failure of its own, any other value the errno of a
    // failed opening. A file of 5 bytes or fewer gives 0 without being
    // valid, so a caller that wants audio asks Usable().
    std::int32_t Result = -1;
    // Why it ended so: Done exactly when a frame pair was accepted; see
    // TMPEGAudio::LoadOutcome for the others.
    TOutcome Outcome;
    // Offset of the first frame of the accepted pair; after an exhausted
    // search the length + 1, or the offset of a candidate whose second
    // header did not decode; 0 when the file was not searched.
    std::int64_t HeaderPosition = 0;
    // The file analysed, whatever its name now; Known once it was opened.
    TFileIdentity File;
    // The file's last 128 bytes as read for the tag, tag block or not: set
    // when the analysis came as far as the tag of a file longer than that.
    std::optional<TTagBlock> LastBytes;

    bool Usable() const { return Outcome.Ok(); }
};

// Analyses the file at `path` (made absolute against the working folder).
// Never throws: a failure inside (memory, a throwing pump) ends it as
// Interrupted, the file closed.
TFileAnalysis AnalyseFile(const std::string& path, const TAnalysisOptions& options);

// The analysis of a file the caller has open, `st` its fstat, named `path`:
// as AnalyseFile, but without opening the path again. A caller that reads
// more of the same file (a batch keeping its last 128 bytes) thus reads the
// file it analysed.
TFileAnalysis AnalyseOpenFile(const std::string& path, const TPosixFile& file,
                              const struct stat& st, const TAnalysisOptions& options);
