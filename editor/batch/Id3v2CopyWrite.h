#pragma once

#include "analysis/TagWriter.h"
#include "editor/batch/BatchWriter.h"
#include "editor/files/FileReplacement.h"
#include "editor/files/FileSnapshot.h"
#include "editor/journal/JournalFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

// Writing one file's new ID3v2 tag for a copy from ID3v1, in two steps with
// the journal between them, so that no moment exists at which a crash
// leaves a file that neither the file nor the journal can give back.
//
// Prepare opens the file for reading and writing and takes its lock (the
// lock and the wait of every tag writer, analysis/TagWriter.h), finds it
// the same file, unchanged, as the batch read it (identity, and the ID3v2
// tag's size and CRC-32), and renders the new tag from the tag it holds now
// (Id3v2Rewrite.h). Then, by the way the new tag fits:
//   - in place, when it keeps the old tag's size and changes at most
//     Id3v2InPlaceMostBytes: nothing is written yet; the record holds the
//     bytes there before and after;
//   - replaced, otherwise: the new file is written beside the old one under
//     a temporary name (FileReplacement.h: the new tag, the audio copied
//     unchanged and compared, owner, mode and attributes kept); the record
//     holds that file's identity and the old tag as pieces of the new one.
// A file with other names (hard links) is not replaced: its other names
// would keep the old tag, as no in-place write would leave them. Prepare
// then keeps the file open and locked, and the folder of a replacement
// open, when asked to (what the batch's descriptors allow), else lets them
// go, so that a batch can prepare thousands of files without thousands of
// descriptors.
//
// The caller writes Record() into the journal and syncs it (and, for
// replaced files, syncs their file system), then calls Commit, which finds
// the file exactly as Prepare left it (the same file, size and
// modification time, by an fstat of the descriptor kept or of the file
// opened and locked again: else nothing is written and a new copy is
// removed), then writes the new bytes in place through the locked
// descriptor, or renames the new file over the old name once that name
// still leads to the file. A failure of Commit in place puts back what it
// wrote.

struct TId3v2CopyOptions {
    // How long a write waits for another writer's lock, as every batch
    // does; the batch syncs.
    TWriteOptions Writes = BatchWriteOptions();
    // How many files a batch prepares and writes at once, each alone.
    unsigned Jobs = 1;
    // How many files of a group stay open and locked from their
    // preparation to their write; unset, as many as the process's limit of
    // descriptors allows (tests set it to try both ways).
    std::optional<std::size_t> KeptOpen;
    // The test seam: the steps of a replacement (FileReplacement.h) and
    // "in place" (the write of new bytes over old ones, and of old ones back
    // by an undo).
    TReplaceFault Fault;
};

// The names, in a file's folder, of the new file a batch writes beside it
// and of the one an undo writes; made of the batch's start time and the
// entry's index, so that what a crash left is found again by the journal.
std::string Id3v2CopyTempName(std::int64_t started, std::uint32_t index, bool undo);

class TId3v2FileWrite {
public:
    TId3v2FileWrite(const TJournalEntry& entry, std::uint32_t index, std::int64_t started,
                    const TId3v2CopyOptions& options);
    // Removes a new file not renamed yet.
    ~TId3v2FileWrite();
    TId3v2FileWrite(const TId3v2FileWrite&) = delete;
    TId3v2FileWrite& operator=(const TId3v2FileWrite&) = delete;

    // Empty, or why the file is not written (nothing changed, nothing left).
    // `keepOpen`: the file (and a replacement's folder) stay open and the
    // lock held until Commit, which then opens nothing again.
    std::string Prepare(bool keepOpen = false);
    // After Prepare: whether there is anything to write.
    bool Changes() const { return Record_.has_value(); }
    const TId3v2JournalWrite& Record() const { return *Record_; }
    // The file system written to.
    dev_t Device() const { return Locked.st_dev; }
    // The folder a replacement is renamed in (for its sync after Commit);
    // empty in place.
    const std::string& Folder() const { return FolderPath; }

    // Writes the prepared change: empty, or why not; `after` is the file as
    // it is then.
    std::string Commit(TFileSnapshot& after);
    // Removes a new file not renamed.
    void Abandon();

private:
    // The file locked (kept so, or taken again) and as Prepare left it:
    // empty, or why not.
    std::string Reopen();

    const TJournalEntry& Entry;
    std::uint32_t Index;
    std::int64_t Started;
    const TId3v2CopyOptions& Options;
    TTagFile File;
    struct stat Locked {};
    std::optional<TId3v2JournalWrite> Record_;
    // A replacement: the file's place, its folder's path, and whether its
    // new copy waits beside it.
    TReplaceTarget Target;
    std::string FolderPath;
    bool Replacing = false;
};

// Reads `length` bytes at `offset` of an open file: empty, or why not.
std::string ReadRange(const TPosixFile& file, std::uint32_t offset, std::size_t length,
                      std::string& bytes);

// Whether every byte of `now` is the byte of `old` or of `written` at its
// place: an in-place write that a crash cut short leaves such a mix.
bool MixOf(const std::string& now, const std::string& old, const std::string& written);
