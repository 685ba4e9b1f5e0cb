#pragma once

#include "editor/batch/BatchOutcome.h"
#include "editor/batch/Id3v2CopyRow.h"
#include "editor/batch/Id3v2CopyWrite.h"
#include "editor/journal/JournalStore.h"

#include <vector>

// Copying the ID3v1 tags of many files into their ID3v2 tags as one batch,
// with the journal that undoes it byte for byte, after a crash and a
// restart too (Id3v2CopyUndo.h).
//
// The batch: rows with an error fail with it, rows without changes are
// passed over, a file named by two rows is written once. The journal's
// opening (every file's identity, its old tag's size and CRC-32, the
// frames to write) is synced with its folder before any file is touched.
// Then the files go in groups (Id3v2CopyWrite.h): each is prepared under
// its lock (a replacement written beside it; options.Jobs files at once,
// the journal told in their order), the new copies of the group
// are synced with their file system at once, the group's records are
// written into the journal and synced, and only then are the files
// written in place or their copies renamed over them, the folders synced
// after. Cancel stops before the next group. Once the writes in place are
// on disk (one sync of each file system at the end), the journal is marked
// complete; when that sync fails, every file written fails "not confirmed
// on disk" and the batch stays open to be undone or completed.
TBatchOutcome CopyToId3v2(const std::vector<TId3v2CopyRow>& rows, TJournalStore& journal,
                          const TBatchProgress& progress, const TId3v2CopyOptions& options = {});

// How many files a copy prepares before it syncs their records together,
// and how many bytes of new copies: they wait on the disk beside their
// files until they are renamed.
inline constexpr std::size_t Id3v2CopyGroup = 4096;
inline constexpr std::uint64_t Id3v2CopyGroupBytes = 256u << 20;
