// The folder tree reaches every folder the list can show, whatever bytes
// its name holds: the tree's model lists folders (and links to them) by
// their bytes, read off the UI thread when a node is opened, follows the
// disk through its watches, renames and makes folders in place; in the
// window a folder whose name is not UTF-8 is chosen in the tree, and the
// folder the window was left in comes back at the next start by its bytes.

#include "TestFiles.h"
#include "WindowFixture.h"
#include "window/common/PosixPath.h"
#include "window/main/MainWindow.h"
#include "window/settings/IniFile.h"
#include "window/settings/Settings.h"
#include "window/shell/FolderTreeModel.h"
#include "window/shell/ShellList.h"
#include "window/shell/ShellTree.h"

#include <QTest>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Latin-1 "café": a name from old media, not UTF-8.
const QByteArray Latin1("caf\xE9");

// A temporary folder made and removed through bytes: QTemporaryDir cannot
// remove a name that is not UTF-8.
class TByteFolder {
public:
    TByteFolder() {
        char pattern[] = "/tmp/FolderTreeTest-XXXXXX";
        Path = ::mkdtemp(pattern);
    }
    ~TByteFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path.toStdString(), ignored);
    }
    QByteArray operator()(const QByteArray& name) const { return Path + '/' + name; }
    bool MakeFolder(const QByteArray& name) const {
        return ::mkdir((*this)(name).constData(), 0755) == 0;
    }

    QByteArray Path;
};

QStringList Names(TFolderTreeModel& model, const QModelIndex& node) {
    QStringList names;
    for (int row = 0; row < model.rowCount(node); ++row)
        names << model.index(row, 0, node).data().toString();
    return names;
}

bool WaitUntilRead(TFolderTreeModel& model, const QModelIndex& node) {
    if (model.canFetchMore(node)) model.fetchMore(node);
    return QTest::qWaitFor([&] { return model.IsRead(node); }, 5000);
}

} // namespace

class TFolderTreeTest : public QObject {
    Q_OBJECT

private slots:
    void EveryFolderHasItsNodeByItsBytes() {
        TByteFolder dir;
        for (const QByteArray& name : {QByteArray("plain"), Latin1, QByteArray(".hidden"),
                                       QByteArray("track 10"), QByteArray("track 9")})
            QVERIFY(dir.MakeFolder(name));
        QVERIFY(WriteRawFile(dir("file.mp3"), fixtures::Bytes{1, 2, 3}));
        QVERIFY(::symlink("plain", dir("link").constData()) == 0);
        QVERIFY(::symlink("nowhere", dir("dangling").constData()) == 0);

        TFolderTreeModel model;
        const QModelIndex top = model.index(PathFromNative(dir.Path));
        QVERIFY(top.isValid());
        QVERIFY(model.hasChildren(top)); // not read: it may hold folders
        QVERIFY(WaitUntilRead(model, top));
        const QString cafe = QStringLiteral("caf") + QChar(QChar::ReplacementCharacter);
        QCOMPARE(Names(model, top),
                 QStringList({".hidden", cafe, "link", "plain", "track 9", "track 10"}));
        const QModelIndex node = model.index(1, 0, top);
        QCOMPARE(model.PathBytes(node), dir(Latin1));
        QCOMPARE(NativePath(model.filePath(node)), dir(Latin1));
        QVERIFY(node.data(Qt::ToolTipRole).toString().contains(QStringLiteral("\\xE9")));
        QVERIFY(!model.index(3, 0, top).data(Qt::ToolTipRole).isValid());
        // The same node for its path, and for its path's lossless text.
        QCOMPARE(model.index(PathFromNative(dir(Latin1))), node);
        // A folder that holds nothing shows it once read.
        QVERIFY(WaitUntilRead(model, node));
        QVERIFY(!model.hasChildren(node));
        QVERIFY(!model.index(PathFromNative(dir("file.mp3"))).isValid());
    }

    // A node asked for by its path before its folder is read keeps its
    // place (and with it a view's selection) when the folder arrives.
    void ANodeMadeFromItsPathStays() {
        TByteFolder dir;
        QVERIFY(dir.MakeFolder("a") && dir.MakeFolder("m") && dir.MakeFolder("m/deep") &&
                dir.MakeFolder("z"));
        TFolderTreeModel model;
        const QPersistentModelIndex deep = model.index(PathFromNative(dir("m/deep")));
        QVERIFY(deep.isValid());
        const QModelIndex top = model.index(PathFromNative(dir.Path));
        QCOMPARE(Names(model, top), QStringList{"m"});
        QVERIFY(WaitUntilRead(model, top));
        QCOMPARE(Names(model, top), QStringList({"a", "m", "z"}));
        QVERIFY(deep.isValid());
        QCOMPARE(model.PathBytes(deep), dir("m/deep"));
        QVERIFY(!model.index(PathFromNative(dir("nothing"))).isValid());
    }

    void TheTreeFollowsTheDisk() {
        TByteFolder dir;
        QVERIFY(dir.MakeFolder("old"));
        TFolderTreeModel model;
        const QModelIndex top = model.index(PathFromNative(dir.Path));
        QVERIFY(WaitUntilRead(model, top));
        QVERIFY(dir.MakeFolder(Latin1));
        QVERIFY(QTest::qWaitFor([&] { return model.rowCount(top) == 2; }, 5000));
        QVERIFY(::rename(dir("old").constData(), dir("new").constData()) == 0);
        QVERIFY(::rmdir(dir(Latin1).constData()) == 0);
        QVERIFY(QTest::qWaitFor([&] { return Names(model, top) == QStringList{"new"}; }, 5000));
        // A file coming or going changes no node.
        QVERIFY(WriteRawFile(dir("file.mp3"), fixtures::Bytes{1}));
        QTest::qWait(300);
        QCOMPARE(Names(model, top), QStringList{"new"});
    }

    void RenameAndNewFolderInPlace() {
        TByteFolder dir;
        QVERIFY(dir.MakeFolder("b") && dir.MakeFolder("b/inner") && dir.MakeFolder("c"));
        TFolderTreeModel model;
        const QModelIndex top = model.index(PathFromNative(dir.Path));
        QVERIFY(WaitUntilRead(model, top));
        const QPersistentModelIndex inner = model.index(PathFromNative(dir("b/inner")));
        const QPersistentModelIndex b = model.index(0, 0, top);
        QVERIFY(model.setData(b, QStringLiteral("d"), Qt::EditRole));
        QCOMPARE(Names(model, top), QStringList({"c", "d"}));
        QCOMPARE(model.PathBytes(inner), dir("d/inner"));
        struct stat facts {};
        QVERIFY(::stat(dir("d/inner").constData(), &facts) == 0);
        // Never over another folder.
        errno = 0;
        QVERIFY(!model.setData(b, QStringLiteral("c"), Qt::EditRole));
        QCOMPARE(errno, EEXIST);
        QVERIFY(!model.setData(b, QStringLiteral("x/y"), Qt::EditRole));

        const QModelIndex made = model.mkdir(top, PathFromNative(Latin1));
        QVERIFY(made.isValid());
        QCOMPARE(model.PathBytes(made), dir(Latin1));
        QVERIFY(::stat(dir(Latin1).constData(), &facts) == 0 && S_ISDIR(facts.st_mode));
        QVERIFY(!model.mkdir(top, QStringLiteral("c")).isValid());
    }

    // In the window: the folder is chosen in the tree, and the next start
    // comes back to it, not to its parent.
    void TheWindowReachesAndRemembersTheFolderByItsBytes() {
        TWindowFixture fixture;
        const QByteArray home = QFile::encodeName(fixture.Home());
        const QByteArray odd = home + '/' + Latin1;
        QVERIFY(::mkdir(odd.constData(), 0755) == 0);
        QVERIFY(WriteRawFile(odd + "/song.mp3", fixtures::Bytes{1, 2, 3}));
        {
            std::unique_ptr<TfmMain> window = fixture.Open();
            QVERIFY(window);
            TShellTree* tree = window->ShellTree;
            const QModelIndex node = tree->Model()->index(PathFromNative(odd));
            QVERIFY(node.isValid());
            tree->expand(node.parent());
            tree->scrollTo(node);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualRect(node).center());
            QCOMPARE(window->ShellList->PathBytes(), odd + '/');
            // The node chosen is both the current and the selected one.
            QCOMPARE(tree->selectionModel()->selectedIndexes(), QModelIndexList{node});
            QCOMPARE(tree->currentIndex(), node);
            QVERIFY(WaitForList(*window));
            QCOMPARE(ShownNames(*window->ShellList), QStringList{"song.mp3"});
            QVERIFY(window->close());
        }
        TIniFile ini;
        QCOMPARE(ini.Load(fixture.SettingsFile()), TIniFile::TLoadResult::Loaded);
        QCOMPARE(ini.ReadString(Settings::MainFormSection, QStringLiteral("ShellList.Path")),
                 fixture.Home() + QStringLiteral("/caf%E9/"));
        std::unique_ptr<TfmMain> window = fixture.Open();
        QVERIFY(window);
        QCOMPARE(window->ShellList->PathBytes(), odd + '/');
        QCOMPARE(window->ShellTree->Model()->PathBytes(window->ShellTree->currentIndex()), odd);
    }
};

QTEST_MAIN(TFolderTreeTest)

#include "FolderTreeTest.moc"
