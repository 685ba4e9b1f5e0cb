#include "editor/batch/Id3v2CopyBatch.h"

#include "analysis/ErrnoMessage.h"
#include "analysis/MPEGAudio.h"
#include "editor/files/FileSystemSync.h"

#include <atomic>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs work(i) for each i below count on up to `jobs` threads, the calling
// one among them, taking the i in the order `order` gives (all of them, each
// once) when there are several threads. Work must not throw: on another
// thread that would end the program.
void Parallel(std::size_t count, unsigned jobs, const std::vector<std::size_t>& order,
              const std::function<void(std::size_t)>& work) {
    const auto threads = static_cast<unsigned>(std::min<std::size_t>(std::max(jobs, 1u), count));
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i; (i = next++) < count;)
            work(order[i]);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    for (std::thread& thread : pool)
        thread.join();
}

// Syncs each folder once: 0, or the errno of the first that failed.
int SyncFolders(const std::set<std::string>& folders) {
    int failed = 0;
    for (const std::string& folder : folders)
        if (const int error = SyncFolder(folder); error != 0 && failed == 0) failed = error;
    return failed;
}

// The order in which threads take the files first..first+count: runs of a
// few files of one folder, the folders in turn. Making and renaming files
// in a folder takes the folder's lock, and threads that all work in one
// folder (as the files' order has them) spent most of their time waiting
// for it.
std::vector<std::size_t> FoldersInTurn(const std::vector<TJournalEntry>& entries, std::size_t first,
                                       std::size_t count) {
    constexpr std::size_t Run = 8;
    std::map<std::string, std::vector<std::size_t>> byFolder;
    std::vector<std::vector<std::size_t>*> folders; // in the order first met
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& path = entries[first + i].Path;
        const std::size_t slash = path.rfind('/');
        auto [at, added] = byFolder.try_emplace(slash == std::string::npos ? std::string()
                                                                           : path.substr(0, slash));
        if (added) folders.push_back(&at->second);
        at->second.push_back(i);
    }
    std::vector<std::size_t> order;
    order.reserve(count);
    for (std::size_t from = 0; order.size() < count; from += Run)
        for (const std::vector<std::size_t>* files : folders)
            for (std::size_t k = from; k < std::min(from + Run, files->size()); ++k)
                order.push_back((*files)[k]);
    return order;
}

// How many files of a group stay open from their preparation to their
// write (Id3v2CopyWrite.h), so that the write opens and looks up nothing
// again: two descriptors each (the file, a replacement's folder) within the
// process's limit, leaving room for what each thread opens meanwhile (a
// file, its folder and its new copy) and for the rest of the program.
std::size_t FilesKeptOpen(const TId3v2CopyOptions& options) {
    if (options.KeptOpen) return *options.KeptOpen;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    if (limit.rlim_cur == RLIM_INFINITY) return Id3v2CopyGroup;
    const rlim_t reserve = 256 + 3 * static_cast<rlim_t>(std::max(options.Jobs, 1u));
    return limit.rlim_cur > reserve ? static_cast<std::size_t>((limit.rlim_cur - reserve) / 2) : 0;
}

// Lets the process's table of descriptors hold `count` of them at once.
// The kernel grows the table by doubling it, and while other threads run
// each growth waits for every processor to pass a quiescent point
// (milliseconds each on a busy machine): grown by a dozen doublings as a
// group's files were kept open, that was a fifth of a batch's time. One
// descriptor placed that high, and closed, grows it once.
void ReserveDescriptors(std::size_t count) {
    const int probe = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (probe < 0) return;
    const int high = fcntl(probe, F_DUPFD_CLOEXEC, static_cast<int>(count));
    if (high >= 0) close(high);
    close(probe);
}

TJournalEntry EntryOf(const TId3v2CopyRow& row, TSharedFileFacts& facts) {
    TJournalEntry entry;
    entry.Path = facts.FullPath(row.Path());
    entry.Before = row.Id3v1.End.Identity;
    entry.WritesTag = true;
    entry.Id3v2.OldTagSize = row.OldTagSize;
    entry.Id3v2.OldTagCrc = row.OldTagCrc;
    for (const TId3v2FrameChange& change : row.Plan.Changes)
        entry.Id3v2.Frames.emplace_back(change.FrameId, change.New);
    return entry;
}
} // namespace

TBatchOutcome CopyToId3v2(const std::vector<TId3v2CopyRow>& rows, TJournalStore& journal,
                          const TBatchProgress& progress, const TId3v2CopyOptions& options) {
    TBatchOutcome outcome(rows.size());
    std::vector<TJournalEntry> entries;
    std::vector<std::size_t> rowOf; // entry -> row
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> entryOfFile;
    std::vector<std::pair<std::size_t, std::size_t>> sameFile; // (row, entry)
    TSharedFileFacts facts;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TId3v2CopyRow& row = rows[i];
        if (!row.Error.empty()) {
            outcome.MarkFailed(i, row.Path(), row.Error);
            continue;
        }
        if (!row.Changes()) {
            outcome.MarkUnchanged(i);
            continue;
        }
        TJournalEntry entry = EntryOf(row, facts);
        const auto file = std::make_pair(entry.Before.Device, entry.Before.Inode);
        if (const auto first = entryOfFile.find(file); first != entryOfFile.end()) {
            if (entries[first->second].Id3v2.Frames == entry.Id3v2.Frames)
                sameFile.emplace_back(i, first->second);
            else
                outcome.MarkFailed(i, row.Path(),
                                   "the same file as " + rows[rowOf[first->second]].Path() +
                                       ", which this batch gives other values");
            continue;
        }
        entryOfFile.emplace(file, entries.size());
        entries.push_back(std::move(entry));
        rowOf.push_back(i);
    }
    if (entries.empty()) return outcome;

    TJournalHeader header;
    header.Kind = TBatchKind::Id3v2Copy;
    header.Started = static_cast<std::int64_t>(std::time(nullptr));
    header.Precision = rows[rowOf.front()].Id3v1.Precision;
    TJournalStore::TOpened opened = journal.Begin(header, entries);
    if (!opened.Session) {
        outcome.Error = opened.Error;
        return outcome;
    }
    TJournalSession& session = *opened.Session;
    const TJournal& j = session.Journal();
    auto note = [&](std::string text) {
        if (!text.empty()) outcome.Notes.push_back(std::move(text));
    };

    TFileSystemSync devices;
    const std::size_t keptOpen = FilesKeptOpen(options);
    // Room for the files kept open and for what the program holds besides.
    if (const std::size_t kept = std::min({keptOpen, entries.size(), Id3v2CopyGroup}); kept > 0)
        ReserveDescriptors(2 * kept + 256);
    std::vector<std::size_t> written;
    bool stopped = false;
    std::size_t next = 0;
    while (next < entries.size() && !stopped) {
        if (progress.Cancelled()) {
            outcome.Cancelled = true;
            break;
        }
        // A group ends at a count of files, or once its new copies would
        // hold so many bytes: they take room on the disk until renamed.
        const std::size_t first = next;
        std::uint64_t copied = 0;
        for (;
             next < entries.size() && next - first < Id3v2CopyGroup && copied < Id3v2CopyGroupBytes;
             ++next)
            if (rows[rowOf[next]].Way == TId3v2CopyWay::Replaced)
                copied += static_cast<std::uint64_t>(entries[next].Before.Size);
        const std::size_t count = next - first;

        // Each file prepared on its own (several at a time), the journal
        // told in the files' order.
        std::vector<std::unique_ptr<TId3v2FileWrite>> writes(count);
        std::vector<std::string> reasons(count);
        const std::vector<std::size_t> order = FoldersInTurn(j.Entries, first, count);
        Parallel(count, options.Jobs, order, [&](std::size_t i) {
            writes[i] = std::make_unique<TId3v2FileWrite>(j.Entries[first + i],
                                                          static_cast<std::uint32_t>(first + i),
                                                          j.Header.Started, options);
            try {
                reasons[i] = writes[i]->Prepare(i < keptOpen);
            } catch (const std::exception& e) {
                writes[i]->Abandon();
                reasons[i] = e.what();
            }
        });
        TFileSystemSync copies;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t k = first + i;
            const auto index = static_cast<std::uint32_t>(k);
            if (!reasons[i].empty() || !writes[i]->Changes()) {
                if (reasons[i].empty())
                    outcome.MarkUnchanged(rowOf[k]);
                else
                    outcome.MarkFailed(rowOf[k], rows[rowOf[k]].Path(), reasons[i]);
                note(session.Left(index));
                writes[i].reset();
                continue;
            }
            if (!writes[i]->Folder().empty()) copies.Remember(writes[i]->Device(), entries[k].Path);
            note(session.Id3v2Write(index, writes[i]->Record()));
        }
        // The new copies on disk, and the records that undo the group,
        // before any file is changed.
        const int failed = copies.Finish();
        const std::string journalError = failed ? std::string() : session.Sync();
        if (failed || !journalError.empty()) {
            const std::string why =
                failed ? TOutcome{TOutcomeKind::NotConfirmed, failed}.Text() : journalError;
            for (std::size_t i = 0; i < count; ++i) {
                if (!writes[i]) continue;
                writes[i]->Abandon();
                outcome.MarkFailed(rowOf[first + i], rows[rowOf[first + i]].Path(),
                                   "not written: " + why);
            }
            note("the batch stopped: " + why);
            stopped = true;
            break;
        }
        std::vector<TFileSnapshot> after(count);
        Parallel(count, options.Jobs, order, [&](std::size_t i) {
            if (!writes[i]) return;
            try {
                reasons[i] = writes[i]->Commit(after[i]);
            } catch (const std::exception& e) {
                reasons[i] = e.what();
            }
        });
        std::set<std::string> folders;
        for (std::size_t i = 0; i < count; ++i) {
            if (!writes[i]) continue;
            const std::size_t k = first + i;
            if (!reasons[i].empty()) {
                outcome.MarkFailed(rowOf[k], rows[rowOf[k]].Path(), reasons[i]);
                continue;
            }
            if (!writes[i]->Folder().empty())
                folders.insert(writes[i]->Folder());
            else
                devices.Remember(writes[i]->Device(), entries[k].Path);
            outcome.MarkDone(rowOf[k]);
            written.push_back(rowOf[k]);
            note(session.Done(static_cast<std::uint32_t>(k), after[i]));
        }
        if (const int error = SyncFolders(folders))
            note("the folders of renamed files are not confirmed on disk: " + ErrnoMessage(error));
        progress.Report(next, entries.size());
    }

    const int synced = devices.Finish();
    if (synced != 0 || stopped) {
        if (synced != 0) {
            const std::string reason = TOutcome{TOutcomeKind::NotConfirmed, synced}.Text();
            for (std::size_t row : written) {
                outcome.Files[row] = {TFileStatus::Failed, reason};
                outcome.Failures.push_back({rows[row].Path(), reason});
            }
            outcome.Done = 0;
        }
        outcome.Notes.push_back("the batch stays open to be undone or completed");
    } else {
        note(session.Complete(outcome.Cancelled));
    }
    for (const auto& [row, entry] : sameFile)
        outcome.Files[row] = outcome.Files[rowOf[entry]];
    return outcome;
}
