#pragma once

#include "FileSnapshot.h"

#include <optional>
#include <string>

// The one place where a batch changes a file's bytes, behind an interface so
// that the writer can be exchanged (one that syncs each file, or one that
// leaves the syncing to a single syncfs at the end) without touching the
// batch, its undo, or its tests.

struct TBlockWriteRequest {
    std::string Path;
    // The file must still be this one, unchanged; else nothing is written.
    TFileSnapshot Expected;
    // The block the file ends in afterwards, replacing a block at its end
    // (a file longer than 128 bytes whose last 128 start with "TAG"); none
    // cuts such a block off.
    std::optional<TTagBlock> Block;
    // When set, the file's modification time afterwards (undo puts the old
    // one back).
    std::optional<TFileTime> Modified;
};

struct TBlockWriteResult {
    bool Ok = false;
    // Why not: the file changed since it was read, could not be opened, or
    // an input/output error (the reason names it).
    std::string Reason;
    // The file as the write left it (when Ok).
    TFileSnapshot After;
    // Written, but something short of a failure went wrong: the
    // modification time could not be set.
    std::string Note;
};

class TBlockWriter {
public:
    virtual ~TBlockWriter() = default;
    virtual TBlockWriteResult Write(const TBlockWriteRequest& request) = 0;
    // Called once after the last write of a batch; a writer that did not
    // sync each file makes the batch durable here. Empty when all is on
    // disk, else the reason.
    virtual std::string Finish() = 0;
};

// The analysis' tag writer (WriteTagBlock, RemoveTagBlock): every file is
// synced as it is written, so Finish has nothing left to do. It compares the
// file with Expected by path just before writing, so a change in the moment
// between the comparison and the write goes unseen.
class TSyncingBlockWriter final : public TBlockWriter {
public:
    TBlockWriteResult Write(const TBlockWriteRequest& request) override;
    std::string Finish() override { return {}; }
};
