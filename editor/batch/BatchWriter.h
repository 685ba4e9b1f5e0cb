#pragma once

#include "analysis/TagWriter.h"
#include "editor/files/FileSnapshot.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>

// The one place where a batch changes a file's bytes, behind an interface so
// that tests can watch or fail the writes without touching the batch or its
// undo.

struct TBlockWriteRequest {
    std::string Path;
    // The file as the batch recorded it: the same file, the same size and
    // modification time, and the same end (a block with these bytes, or
    // none). A file that is no longer so is left alone.
    TFileEnd Expected;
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
    // Why not, in the analysis' words where it has them: the file changed
    // since it was recorded, could not be opened or locked, or an input or
    // output error (and what the file holds then).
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
    // Whether Write may be called from several threads at once, for
    // different files.
    virtual bool Concurrent() const { return false; }
    // Called once after the last write of a batch: brings what was written
    // to the disk. 0, or the errno of the sync that failed.
    virtual int Finish() = 0;
};

// How a batch writes: it waits longer than the window for another writer's
// lock (no one watches a frozen window meanwhile, and the other writer is
// usually another batch), and it leaves the syncing to the end.
TWriteOptions BatchWriteOptions();

// The batch's writer, through the library's tag file (TTagFile): one
// descriptor opened for reading and writing, under the file's lock; there,
// through that descriptor, the file must still be the one expected, else
// nothing is written; a write that fails part of the way is undone. With
// TSyncMode::Caller (BatchWriteOptions) no file is synced on its own:
// Finish syncs every file system written to, once (syncfs), so a batch of
// thousands of files waits for the disk once.
class TLockedBlockWriter final : public TBlockWriter {
public:
    explicit TLockedBlockWriter(TWriteOptions options = BatchWriteOptions());
    ~TLockedBlockWriter() override;
    TLockedBlockWriter(const TLockedBlockWriter&) = delete;
    TLockedBlockWriter& operator=(const TLockedBlockWriter&) = delete;

    TBlockWriteResult Write(const TBlockWriteRequest& request) override;
    bool Concurrent() const override { return true; }
    int Finish() override;

private:
    // Keeps a descriptor on the file system of a file just written, for
    // Finish; 0, or the errno of a sync made at once when there is none.
    int Remember(const std::string& path, const TTagFile& file, dev_t device);

    TWriteOptions Options;
    std::mutex Mutex;                 // of FileSystems, for writes on several threads
    std::map<dev_t, int> FileSystems; // device -> a descriptor on it
};
