#include "window/shell/FolderModel.h"

#include "analysis/SharedFileFacts.h"
#include "editor/files/SafeRename.h"
#include "editor/files/WorkThreads.h"
#include "window/common/PosixPath.h"
#include "window/shell/FolderReader.h"
#include "window/shell/FolderWatch.h"

#include <QBrush>
#include <QElapsedTimer>
#include <QFileIconProvider>
#include <QFont>
#include <QPalette>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <numeric>
#include <stdio.h>
#include <sys/stat.h>

namespace {

// A tag job reads at most this many files, so that files asked for later
// (one just saved) wait for little, and so that threads added when the
// files turn out to come from the disk find files left to read (a job of
// 1,024 files read one by one from the disk kept the folder's last tags
// waiting after every other thread was done), and hands in what it has
// read every TagReportSize files, so that rows fill in steady steps
// without a trip to the user interface's thread for each step.
constexpr std::size_t TagJobSize = 256;
constexpr std::size_t TagReportSize = 64;
// More separate changes than this are made as one re-sorting.
constexpr std::size_t FewChanges = 16;
// A new row filter is judged in slices of this many milliseconds, looking
// at the clock every JudgeStride entries.
constexpr qint64 JudgeSliceMs = 4;
constexpr int JudgeStride = 256;

// Tells whether a tag job's thread spent most of a batch waiting (for
// the disk, mostly) rather than working: its wall-clock time against the
// processor time the thread used.
class TBatchClock {
public:
    TBatchClock() : Wall(std::chrono::steady_clock::now()), Cpu(ThreadCpu()) {}

    bool Waited() const {
        const auto wall = std::chrono::steady_clock::now() - Wall;
        const auto cpu = ThreadCpu() - Cpu;
        return wall > 2 * cpu + std::chrono::milliseconds(1);
    }

private:
    static std::chrono::nanoseconds ThreadCpu() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    }

    std::chrono::steady_clock::time_point Wall;
    std::chrono::nanoseconds Cpu;
};

bool NameBefore(const TFolderEntry& a, const TFolderEntry& b) {
    const int names = CompareNames(a.Shown, b.Shown);
    return names != 0 ? names < 0 : a.Name < b.Name;
}

// Folders first, then by the column in the direction asked, then by name.
bool EntryBefore(const TFolderEntry& a, const TFileTags* aTags, const TFolderEntry& b,
                 const TFileTags* bTags, TListColumn column, Qt::SortOrder order) {
    if (a.Folder != b.Folder) return a.Folder;
    int cells = CompareCells(column, a, aTags, b, bTags);
    if (order == Qt::DescendingOrder) cells = -cells;
    if (cells != 0) return cells < 0;
    return order == Qt::DescendingOrder ? NameBefore(b, a) : NameBefore(a, b);
}

// Sorts a folder's entries as the rows show them. By name, as a folder
// mostly is, the names' sort keys are compared: plain comparisons of short
// texts, about twice as fast as comparing the names themselves, which tells
// for 100,000 of them.
void SortListing(std::vector<TFolderEntry>& entries, TListColumn column, Qt::SortOrder order) {
    if (column != TListColumn::Name) {
        std::sort(entries.begin(), entries.end(),
                  [column, order](const TFolderEntry& a, const TFolderEntry& b) {
                      return EntryBefore(a, nullptr, b, nullptr, column, order);
                  });
        return;
    }
    std::vector<QString> keys;
    keys.reserve(entries.size());
    for (const TFolderEntry& entry : entries)
        keys.push_back(NameSortKey(entry.Shown));
    std::vector<std::size_t> rows(entries.size());
    std::iota(rows.begin(), rows.end(), std::size_t(0));
    const bool down = order == Qt::DescendingOrder;
    std::sort(rows.begin(), rows.end(), [&](std::size_t x, std::size_t y) {
        const TFolderEntry& a = entries[x];
        const TFolderEntry& b = entries[y];
        if (a.Folder != b.Folder) return a.Folder;
        const int keyOrder = keys[x].compare(keys[y]);
        if (keyOrder != 0) return down ? keyOrder > 0 : keyOrder < 0;
        return down ? NameBefore(b, a) : NameBefore(a, b);
    });
    std::vector<TFolderEntry> sorted;
    sorted.reserve(entries.size());
    for (const std::size_t row : rows)
        sorted.push_back(std::move(entries[row]));
    entries = std::move(sorted);
}

} // namespace

// A reading of the whole folder, sorted, with the row of each name: the
// first listing of a folder is taken as it is.
struct TFolderModel::TReading {
    TFolderListing Listing;
    QHash<QByteArray, int> Rows;
    // The row filter's verdict on each entry, judged on the worker by the
    // filter the reading was asked with; empty when none was active.
    TListFilter Filter;
    std::vector<TFilterVerdict> Verdicts;
    // The order the entries were sorted in.
    TListColumn SortBy = TListColumn::Name;
    Qt::SortOrder Direction = Qt::AscendingOrder;
};

// The way back from the worker threads: a job hands its result in here, and
// it runs on the model's thread unless the model has gone meanwhile.
struct TFolderModel::TMailbox {
    std::mutex Lock;
    TFolderModel* Model = nullptr;

    template <class F> void Post(F apply) {
        std::lock_guard<std::mutex> guard(Lock);
        if (Model) QMetaObject::invokeMethod(Model, std::move(apply), Qt::QueuedConnection);
    }
};

TFolderModel::TFolderModel(QObject* parent)
    : QAbstractItemModel(parent), Mailbox(std::make_shared<TMailbox>()),
      Cancel(std::make_shared<std::atomic<bool>>(false)),
      ListingCancel(std::make_shared<std::atomic<bool>>(false)), Watch(new TFolderWatch(this)),
      EvalTimer(new QTimer(this)), TagPool(new QThreadPool(this)) {
    Mailbox->Model = this;
    EvalTimer->setInterval(0);
    connect(EvalTimer, &QTimer::timeout, this, &TFolderModel::JudgeSome);
    // As many as a large folder of files that wait for the disk is given;
    // a thread a core until they do (see TagThreads).
    TagPool->setMaxThreadCount(int(DefaultJobs(std::size_t(1) << 20, true)));
    TagThreads = std::min(int(UsableCores()), TagPool->maxThreadCount());
    connect(Watch, &TFolderWatch::EntriesChanged, this,
            [this](const QList<QByteArray>& names) { RereadEntries(names); });
    connect(Watch, &TFolderWatch::FolderChanged, this, &TFolderModel::Reread);
}

TFolderModel::~TFolderModel() {
    Cancel->store(true);
    ListingCancel->store(true);
    std::lock_guard<std::mutex> guard(Mailbox->Lock);
    Mailbox->Model = nullptr;
}

void TFolderModel::SetFolder(const QByteArray& folder) {
    Cancel->store(true);
    Cancel = std::make_shared<std::atomic<bool>>(false);
    ListingCancel->store(true);
    ListingPending = false;
    ++Generation;
    beginResetModel();
    FolderBytes = folder;
    Store.clear();
    All.clear();
    Order.clear();
    EvalQueue.clear();
    EvalTimer->stop();
    RowOfId.clear();
    IdOfName.clear();
    Touched.clear();
    TagQueue.clear();
    TagBatchesRunning = 0;
    TagThreads = std::min(int(UsableCores()), TagPool->maxThreadCount());
    Listing = false;
    Error = 0;
    Writable = true;
    endResetModel();
    Watch->Watch(Watching ? folder : QByteArray());
    if (!folder.isEmpty()) RequestListing();
}

void TFolderModel::SetWatching(bool on) {
    Watching = on;
    Watch->Watch(Watching ? FolderBytes : QByteArray());
}

void TFolderModel::SetMask(const QString& filter) {
    // The same masks while a reading is under way: it brings the folder as
    // it is.
    if (filter == MaskText && ListingPending) return;
    MaskText = filter;
    Mask = TFileMask(filter);
    if (!FolderBytes.isEmpty()) RequestListing();
}

void TFolderModel::Reread() {
    if (!FolderBytes.isEmpty()) RequestListing();
}

void TFolderModel::RequestListing() {
    const quint64 request = ++ListingRequest;
    ListingPending = true;
    // A reading under way would be thrown away when it arrives: it stops.
    ListingCancel->store(true);
    ListingCancel = std::make_shared<std::atomic<bool>>(false);
    const std::shared_ptr<TMailbox> mailbox = Mailbox;
    const std::shared_ptr<std::atomic<bool>> cancel = ListingCancel;
    QThreadPool::globalInstance()->start(
        [mailbox, cancel, request, since = Stamp, generation = Generation, folder = FolderBytes,
         mask = Mask, column = SortBy, order = Direction, whole = !Listing, filter = Filter] {
            auto reading = std::make_shared<TReading>();
            reading->Listing = ReadFolder(folder, mask, cancel.get());
            if (cancel->load()) return;
            // A folder listed already takes a reading entry by entry; only the
            // first reading is shown as it comes, so only that one is sorted.
            std::vector<TFolderEntry>& entries = reading->Listing.Entries;
            if (whole) {
                SortListing(entries, column, order);
                reading->SortBy = column;
                reading->Direction = order;
                reading->Rows.reserve(qsizetype(entries.size()));
                for (std::size_t row = 0; row < entries.size(); ++row)
                    reading->Rows.insert(entries[row].Name, int(row));
                // The filter's verdicts too, here rather than on the UI
                // thread: no tags are read yet, so only names are judged.
                reading->Filter = filter;
                if (filter.Active()) {
                    reading->Verdicts.reserve(entries.size());
                    for (const TFolderEntry& entry : entries)
                        reading->Verdicts.push_back(FilterVerdict(filter, entry, nullptr));
                }
            }
            mailbox->Post([mailbox, request, since, generation, reading] {
                TFolderModel* model = mailbox->Model;
                // Meanwhile the model may have moved to another folder.
                if (generation == model->Generation) model->ApplyListing(request, since, *reading);
            });
        });
}

void TFolderModel::Touch(const QByteArray& name) {
    Touched.insert(name, ++Stamp);
}

bool TFolderModel::TouchedSince(const QByteArray& name, quint64 since) const {
    return Touched.value(name, 0) > since;
}

void TFolderModel::ApplyListing(quint64 request, quint64 since, TReading& reading) {
    TFolderListing& listing = reading.Listing;
    // A later reading is on its way, and with it the folder as it is now.
    if (request != ListingRequest) return;
    ListingPending = false;
    Error = listing.Error;
    Writable = listing.Writable;
    if (!Listing) {
        // In the reading's order, so an item's id is its row.
        beginResetModel();
        Store.clear();
        Store.reserve(listing.Entries.size());
        for (TFolderEntry& entry : listing.Entries)
            Store.push_back(TItem{std::move(entry), nullptr, 0, true});
        IdOfName = std::move(reading.Rows);
        All.resize(Store.size());
        std::iota(All.begin(), All.end(), 0);
        // Sorted otherwise since the reading began (the sort order of the
        // last session restored): sorted again, as the rows are not shown yet.
        if (reading.SortBy != SortBy || reading.Direction != Direction)
            std::stable_sort(All.begin(), All.end(), [this](int a, int b) { return Before(a, b); });
        const bool judged = !Filter.Active() || reading.Filter == Filter;
        if (judged && Filter.Active())
            for (std::size_t id = 0; id < Store.size(); ++id)
                Store[id].Verdict = reading.Verdicts[id];
        Order = judged ? Filtered() : std::vector<int>();
        RebuildRows();
        Listing = true;
        endResetModel();
        // The filter changed while the folder was read: the rows are judged
        // by the one set now.
        if (!judged) {
            EvalQueue = All;
            EvalNext = 0;
            EvalTimer->start();
        }
        AskAllTags();
    } else {
        // Rows still there stay, with their selection; the rest is a change.
        std::vector<char> seen(Store.size(), 0);
        std::vector<int> changed;
        std::vector<TFolderEntry> added;
        for (TFolderEntry& entry : listing.Entries) {
            // Made, renamed or read again since this reading began: what
            // the model holds is newer.
            if (TouchedSince(entry.Name, since)) continue;
            const auto known = IdOfName.constFind(entry.Name);
            if (known == IdOfName.constEnd()) {
                added.push_back(std::move(entry));
                continue;
            }
            const int id = *known;
            seen[std::size_t(id)] = 1;
            if (Store[std::size_t(id)].Entry.SameFacts(entry)) continue;
            Store[std::size_t(id)].Entry = std::move(entry);
            changed.push_back(id);
        }
        std::vector<int> gone;
        for (const int id : All)
            if (!seen[std::size_t(id)] && !TouchedSince(Store[std::size_t(id)].Entry.Name, since))
                gone.push_back(id);
        ApplyChanges(changed, std::move(gone), std::move(added));
    }
    // This reading is the newest there is: older touches tell nothing more.
    for (auto touch = Touched.begin(); touch != Touched.end();)
        touch = *touch <= since ? Touched.erase(touch) : std::next(touch);
    emit ListingApplied();
}

void TFolderModel::RereadEntries(const QList<QByteArray>& names, bool tags) {
    if (FolderBytes.isEmpty() || names.isEmpty()) return;
    const std::shared_ptr<TMailbox> mailbox = Mailbox;
    const std::shared_ptr<std::atomic<bool>> cancel = Cancel;
    QThreadPool::globalInstance()->start([mailbox, cancel, names, tags, folder = FolderBytes,
                                          generation = Generation, since = Stamp] {
        auto results = std::make_shared<std::vector<TEntryResult>>();
        for (const QByteArray& name : names) {
            if (cancel->load()) return;
            results->emplace_back(name, ReadEntry(folder, name));
        }
        mailbox->Post([mailbox, results, tags, generation, since] {
            TFolderModel* model = mailbox->Model;
            if (generation == model->Generation) model->ApplyEntries(since, *results, tags);
        });
    });
}

void TFolderModel::ApplyEntries(quint64 since, const std::vector<TEntryResult>& results,
                                bool tags) {
    // A whole listing is on its way; it brings these entries too.
    if (!Listing) return;
    std::vector<int> changed;
    std::vector<int> gone;
    std::vector<TFolderEntry> added;
    for (const auto& [name, entry] : results) {
        if (TouchedSince(name, since)) continue;
        Touch(name);
        const auto known = IdOfName.constFind(name);
        const bool shown = entry && PassesMask(*entry, Mask);
        if (known == IdOfName.constEnd()) {
            if (shown) added.push_back(*entry);
            continue;
        }
        const int id = *known;
        if (!shown) {
            gone.push_back(id);
        } else if (!Store[std::size_t(id)].Entry.SameFacts(*entry) || tags) {
            Store[std::size_t(id)].Entry = *entry;
            changed.push_back(id);
        }
    }
    ApplyChanges(changed, std::move(gone), std::move(added));
    emit ListingApplied();
}

void TFolderModel::ApplyChanges(const std::vector<int>& changedIds, std::vector<int> goneIds,
                                std::vector<TFolderEntry> added) {
    for (const int id : changedIds) {
        const int row = RowOfId[std::size_t(id)];
        if (row >= 0) emit dataChanged(index(row, 0), index(row, ListColumnCount - 1));
        AskTags(id);
    }
    // A change of size or date may move a row when sorted by it.
    if (!changedIds.empty() && SortBy != TListColumn::Name && SortBy != TListColumn::Type) {
        std::stable_sort(All.begin(), All.end(), [this](int a, int b) { return Before(a, b); });
        std::vector<int> order = Filtered();
        if (order != Order) Reorder(std::move(order));
    }

    if (!goneIds.empty()) {
        std::vector<char> isGone(Store.size(), 0);
        for (const int id : goneIds)
            isGone[std::size_t(id)] = 1;
        All.erase(std::remove_if(All.begin(), All.end(),
                                 [&isGone](int id) { return isGone[std::size_t(id)] != 0; }),
                  All.end());
        // Hidden ones have no row to take away.
        std::vector<int> rows;
        for (const int id : goneIds) {
            if (RowOfId[std::size_t(id)] >= 0)
                rows.push_back(RowOfId[std::size_t(id)]);
            else
                ForgetItem(id);
        }
        std::sort(rows.begin(), rows.end());
        if (rows.size() <= FewChanges) {
            // Bottom up, so the rows above keep their numbers.
            for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
                const int id = Order[std::size_t(*row)];
                RemoveRow(*row);
                ForgetItem(id);
            }
        } else {
            // Many at once: the gone rows move to the end in one step, then
            // go in one piece.
            std::vector<char> rowGone(Order.size(), 0);
            for (const int row : rows)
                rowGone[std::size_t(row)] = 1;
            std::vector<int> order;
            order.reserve(Order.size());
            for (std::size_t row = 0; row < Order.size(); ++row)
                if (!rowGone[row]) order.push_back(Order[row]);
            for (const int row : rows)
                order.push_back(Order[std::size_t(row)]);
            Reorder(std::move(order));
            const int first = Count() - int(rows.size());
            beginRemoveRows(QModelIndex(), first, Count() - 1);
            for (int row = first; row < Count(); ++row)
                ForgetItem(Order[std::size_t(row)]);
            Order.resize(std::size_t(first));
            RebuildRows();
            endRemoveRows();
        }
    }

    if (!added.empty()) {
        if (added.size() <= FewChanges) {
            for (TFolderEntry& entry : added) {
                const int id = AddItem(std::move(entry));
                InsertVisibleRow(id);
                AskTags(id);
            }
        } else {
            std::vector<int> ids;
            for (TFolderEntry& entry : added) {
                const int id = AddItem(std::move(entry));
                ids.push_back(id);
                All.push_back(id);
            }
            std::stable_sort(All.begin(), All.end(), [this](int a, int b) { return Before(a, b); });
            // The new rows that are shown come at the end, then take their
            // places in one re-sorting.
            const int first = Count();
            std::vector<int> shown;
            for (const int id : ids)
                if (Visible(id)) shown.push_back(id);
            if (!shown.empty()) {
                beginInsertRows(QModelIndex(), first, first + int(shown.size()) - 1);
                Order.insert(Order.end(), shown.begin(), shown.end());
                RebuildRows();
                endInsertRows();
                Reorder(Filtered());
            }
            for (const int id : ids)
                AskTags(id);
        }
    }
    RunTagJobs();
}

void TFolderModel::RemoveRow(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    Order.erase(Order.begin() + row);
    RebuildRows();
    endRemoveRows();
}

void TFolderModel::InsertVisibleRow(int id) {
    const auto before = [this](int a, int b) { return Before(a, b); };
    if (std::find(All.begin(), All.end(), id) == All.end())
        All.insert(std::upper_bound(All.begin(), All.end(), id, before), id);
    if (!Visible(id) || RowOfId[std::size_t(id)] >= 0) return;
    // The rows are All's shown ones in All's order, so the sort finds the
    // place among them too.
    const auto place = std::upper_bound(Order.begin(), Order.end(), id, before);
    const int row = int(place - Order.begin());
    beginInsertRows(QModelIndex(), row, row);
    Order.insert(place, id);
    RebuildRows();
    endInsertRows();
}

bool TFolderModel::Visible(int id) const {
    const TItem& item = Store[std::size_t(id)];
    return item.Alive && (!Filter.Active() || item.Pinned || item.Verdict == TFilterVerdict::Shown);
}

void TFolderModel::Judge(int id) {
    TItem& item = Store[std::size_t(id)];
    item.Verdict = Filter.Active() ? FilterVerdict(Filter, item.Entry, item.Tags.get())
                                   : TFilterVerdict::Shown;
}

std::vector<int> TFolderModel::Filtered() const {
    if (!Filter.Active()) return All;
    std::vector<int> shown;
    shown.reserve(All.size());
    for (const int id : All)
        if (Visible(id)) shown.push_back(id);
    return shown;
}

void TFolderModel::SetRowFilter(const TListFilter& filter) {
    if (filter == Filter) return;
    Filter = filter;
    // What was kept in view was kept for the filter before.
    for (TItem& item : Store)
        item.Pinned = false;
    EvalQueue.clear();
    EvalNext = 0;
    if (!Filter.Active()) {
        // Every row again: nothing to judge.
        EvalTimer->stop();
        std::vector<int> order = Filtered();
        if (order != Order) Reorder(std::move(order), QAbstractItemModel::NoLayoutChangeHint);
        emit FilterApplied();
        return;
    }
    if (!Listing) return; // the listing under way judges its entries itself
    EvalQueue = All;
    EvalTimer->start();
}

void TFolderModel::JudgeSome() {
    QElapsedTimer slice;
    slice.start();
    while (EvalNext < EvalQueue.size()) {
        const int id = EvalQueue[EvalNext++];
        if (Store[std::size_t(id)].Alive) Judge(id);
        if (EvalNext % JudgeStride == 0 && slice.elapsed() >= JudgeSliceMs) return;
    }
    EvalTimer->stop();
    EvalQueue.clear();
    EvalNext = 0;
    std::vector<int> order = Filtered();
    if (order != Order) Reorder(std::move(order), QAbstractItemModel::NoLayoutChangeHint);
    emit FilterApplied();
}

void TFolderModel::UpdateVisibility(const std::vector<int>& ids) {
    if (!Filter.Active()) return;
    std::vector<int> changed;
    for (const int id : ids) {
        if (!Store[std::size_t(id)].Alive) continue;
        const bool was = Visible(id);
        Judge(id);
        if (Visible(id) != was) changed.push_back(id);
    }
    if (changed.empty()) return;
    if (changed.size() > FewChanges) {
        Reorder(Filtered(), QAbstractItemModel::NoLayoutChangeHint);
        return;
    }
    for (const int id : changed) {
        if (Visible(id))
            InsertVisibleRow(id);
        else if (const int row = RowOfId[std::size_t(id)]; row >= 0)
            RemoveRow(row);
    }
}

void TFolderModel::KeepInView(const QByteArray& name) {
    const auto known = IdOfName.constFind(name);
    if (known == IdOfName.constEnd()) return;
    Store[std::size_t(*known)].Pinned = true;
    InsertVisibleRow(*known);
}

int TFolderModel::AddItem(TFolderEntry entry) {
    const int id = int(Store.size());
    IdOfName.insert(entry.Name, id);
    Store.push_back(TItem{std::move(entry), nullptr, 0, true});
    RowOfId.push_back(-1);
    // Judged by the filter as it comes; its tags, when the filter needs
    // them, judge it again once read.
    Judge(id);
    return id;
}

void TFolderModel::ForgetItem(int id) {
    TItem& item = Store[std::size_t(id)];
    IdOfName.remove(item.Entry.Name);
    item.Alive = false;
    item.Entry = TFolderEntry();
    item.Tags.reset();
    RowOfId[std::size_t(id)] = -1;
}

void TFolderModel::RebuildRows() {
    RowOfId.assign(Store.size(), -1);
    for (std::size_t row = 0; row < Order.size(); ++row)
        RowOfId[std::size_t(Order[row])] = int(row);
}

void TFolderModel::Reorder(std::vector<int> order, QAbstractItemModel::LayoutChangeHint hint) {
    emit layoutAboutToBeChanged({}, hint);
    const std::vector<int> before = std::move(Order);
    Order = std::move(order);
    RebuildRows();
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        const int row = RowOfId[std::size_t(before[std::size_t(index.row())])];
        to << (row < 0 ? QModelIndex() : createIndex(row, index.column()));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, hint);
}

bool TFolderModel::Before(int a, int b) const {
    const TItem& x = Store[std::size_t(a)];
    const TItem& y = Store[std::size_t(b)];
    return EntryBefore(x.Entry, x.Tags.get(), y.Entry, y.Tags.get(), SortBy, Direction);
}

void TFolderModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ListColumnCount) return;
    SortBy = TListColumn(column);
    Direction = order;
    std::stable_sort(All.begin(), All.end(), [this](int a, int b) { return Before(a, b); });
    std::vector<int> rows = Filtered();
    if (rows != Order) Reorder(std::move(rows));
}

const TFolderEntry& TFolderModel::EntryAt(int row) const {
    return Store[std::size_t(Order[std::size_t(row)])].Entry;
}

const TFileTags* TFolderModel::TagsAt(int row) const {
    return Store[std::size_t(Order[std::size_t(row)])].Tags.get();
}

QByteArray TFolderModel::PathAt(int row) const {
    const QByteArray& name = EntryAt(row).Name;
    return FolderBytes.endsWith('/') ? FolderBytes + name : FolderBytes + '/' + name;
}

int TFolderModel::RowOfName(const QByteArray& name) const {
    const auto known = IdOfName.constFind(name);
    return known == IdOfName.constEnd() ? -1 : RowOfId[std::size_t(*known)];
}

int TFolderModel::MakeFolder(const QByteArray& name) {
    if (FolderBytes.isEmpty() || name.isEmpty()) return ENOENT;
    const QByteArray path =
        FolderBytes.endsWith('/') ? FolderBytes + name : FolderBytes + '/' + name;
    // A folder the user makes is an ordinary one: what the umask leaves of
    // 0777, as mkdir(1) makes it.
    if (::mkdir(path.constData(), 0777) != 0) return errno;
    Touch(name);
    // Listed at once, before the watcher tells of it; the watcher's news
    // then finds it in place.
    std::optional<TFolderEntry> entry = ReadEntry(FolderBytes, name);
    if (entry && Listing && !IdOfName.contains(name)) ApplyChanges({}, {}, {std::move(*entry)});
    // Made to be named next: shown whatever the filter says.
    KeepInView(name);
    return 0;
}

int TFolderModel::Rename(int row, const QByteArray& name) {
    if (row < 0 || row >= Count() || name.isEmpty() || name.contains('/')) return EINVAL;
    const int id = Order[std::size_t(row)];
    TFolderEntry& entry = Store[std::size_t(id)].Entry;
    const QByteArray folder = FolderBytes.endsWith('/') ? FolderBytes : FolderBytes + '/';
    if (const int error =
            RenameNoReplace((folder + entry.Name).toStdString(), (folder + name).toStdString()))
        return error;
    Touch(entry.Name);
    Touch(name);
    IdOfName.remove(entry.Name);
    entry.Name = name;
    entry.ValidName = IsUtf8(name);
    entry.Shown = QString::fromUtf8(name);
    entry.Type = TypeText(entry);
    IdOfName.insert(name, id);
    emit dataChanged(index(row, 0), index(row, ListColumnCount - 1));
    // The entry just renamed stays in sight, whether or not its new name
    // passes the filter; in All it moves to its new name's place.
    Store[std::size_t(id)].Pinned = true;
    All.erase(std::find(All.begin(), All.end(), id));
    All.insert(
        std::upper_bound(All.begin(), All.end(), id, [this](int a, int b) { return Before(a, b); }),
        id);

    // The row moves to where its new name belongs.
    std::vector<int> others = Order;
    others.erase(others.begin() + row);
    const int place = int(std::upper_bound(others.begin(), others.end(), id,
                                           [this](int a, int b) { return Before(a, b); }) -
                          others.begin());
    if (place != row) {
        beginMoveRows(QModelIndex(), row, row, QModelIndex(), place > row ? place + 1 : place);
        others.insert(others.begin() + place, id);
        Order = std::move(others);
        RebuildRows();
        endMoveRows();
    }
    return 0;
}

void TFolderModel::SetTagReading(const TFileTagReading& how) {
    TagHow = how;
    // Tags read the old way (another code page) are read again; each shows
    // as it was until its new reading comes.
    if (!ReadTags) return;
    for (const int id : Order)
        AskTags(id);
    RunTagJobs();
}

void TFolderModel::SetReadTags(bool on) {
    if (on == ReadTags) return;
    ReadTags = on;
    if (on) {
        AskAllTags();
        RunTagJobs();
    } else {
        TagQueue.clear();
    }
}

void TFolderModel::AskAllTags() {
    // The hidden entries too: a filter on tags judges them by what is read.
    for (const int id : All)
        if (!Store[std::size_t(id)].Tags) AskTags(id);
    RunTagJobs();
}

void TFolderModel::AskTags(int id) {
    TItem& item = Store[std::size_t(id)];
    // Tags not read now are stale by the time the columns come back.
    if (!ReadTags) item.Tags.reset();
    if (!ReadTags || !item.Alive || item.Entry.Folder) return;
    ++item.Ticket;
    TagQueue.push_back(id);
}

void TFolderModel::RunTagJobs() {
    const int most = std::max(1, TagThreads);
    while (TagBatchesRunning < most && !TagQueue.empty()) {
        // The files waiting are shared out among the threads free.
        const std::size_t share =
            std::min(TagJobSize, (TagQueue.size() + std::size_t(most - TagBatchesRunning) - 1) /
                                     std::size_t(most - TagBatchesRunning));
        std::vector<TTagJob> jobs;
        while (jobs.size() < share && !TagQueue.empty()) {
            const int id = TagQueue.front();
            TagQueue.pop_front();
            const TItem& item = Store[std::size_t(id)];
            if (!item.Alive) continue;
            // Only regular files are opened: a FIFO or a device would block
            // or never end. A row the filter hides is read too.
            const QByteArray& name = item.Entry.Name;
            jobs.push_back(
                {id, item.Ticket,
                 FolderBytes.endsWith('/') ? FolderBytes + name : FolderBytes + '/' + name,
                 item.Entry.RegularFile});
        }
        if (jobs.empty()) break;
        ++TagBatchesRunning;
        const std::shared_ptr<TMailbox> mailbox = Mailbox;
        const std::shared_ptr<std::atomic<bool>> cancel = Cancel;
        TagPool->start(
            [mailbox, cancel, jobs = std::move(jobs), how = TagHow, generation = Generation] {
                auto results = std::make_shared<std::vector<TTagResult>>();
                TBatchClock clock;
                // The volume labels are asked once for the files of a job.
                TSharedFileFacts facts;
                for (std::size_t done = 0; done < jobs.size(); ++done) {
                    if (cancel->load()) return;
                    const TTagJob& job = jobs[done];
                    results->push_back(
                        {job.Id, job.Ticket,
                         job.Readable ? ReadFileTags(job.Path, how, &facts, true) : TFileTags()});
                    const bool last = done + 1 == jobs.size();
                    if (results->size() < TagReportSize && !last) continue;
                    const bool waited = clock.Waited();
                    mailbox->Post([mailbox, results, generation, last, waited] {
                        mailbox->Model->ApplyTags(generation, *results, last, waited);
                    });
                    results = std::make_shared<std::vector<TTagResult>>();
                    clock = TBatchClock();
                }
            });
    }
}

void TFolderModel::ApplyTags(quint64 generation, const std::vector<TTagResult>& results,
                             bool jobDone, bool waited) {
    if (generation != Generation) return;
    if (jobDone) --TagBatchesRunning;
    // The files come from the disk, not the page cache: the threads wait
    // more than they work, and more of them keep the disk busy.
    if (waited && TagThreads < TagPool->maxThreadCount()) {
        TagThreads = TagPool->maxThreadCount();
        RunTagJobs();
    }
    int first = Count(), last = -1;
    std::vector<int> arrived;
    for (const TTagResult& result : results) {
        TItem& item = Store[std::size_t(result.Id)];
        // Asked for again meanwhile: the newer reading will come.
        if (!item.Alive || item.Ticket != result.Ticket) continue;
        item.Tags = std::make_unique<TFileTags>(result.Tags);
        arrived.push_back(result.Id);
        const int row = RowOfId[std::size_t(result.Id)];
        if (row < 0) continue;
        first = std::min(first, row);
        last = std::max(last, row);
    }
    if (last >= 0)
        emit dataChanged(index(first, int(TListColumn::Title)), index(last, ListColumnCount - 1));
    // A filter that needs tags judges the files they came for.
    if (Filter.NeedsTags()) UpdateVisibility(arrived);
    if (!jobDone) return;
    RunTagJobs();
    if (!TagsComplete()) return;
    // Sorted by a tag: the rows take their places once every tag is known.
    if (ListColumn(int(SortBy)).Tag) sort(int(SortBy), Direction);
    emit TagsRead();
}

QModelIndex TFolderModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || row >= Count() || column < 0 || column >= ListColumnCount)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex TFolderModel::parent(const QModelIndex& /*child*/) const {
    return QModelIndex();
}

QModelIndex TFolderModel::sibling(int row, int column, const QModelIndex& /*index*/) const {
    return index(row, column);
}

int TFolderModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

int TFolderModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ListColumnCount;
}

QVariant TFolderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count()) return QVariant();
    const TListColumnDef& column = ListColumn(index.column());
    const TItem& item = Store[std::size_t(Order[std::size_t(index.row())])];
    const TFolderEntry& entry = item.Entry;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return CellText(column.Id, entry, item.Tags.get());
    case Qt::DecorationRole:
        if (column.Id != TListColumn::Name) return QVariant();
        if (FolderIcon.isNull()) {
            const QFileIconProvider icons;
            FolderIcon = icons.icon(QFileIconProvider::Folder);
            FileIcon = icons.icon(QFileIconProvider::File);
        }
        return entry.Folder ? FolderIcon : FileIcon;
    case Qt::ToolTipRole:
        // A name that is not UTF-8 cannot be shown as it is: its bytes can.
        if (column.Id == TListColumn::Name && !entry.ValidName) return NotUtf8Tip(entry.Name);
        if (item.Tags && column.Tag) {
            const QString tip = DisagreementTip(column.Id, *item.Tags);
            if (!tip.isEmpty()) return tip;
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        return column.Numeric ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::FontRole:
    case Qt::ForegroundRole: {
        // A field the two tags disagree in, and the version of an ID3v2 tag
        // that disagrees, in the colour of a difference.
        if (role == Qt::ForegroundRole && item.Tags && column.Tag &&
            (item.Tags->HasTag || column.Id != TListColumn::Title) &&
            ShowsDisagreement(column.Id, *item.Tags))
            return QBrush(DisagreementColour());
        // Files that are not audio, or have no ID3v1 tag, carry their mark in
        // grey italics.
        if (column.Id != TListColumn::Title || !item.Tags || TagMark(*item.Tags).isEmpty())
            return QVariant();
        if (role == Qt::ForegroundRole) return QPalette().brush(QPalette::Disabled, QPalette::Text);
        QFont font;
        font.setItalic(true);
        return font;
    }
    default:
        return QVariant();
    }
}

QVariant TFolderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ListColumnCount)
        return QVariant();
    if (role == Qt::DisplayRole) return tr(ListColumn(section).Caption);
    // A click on a new column's header sorts it up, whatever the style.
    if (role == Qt::InitialSortOrderRole) return Qt::AscendingOrder;
    if (role == Qt::TextAlignmentRole && ListColumn(section).Numeric)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

Qt::ItemFlags TFolderModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags =
        Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    // A rename changes the folder, not the file: a read-only file in a
    // folder the user may write is renamed like any other.
    if (index.column() == 0 && Writable) flags |= Qt::ItemIsEditable;
    if (EntryAt(index.row()).Folder) flags |= Qt::ItemIsDropEnabled;
    return flags;
}

bool TFolderModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 0 || role != Qt::EditRole) return false;
    const int error = Rename(index.row(), NativePath(value.toString()));
    errno = error;
    return error == 0;
}
