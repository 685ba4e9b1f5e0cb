#pragma once

#include <QAbstractItemModel>
#include <QByteArray>
#include <QHash>
#include <QIcon>

#include <memory>
#include <vector>

class TFolderSetWatch;

// The folder tree's model: every folder of the file system under "/",
// hidden ones and links to folders included, each name kept as its bytes,
// so that a folder whose name is not UTF-8 has its node as it has its row
// in the file list (shown with U+FFFD, its bytes in the tooltip). A node's
// subfolders are read on a worker thread when it is first opened (or a path
// below it is asked for), sorted as the list sorts names, and read again
// whenever the folder gains or loses an entry (one inotify watch for every
// folder read) or is refreshed; nodes still there keep their place, and so
// the selection and what is open. Paths given and returned are QStrings in
// the lossless form of PosixPath.h.
class TFolderTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit TFolderTreeModel(QObject* parent = nullptr);
    ~TFolderTreeModel() override;

    // The node of the folder at path, made (with the nodes above it) when
    // its folders have not been read yet; invalid when path is no folder.
    using QAbstractItemModel::index;
    QModelIndex index(const QString& path, int column = 0);
    // The folder of a node, as the file system spells it.
    QString filePath(const QModelIndex& index) const;
    QByteArray PathBytes(const QModelIndex& index) const;
    // Whether the subfolders of a node have been read.
    bool IsRead(const QModelIndex& index) const;

    // Reads the node's subfolders again (for the first time, when never
    // read); FolderRead follows.
    void Reread(const QModelIndex& index);
    // Makes the folder name (lossless form) in the node's folder and lists
    // it at once; invalid, with errno set, when it cannot be made.
    QModelIndex mkdir(const QModelIndex& parent, const QString& name);
    // Whether folders are watched for changes (on at first).
    void SetWatching(bool on);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Renames the folder (EditRole, lossless form) without replacing
    // anything; false with errno set when it fails.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // The subfolders of the node at index have been read (again).
    void FolderRead(const QModelIndex& index);

private:
    struct TNode;
    struct TMailbox;
    std::unique_ptr<TNode> Top; // holds "/" as its one child
    QHash<quint64, TNode*> Nodes;
    quint64 NextId = 1;
    std::shared_ptr<TMailbox> Mailbox;
    TFolderSetWatch* Watch;
    bool Watching = true;
    mutable QIcon FolderIcon, DriveIcon;

    TNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const TNode* node) const;
    QByteArray PathOf(const TNode* node) const;
    // A new node for name under parent, at its sorted place.
    TNode* AddChild(TNode* parent, const QByteArray& name);
    void Forget(TNode* node);
    void StartReading(TNode* node);
    // The subfolders read for node: gone ones go, new ones come, the others
    // stay where they are.
    void ApplyReading(TNode* node, std::vector<QByteArray> names);
    void Renumber(TNode* node, std::size_t from = 0);
};
