/*
 * Keeps the folders as a tree of nodes that is filled as it is opened. A view asks through
 * fetchMore, StartReading reads the subfolders on a pool thread, and the names come back through
 * the mailbox to ApplyReading, which merges them into the children already there. Workers and the
 * folder watch hold node ids, not pointers, so a node that has gone is simply not found. A path
 * looked up, a new folder and a rename change the tree at once, without waiting for a reading.
 */
#include "window/shell/FolderTreeModel.h"

#include "editor/files/SafeRename.h"
#include "window/common/PosixPath.h"
#include "window/shell/FolderReader.h"
#include "window/shell/FolderSetWatch.h"
#include "window/shell/ListColumns.h"

#include <QFileIconProvider>
#include <QSet>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <sys/stat.h>

// A node's address is the internal pointer of its index, so it must stay put while it is in the
// tree. Row has to equal its position in the parent's Children; ByName and Nodes hold plain
// pointers that must go before the node does.
struct TFolderTreeModel::TNode {
    quint64 Id = 0;
    QByteArray Name; // the raw bytes; "/" for the root
    QString Shown;   // UTF-8 read, U+FFFD for each byte that is not
    bool ValidName = true;
    TNode* Parent = nullptr;
    int Row = 0;
    std::vector<std::unique_ptr<TNode>> Children; // in name order
    QHash<QByteArray, TNode*> ByName;
    bool Read = false;    // a reading of the subfolders has arrived
    bool Reading = false; // one is under way
    bool Again = false;   // and another was asked for meanwhile
};

// The way back from the worker threads, as the file list's model has it: a
// reading hands its result in here, and it runs on the model's thread
// unless the model has gone meanwhile.
struct TFolderTreeModel::TMailbox {
    std::mutex Lock;
    TFolderTreeModel* Model = nullptr;
    std::atomic<bool> Cancel{false};

    // The lock is held over both the check and the call, so the destructor cannot clear Model in
    // between. The call is queued, and Qt drops it if the model is destroyed first.
    template <class F> void Post(F apply) {
        std::lock_guard<std::mutex> guard(Lock);
        if (Model) QMetaObject::invokeMethod(Model, std::move(apply), Qt::QueuedConnection);
    }
};

namespace {

// The order of the list's names: letters without regard to case, numbers
// by their value, then the bytes, so that no two names tie.
bool NameBefore(const QString& aShown, const QByteArray& aName, const QString& bShown,
                const QByteArray& bName) {
    const int names = CompareNames(aShown, bShown);
    return names != 0 ? names < 0 : aName < bName;
}

struct TNamed {
    QString Shown;
    QByteArray Name;
};

} // namespace

TFolderTreeModel::TFolderTreeModel(QObject* parent)
    : QAbstractItemModel(parent), Top(std::make_unique<TNode>()),
      Mailbox(std::make_shared<TMailbox>()), Watch(new TFolderSetWatch(this)) {
    Mailbox->Model = this;
    // Top stands for the invalid index and is not shown; "/" is its one child.
    auto root = std::make_unique<TNode>();
    root->Id = NextId++;
    root->Name = "/";
    root->Shown = QStringLiteral("/");
    root->Parent = Top.get();
    Nodes.insert(root->Id, root.get());
    Top->ByName.insert(root->Name, root.get());
    Top->Children.push_back(std::move(root));
    // Top has nothing to read from the disk; marked as read, it makes canFetchMore say no.
    Top->Read = true;
    // The keys are node ids. A node gone since is not found, and one not read yet is left until it
    // is opened.
    connect(Watch, &TFolderSetWatch::FoldersChanged, this, [this](const QList<quint64>& keys) {
        for (const quint64 key : keys)
            if (TNode* node = Nodes.value(key); node && node->Read) StartReading(node);
    });
}

TFolderTreeModel::~TFolderTreeModel() {
    // Cancel comes first, so a reading under way stops early; the lock then waits for a Post in
    // progress, and later ones find no model. The mailbox lives on in the jobs that share it.
    Mailbox->Cancel = true;
    std::lock_guard<std::mutex> guard(Mailbox->Lock);
    Mailbox->Model = nullptr;
}

TFolderTreeModel::TNode* TFolderTreeModel::NodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<TNode*>(index.internalPointer()) : Top.get();
}

QModelIndex TFolderTreeModel::IndexOf(const TNode* node) const {
    if (node == nullptr || node == Top.get()) return QModelIndex();
    return createIndex(node->Row, 0, const_cast<TNode*>(node));
}

// Built from the names at each call, so a rename shows in the paths of everything below. "/"
// already ends in a slash and gets no second one: "/" and "usr" give "/usr", then "lib" gives
// "/usr/lib".
QByteArray TFolderTreeModel::PathOf(const TNode* node) const {
    if (node == nullptr || node == Top.get()) return QByteArray();
    if (node->Parent == Top.get()) return node->Name;
    const QByteArray above = PathOf(node->Parent);
    return above.endsWith('/') ? above + node->Name : above + '/' + node->Name;
}

QModelIndex TFolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const TNode* node = NodeOf(parent);
    if (column != 0 || row < 0 || std::size_t(row) >= node->Children.size()) return QModelIndex();
    return createIndex(row, 0, node->Children[std::size_t(row)].get());
}

QModelIndex TFolderTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return QModelIndex();
    return IndexOf(NodeOf(child)->Parent);
}

int TFolderTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    return int(NodeOf(parent)->Children.size());
}

int TFolderTreeModel::columnCount(const QModelIndex& /*parent*/) const {
    return 1;
}

bool TFolderTreeModel::hasChildren(const QModelIndex& parent) const {
    if (parent.column() > 0) return false;
    const TNode* node = NodeOf(parent);
    // A folder not read yet may hold folders: it can be opened to see.
    return !node->Read || !node->Children.empty();
}

bool TFolderTreeModel::canFetchMore(const QModelIndex& parent) const {
    const TNode* node = NodeOf(parent);
    // No while a reading is under way, or a view asking again would cause a second one through
    // Again.
    return !node->Read && !node->Reading;
}

void TFolderTreeModel::fetchMore(const QModelIndex& parent) {
    TNode* node = NodeOf(parent);
    if (node != Top.get() && !node->Read) StartReading(node);
}

bool TFolderTreeModel::IsRead(const QModelIndex& index) const {
    return NodeOf(index)->Read;
}

void TFolderTreeModel::Reread(const QModelIndex& index) {
    if (index.isValid()) StartReading(NodeOf(index));
}

void TFolderTreeModel::StartReading(TNode* node) {
    // One reading per node at a time. However many requests come meanwhile, Again turns them into
    // one more reading, which sees what the present one may have missed.
    if (node->Reading) {
        node->Again = true;
        return;
    }
    node->Reading = true;
    const std::shared_ptr<TMailbox> mailbox = Mailbox;
    // The path and id are taken here because the worker must not look at nodes, which may change
    // or go while it reads.
    QThreadPool::globalInstance()->start([mailbox, id = node->Id, path = PathOf(node)] {
        TSubfolderListing listing = ReadSubfolders(path, &mailbox->Cancel);
        if (mailbox->Cancel) return;
        mailbox->Post([mailbox, id, names = std::move(listing.Names)]() mutable {
            TFolderTreeModel* model = mailbox->Model;
            // The node may have gone meanwhile (its folder removed).
            TNode* node = model->Nodes.value(id);
            if (!node) return;
            // Cleared first, so that a receiver of FolderRead, or the check of Again below, starts
            // a new reading instead of merely setting Again.
            node->Reading = false;
            model->ApplyReading(node, std::move(names));
            if (node->Again) {
                node->Again = false;
                model->StartReading(node);
            }
        });
    });
}

// Merges a reading into the children. A folder still there keeps its node, and with it its id and
// subtree; the names are moved out, so present is filled before that.
void TFolderTreeModel::ApplyReading(TNode* node, std::vector<QByteArray> names) {
    const QModelIndex at = IndexOf(node);
    node->Read = true;
    const QSet<QByteArray> present(names.begin(), names.end());
    // The folders gone, bottom up so the rows above keep their numbers.
    for (std::size_t row = node->Children.size(); row-- > 0;) {
        TNode* child = node->Children[row].get();
        if (present.contains(child->Name)) continue;
        beginRemoveRows(at, int(row), int(row));
        // The child must leave ByName, Nodes and the watch while it still exists: the erase frees
        // it with its subtree.
        node->ByName.remove(child->Name);
        Forget(child);
        node->Children.erase(node->Children.begin() + std::ptrdiff_t(row));
        // Rows must be right before endRemoveRows, when views ask for indexes again.
        Renumber(node, row);
        endRemoveRows();
    }
    // The new ones, in runs between the nodes already there.
    std::vector<TNamed> sorted;
    sorted.reserve(names.size());
    // Brace initialization runs from left to right, so the name is decoded before it is moved
    // away.
    for (QByteArray& name : names)
        sorted.push_back({QString::fromUtf8(name), std::move(name)});
    std::sort(sorted.begin(), sorted.end(), [](const TNamed& a, const TNamed& b) {
        return NameBefore(a.Shown, a.Name, b.Shown, b.Name);
    });
    // row is the place the merge has reached in Children, and run holds the new names to go in
    // before it. With children a, d and names a, b, c, d: a takes row to 1, b and c join run, and
    // d matches, so flush inserts rows 1 to 2 and sets row to 3, where d now stands; then row
    // becomes 4.
    std::size_t row = 0;
    std::vector<TNamed> run;
    const auto flush = [&] {
        if (run.empty()) return;
        beginInsertRows(at, int(row), int(row + run.size() - 1));
        std::vector<std::unique_ptr<TNode>> made;
        for (TNamed& named : run) {
            auto child = std::make_unique<TNode>();
            child->Id = NextId++;
            child->ValidName = IsUtf8(named.Name);
            child->Name = std::move(named.Name);
            child->Shown = std::move(named.Shown);
            child->Parent = node;
            Nodes.insert(child->Id, child.get());
            node->ByName.insert(child->Name, child.get());
            made.push_back(std::move(child));
        }
        node->Children.insert(node->Children.begin() + std::ptrdiff_t(row),
                              std::make_move_iterator(made.begin()),
                              std::make_move_iterator(made.end()));
        Renumber(node, row);
        endInsertRows();
        row += run.size();
        run.clear();
    };
    for (TNamed& named : sorted) {
        if (row < node->Children.size() && node->Children[row]->Name == named.Name) {
            flush();
            ++row;
            continue;
        }
        if (node->ByName.contains(named.Name)) continue; // out of order: left where it is
        run.push_back(std::move(named));
    }
    flush();
    // Adding a key that is already watched changes nothing. Failure is ignored: the folder then
    // has no changes reported for it.
    if (Watching) Watch->Add(node->Id, PathOf(node));
    emit FolderRead(at);
}

void TFolderTreeModel::Renumber(TNode* node, std::size_t from) {
    for (std::size_t row = from; row < node->Children.size(); ++row)
        node->Children[row]->Row = int(row);
}

// Takes the whole subtree out of Nodes and the watch but frees nothing, which is left to the
// caller's erase. A reading still under way for one of these nodes then finds no node by its id.
void TFolderTreeModel::Forget(TNode* node) {
    for (const std::unique_ptr<TNode>& child : node->Children)
        Forget(child.get());
    Nodes.remove(node->Id);
    Watch->Remove(node->Id);
}

// The caller has checked that parent has no child of this name. parent's Read is left alone, so an
// unread folder can hold this one node and still be read when opened; ApplyReading then keeps the
// node.
TFolderTreeModel::TNode* TFolderTreeModel::AddChild(TNode* parent, const QByteArray& name) {
    auto child = std::make_unique<TNode>();
    child->Id = NextId++;
    child->Name = name;
    child->Shown = QString::fromUtf8(name);
    child->ValidName = IsUtf8(name);
    child->Parent = parent;
    const auto place =
        std::upper_bound(parent->Children.begin(), parent->Children.end(), child,
                         [](const std::unique_ptr<TNode>& a, const std::unique_ptr<TNode>& b) {
                             return NameBefore(a->Shown, a->Name, b->Shown, b->Name);
                         });
    const int row = int(place - parent->Children.begin());
    beginInsertRows(IndexOf(parent), row, row);
    TNode* made = child.get();
    Nodes.insert(made->Id, made);
    parent->ByName.insert(name, made);
    parent->Children.insert(place, std::move(child));
    Renumber(parent, std::size_t(row));
    endInsertRows();
    return made;
}

// Walks down from "/", making nodes for folders the tree has not read. "/usr/lib" splits into an
// empty part, which is skipped, "usr" and "lib", and walked goes from "/usr" to "/usr/lib". A part
// that has a node is taken without a look at the disk. If a part fails, nodes made for those above
// it stay.
QModelIndex TFolderTreeModel::index(const QString& path, int column) {
    const QByteArray bytes = NativePath(CleanAbsolutePath(path));
    if (column != 0 || !bytes.startsWith('/')) return QModelIndex();
    TNode* node = Top->Children.front().get();
    QByteArray walked;
    for (const QByteArray& part : bytes.split('/')) {
        if (part.isEmpty()) continue;
        walked += '/' + part;
        TNode* child = node->ByName.value(part);
        if (!child) {
            // Not read yet, or made since: a folder gets its node now.
            struct stat facts {};
            if (::stat(walked.constData(), &facts) != 0 || !S_ISDIR(facts.st_mode))
                return QModelIndex();
            child = AddChild(node, part);
        }
        node = child;
    }
    return IndexOf(node);
}

QString TFolderTreeModel::filePath(const QModelIndex& index) const {
    return PathFromNative(PathBytes(index));
}

QByteArray TFolderTreeModel::PathBytes(const QModelIndex& index) const {
    return index.isValid() ? PathOf(NodeOf(index)) : QByteArray();
}

// An invalid index means failure, with the reason in errno: EINVAL for no parent, an empty name or
// one with a slash, else what the system call left.
QModelIndex TFolderTreeModel::mkdir(const QModelIndex& parent, const QString& name) {
    TNode* node = NodeOf(parent);
    const QByteArray bytes = NativePath(name);
    if (node == Top.get() || bytes.isEmpty() || bytes.contains('/')) {
        errno = EINVAL;
        return QModelIndex();
    }
    const QByteArray above = PathOf(node);
    const QByteArray path = above.endsWith('/') ? above + bytes : above + '/' + bytes;
    // What the umask leaves of 0777, as mkdir(1) makes it.
    if (::mkdir(path.constData(), 0777) != 0) return QModelIndex();
    TNode* made = node->ByName.value(bytes);
    if (!made) made = AddChild(node, bytes);
    // Made just now, it holds nothing.
    made->Read = true;
    // Marked as read, the folder will not be read through fetchMore, so its watch is set here
    // rather than by ApplyReading.
    if (Watching) Watch->Add(made->Id, path);
    return IndexOf(made);
}

QVariant TFolderTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    const TNode* node = NodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->Shown;
    case Qt::ToolTipRole:
        // A name that is not UTF-8 cannot be shown as it is: its bytes can.
        return node->ValidName ? QVariant() : QVariant(NotUtf8Tip(node->Name));
    case Qt::DecorationRole:
        if (FolderIcon.isNull()) {
            const QFileIconProvider icons;
            FolderIcon = icons.icon(QFileIconProvider::Folder);
            DriveIcon = icons.icon(QFileIconProvider::Drive);
        }
        return node->Parent == Top.get() ? DriveIcon : FolderIcon;
    default:
        return QVariant();
    }
}

Qt::ItemFlags TFolderTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags =
        Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    // Node captions rename their folders; "/" has no name to change.
    if (NodeOf(index)->Parent != Top.get()) flags |= Qt::ItemIsEditable;
    return flags;
}

bool TFolderTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    TNode* node = NodeOf(index);
    TNode* parent = node->Parent;
    const QByteArray name = NativePath(value.toString());
    if (parent == Top.get() || name.isEmpty() || name.contains('/')) {
        errno = EINVAL;
        return false;
    }
    if (name == node->Name) return true;
    const QByteArray above = PathOf(parent);
    const QByteArray folder = above.endsWith('/') ? above : above + '/';
    // The disk goes first: a rename that fails leaves the tree as it was.
    if (const int error =
            RenameNoReplace((folder + node->Name).toStdString(), (folder + name).toStdString())) {
        errno = error;
        return false;
    }
    // The old name is the key in ByName, so it goes before Name changes. If the watch then has the
    // parent read again, the new name is found here and the node stays.
    parent->ByName.remove(node->Name);
    node->Name = name;
    node->Shown = QString::fromUtf8(name);
    node->ValidName = IsUtf8(name);
    parent->ByName.insert(name, node);
    emit dataChanged(index, index);
    // The node moves to where its new name belongs; what it holds, and its
    // watch, go with it.
    const int from = node->Row;
    // to counts the siblings before the new name, which is the node's row once it has been taken
    // out. beginMoveRows counts with the node still in, hence to + 1 when it moves down. Renaming
    // a to cc among a, b, c, d: from is 0, to is 2, the destination passed is 3, and the order
    // becomes b, c, cc, d.
    int to = 0;
    for (const std::unique_ptr<TNode>& other : parent->Children)
        if (other.get() != node && NameBefore(other->Shown, other->Name, node->Shown, node->Name))
            ++to;
    if (to != from) {
        const QModelIndex holder = IndexOf(parent);
        beginMoveRows(holder, from, from, holder, to > from ? to + 1 : to);
        std::unique_ptr<TNode> moving = std::move(parent->Children[std::size_t(from)]);
        parent->Children.erase(parent->Children.begin() + from);
        parent->Children.insert(parent->Children.begin() + to, std::move(moving));
        Renumber(parent);
        endMoveRows();
    }
    return true;
}
