#pragma once

#include "window/shell/FileMask.h"
#include "window/shell/FileTags.h"
#include "window/shell/FolderEntry.h"
#include "window/shell/ListColumns.h"
#include "window/shell/ListFilter.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QThreadPool>

#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QTimer;
class TFolderWatch;

// The file list's model: the entries of one folder, one row each, with the
// columns of ListColumns. The folder is read on a worker thread, each name
// kept as its bytes; rows are sorted by a column (folders first) and
// filtered by a mask (folders always pass) and by a row filter (a text in
// the names or tags, a quick filter: ListFilter.h), which hides entries
// without forgetting them. The model follows the folder
// through its watcher and re-reads it from the disk when asked, keeping the
// rows that are still there (and so their selection) in place. With the tag
// columns on, the tags of every file are read on worker threads and arrive
// row by row.
class TFolderModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit TFolderModel(QObject* parent = nullptr);
    ~TFolderModel() override;

    // Shows folder (absolute, as the file system spells it). The model is
    // empty until its listing arrives (ListingApplied).
    void SetFolder(const QByteArray& folder);
    const QByteArray& Folder() const { return FolderBytes; }
    // True once a listing of the folder has arrived.
    bool HasListing() const { return Listing; }
    // The errno of the last reading of the folder that failed, else 0.
    int ReadError() const { return Error; }

    // Whether the folder is watched for changes (on at first). Off, the
    // model learns of changes from Reread alone, as it does on a network
    // mount or once inotify's watches are used up.
    void SetWatching(bool on);

    // Lists the entries whose shown names match filter (see TFileMask); the
    // folder is read anew.
    void SetMask(const QString& filter);
    // Reads the folder from the disk again; rows still there keep their
    // place. ListingApplied follows.
    void Reread();
    // Reads the named entries again: listed when made, gone when removed,
    // their facts (and, with tags true or when the facts changed, their
    // tags) anew otherwise. ListingApplied follows.
    void RereadEntries(const QList<QByteArray>& names, bool tags = false);

    // The row filter: the entries it hides keep their place, selection
    // aside, for when it changes again. A new filter is judged entry by
    // entry in slices of a few milliseconds, so that a large folder keeps
    // the window answering; FilterApplied follows once every row is judged.
    void SetRowFilter(const TListFilter& filter);
    const TListFilter& RowFilter() const { return Filter; }
    bool Filtering() const { return Filter.Active(); }
    // True while no judging of the rows is under way.
    bool FilterSettled() const { return EvalQueue.empty(); }
    // Keeps the entry called name shown, whatever the filter says of it
    // from now on, until the filter or the folder changes: the row the user
    // just edited stays where they left it.
    void KeepInView(const QByteArray& name);

    // Rows shown, and entries listed (shown or hidden by the row filter).
    int Count() const { return int(Order.size()); }
    int Total() const { return int(All.size()); }
    const TFolderEntry& EntryAt(int row) const;
    // Null while the tags of the row are not read (or for a folder).
    const TFileTags* TagsAt(int row) const;
    // The folder's path and the row's name, as the file system spells them.
    QByteArray PathAt(int row) const;
    // The row of the entry called name, or -1.
    int RowOfName(const QByteArray& name) const;
    // Whether names in the folder may be changed (rename, new folder).
    bool FolderWritable() const { return Writable; }

    // Makes the folder name in the folder shown and lists it at once. 0, or
    // the errno of the failure.
    int MakeFolder(const QByteArray& name);
    // Renames the entry at row without replacing anything; the row moves to
    // its place in the order. 0, or the errno of the failure.
    int Rename(int row, const QByteArray& name);

    // How tags are read; while the tag columns are on, the tags shown are
    // read again so.
    void SetTagReading(const TFileTagReading& how);
    // Reads the tags of every file (and of files as they come) while on.
    void SetReadTags(bool on);
    bool ReadsTags() const { return ReadTags; }
    // True when every file listed has its tags read (or tags are off).
    bool TagsComplete() const { return TagQueue.empty() && TagBatchesRunning == 0; }

    int SortColumn() const { return int(SortBy); }
    Qt::SortOrder SortOrder() const { return Direction; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Renames the file (EditRole of the name column); false with errno set
    // when it fails.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void sort(int column, Qt::SortOrder order) override;

signals:
    // A listing, a re-reading or the re-reading of some entries has been
    // applied.
    void ListingApplied();
    // The last tags asked for have arrived.
    void TagsRead();
    // Every row has been judged by the filter set last.
    void FilterApplied();

private:
    struct TItem {
        TFolderEntry Entry;
        std::unique_ptr<TFileTags> Tags;
        quint32 Ticket = 0; // raised each time the tags are asked for anew
        bool Alive = true;
        TFilterVerdict Verdict = TFilterVerdict::Shown; // by the row filter
        bool Pinned = false;                            // shown whatever the verdict
    };
    struct TMailbox;
    struct TTagJob {
        int Id;
        quint32 Ticket;
        QByteArray Path;
        bool Readable;
    };
    struct TTagResult {
        int Id;
        quint32 Ticket;
        TFileTags Tags;
    };
    using TEntryResult = std::pair<QByteArray, std::optional<TFolderEntry>>;

    std::shared_ptr<TMailbox> Mailbox;
    // Set when what the jobs of the current folder read is no longer wanted.
    std::shared_ptr<std::atomic<bool>> Cancel;
    // Set when the reading of the whole folder under way is overtaken.
    std::shared_ptr<std::atomic<bool>> ListingCancel;
    TFolderWatch* Watch;

    QByteArray FolderBytes;
    TFileMask Mask;
    quint64 Generation = 0;     // raised with every folder shown
    quint64 ListingRequest = 0; // the latest reading of the whole folder
    bool ListingPending = false;
    QString MaskText;
    bool Listing = false;
    bool Writable = true;
    bool Watching = true;
    int Error = 0;

    quint64 Stamp = 0;                  // raised with every touch
    QHash<QByteArray, quint64> Touched; // name -> Stamp when last touched
    std::vector<TItem> Store;           // by id; an id keeps its item while the folder is shown
    std::vector<int> All;               // every entry listed, in the sort order
    std::vector<int> Order;             // row -> id: those of All the filter shows
    std::vector<int> RowOfId;           // id -> row, -1 when hidden or gone
    QHash<QByteArray, int> IdOfName;

    TListColumn SortBy = TListColumn::Name;
    Qt::SortOrder Direction = Qt::AscendingOrder;

    TListFilter Filter;
    std::vector<int> EvalQueue; // ids to judge by a new filter, from EvalNext on
    std::size_t EvalNext = 0;
    QTimer* EvalTimer;

    TFileTagReading TagHow;
    // The threads that read tags: a thread a core while the files come
    // from the page cache, and more than cores (TagThreads rises) once a
    // job finds its thread waiting more than working. A file that is not
    // in the cache makes its thread wait for the disk, and with a thread a
    // core the disk had one or two reads to serve at a time: 10,000 files
    // took 1.2 s on one core, 0.4 s on two. Starting with that many
    // threads at once held the painting of the listing back on one or two
    // cores. A child of the model, the pool waits for the jobs running
    // when the model goes; they use nothing of it but the mailbox.
    QThreadPool* TagPool;
    int TagThreads = 1; // tag jobs that may run at once
    bool ReadTags = false;
    std::deque<int> TagQueue; // ids, in the order they were asked for
    int TagBatchesRunning = 0;

    mutable QIcon FolderIcon, FileIcon;

    // Whether a goes before b in the rows.
    bool Before(int a, int b) const;
    // Whether the item is shown under the row filter, and its verdict anew.
    bool Visible(int id) const;
    void Judge(int id);
    // The ids of All that the filter shows, in order.
    std::vector<int> Filtered() const;
    // A slice of the judging of a new filter; the rows follow at its end.
    void JudgeSome();
    // These items were judged anew (their tags came): rows come and go.
    void UpdateVisibility(const std::vector<int>& ids);
    // Puts id into All, and its row among the rows when it is shown.
    void InsertVisibleRow(int id);
    void RemoveRow(int row);
    void RequestListing();
    struct TReading;
    void ApplyListing(quint64 request, quint64 since, TReading& reading);
    void ApplyEntries(quint64 since, const std::vector<TEntryResult>& results, bool tags);
    // Notes that the entry called name was changed here or read anew: a
    // reading that began before then knows less about it.
    void Touch(const QByteArray& name);
    bool TouchedSince(const QByteArray& name, quint64 since) const;
    // Shows changed rows anew, takes gone ids out and puts added entries in
    // their sorted places.
    void ApplyChanges(const std::vector<int>& changedIds, std::vector<int> goneIds,
                      std::vector<TFolderEntry> added);
    // The rows become order (a reordering of them, or another subset of
    // All), the selection kept for the rows that stay.
    void Reorder(std::vector<int> order,
                 QAbstractItemModel::LayoutChangeHint hint = QAbstractItemModel::VerticalSortHint);
    void RebuildRows();
    int AddItem(TFolderEntry entry);
    void ForgetItem(int id);

    void AskTags(int id);
    void AskAllTags();
    void RunTagJobs();
    // Results of a tag job; jobDone with its last ones.
    // `waited`: the job's thread spent most of the batch waiting (see TagThreads).
    void ApplyTags(quint64 generation, const std::vector<TTagResult>& results, bool jobDone,
                   bool waited);
};
