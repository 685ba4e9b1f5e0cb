// The file-manager commands and the handlers that keep the file display and
// the status bar in step with the shell controls.

#include "window/main/MainWindow.h"

#include "editor/tag/TagEditor.h"
#include "window/bars/BarCombo.h"
#include "window/bars/BarManager.h"
#include "window/common/PosixPath.h"
#include "window/files/ShellOperations.h"
#include "window/inspector/Inspector.h"
#include "window/shell/ListFilterBar.h"
#include "window/shell/LocationField.h"
#include "window/shell/LocationPath.h"
#include "window/shell/ShellLink.h"
#include "window/shell/ShellList.h"
#include "window/shell/ShellTree.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QStatusBar>

namespace {

// How long a note about a path that cannot be opened stays over the panels.
constexpr int MessageTimeout = 10000;

// The keys whose release shows the item the keyboard moved to, as the
// desktop's virtual-key codes name them: 33 to 40 (Page Up, Page Down, End,
// Home, Left, Up, Right, Down) and 97 to 105 (keypad 1 to 9 with Num Lock
// on, which Qt reports as digits from the keypad).
struct TNavigationKey {
    int VirtualKey;
    int QtKey;
};
constexpr TNavigationKey NavigationKeys[] = {
    {33, Qt::Key_PageUp}, {34, Qt::Key_PageDown}, {35, Qt::Key_End},   {36, Qt::Key_Home},
    {37, Qt::Key_Left},   {38, Qt::Key_Up},       {39, Qt::Key_Right}, {40, Qt::Key_Down},
    {97, Qt::Key_1},      {98, Qt::Key_2},        {99, Qt::Key_3},     {100, Qt::Key_4},
    {101, Qt::Key_5},     {102, Qt::Key_6},       {103, Qt::Key_7},    {104, Qt::Key_8},
    {105, Qt::Key_9},
};

bool IsNavigationKey(int key, Qt::KeyboardModifiers modifiers) {
    for (const TNavigationKey& navigation : NavigationKeys) {
        if (navigation.QtKey != key) continue;
        // The digits count only from the keypad; the row above the letters
        // types into the list's search.
        const bool digit = key >= Qt::Key_1 && key <= Qt::Key_9;
        return !digit || modifiers.testFlag(Qt::KeypadModifier);
    }
    return false;
}

} // namespace

// The list or tree holds the focus when its own view has it (an open
// caption editor does not count: the verbs then belong to the editor).
static bool ListFocused(const TfmMain& window) {
    return window.focusWidget() != nullptr &&
           window.focusWidget() == window.ShellList->CurrentView();
}

static bool TreeFocused(const TfmMain& window) {
    return window.focusWidget() != nullptr && window.focusWidget() == window.ShellTree;
}

static void RunVerb(TfmMain& window, const QString& verb) {
    if (ListFocused(window)) window.ShellList->InvokeCommand(verb);
    if (TreeFocused(window)) window.ShellTree->InvokeCommand(verb);
}

void TfmMain::bbCutClick(QObject* /*Sender*/) {
    RunVerb(*this, QStringLiteral("cut"));
}

void TfmMain::bbCopyClick(QObject* /*Sender*/) {
    RunVerb(*this, QStringLiteral("copy"));
}

void TfmMain::bbDeleteClick(QObject* /*Sender*/) {
    RunVerb(*this, QStringLiteral("delete"));
}

void TfmMain::bbRenameClick(QObject* /*Sender*/) {
    if (ListFocused(*this)) ShellList->EditCurrentName();
    if (TreeFocused(*this)) ShellTree->EditCurrentName();
}

void TfmMain::bbPropertiesClick(QObject* /*Sender*/) {
    const bool list = ListFocused(*this);
    if ((list && ShellList->SelectedCount() > 0) || TreeFocused(*this)) {
        RunVerb(*this, QStringLiteral("properties"));
        return;
    }
    // Never nothing: with the focus elsewhere (the inspector, a bar's box)
    // the file the inspector shows, else what the list has selected; the
    // list with nothing selected, the folder it shows.
    QStringList paths;
    if (!list && Editor && GetEditState() != esNone)
        paths << PathFromNative(QByteArray::fromStdString(Editor->FileName()));
    else if (!list)
        paths = ShellList->SelectedPaths();
    if (paths.isEmpty() && !ShellLink->Path().isEmpty()) paths << ShellLink->Path();
    ShellOperations->ShowProperties(paths);
}

void TfmMain::bbPasteClick(QObject* /*Sender*/) {
    // A paste into the list re-reads the list itself.
    if (ListFocused(*this)) {
        ShellList->PasteIntoFolder();
        return;
    }
    if (TreeFocused(*this)) ShellTree->InvokeCommand(QStringLiteral("paste"));
    ShellList->SmartRefresh();
}

void TfmMain::bbNewFolderClick(QObject* /*Sender*/) {
    ShellList->setFocus();
    if (!ListFocused(*this) || ShellList->IsEditing()) return;
    const QString name = tr("New Folder");
    if (!ShellList->CreateFolder(name)) return;
    QCoreApplication::processEvents();
    ShellList->SmartRefresh();
    // The list keeps its sort order, so the new folder is found by name
    // rather than taken as the last item.
    ShellList->EditItem(name);
}

void TfmMain::bbUpFolderClick(QObject* /*Sender*/) {
    ShellTree->SelectParent();
}

void TfmMain::bbRefreshClick(QObject* /*Sender*/) {
    if (ListFocused(*this)) ShellList->SmartRefresh();
    if (TreeFocused(*this)) ShellTree->RefreshNode();
    QWidget* focus = focusWidget();
    if (focus != nullptr && (focus == MpegInspector || MpegInspector->isAncestorOf(focus))) {
        MpegInspector->CancelEditor();
        // The rows again from the record; with no file shown they stay
        // empty (see the core's Revert).
        if (Editor) Editor->Revert();
        ShowFileInfo();
    }
}

void TfmMain::bbIconClick(QObject* Sender) {
    // The four view buttons differ only in their tag.
    ShellList->SetViewStyle(TBarManager::ItemTag(Sender));
}

void TfmMain::bbTagColumnsClick(QObject* /*Sender*/) {
    // The item stays down while the columns are shown.
    ShellList->SetTagColumns(BarManager->Item(QStringLiteral("bbTagColumns"))->isChecked());
}

void TfmMain::bbSelectAllClick(QObject* /*Sender*/) {
    ShellList->SelectAll();
}

void TfmMain::bbInvertSelectionClick(QObject* /*Sender*/) {
    ShellList->InvertSelection();
}

void TfmMain::bcFileMaskChange(QObject* /*Sender*/) {
    ShellList->SetFilter(BarManager->Combo(QStringLiteral("bcFileMask"))->Text());
}

void TfmMain::bbCloseClick(QObject* /*Sender*/) {
    close();
}

void TfmMain::ShellTreeClick(QObject* /*Sender*/) {
    // A click that chose another folder has settled the edits already; one
    // on the folder shown, or one whose question was cancelled, leaves them
    // where they are.
    if (GetEditState() == esModified) return;
    ClearFileInfo();
}

void TfmMain::ShellListKeyUp(QObject* /*Sender*/, int Key, Qt::KeyboardModifiers Shift) {
    if (ShellList->IsEditing()) return;
    if (IsNavigationKey(Key, Shift)) ShellListClick(ShellList);
}

// The status bar counts what the list shows after every change of folder,
// listing, selection or shell command.

void TfmMain::ShellLinkChange(QObject* /*Sender*/) {
    // What was said of a file in the folder left is said no more.
    ShowFileNote(QString());
    LocationField->ShowFolder(ShellLink->Path());
    UpdateStatusBar();
}

void TfmMain::bbLocationClick(QObject* /*Sender*/) {
    LocationField->Focus();
}

void TfmMain::bbFilterClick(QObject* /*Sender*/) {
    ListFilterBar->Focus();
}

void TfmMain::Say(const QString& message) {
    StatusBar->showMessage(message, MessageTimeout);
}

void TfmMain::FocusList() {
    ShellList->CurrentView()->setFocus(Qt::OtherFocusReason);
}

void TfmMain::GoToLocation(const QString& typed) {
    const QString here = ShellLink->Path();
    // The folder shown, its text unchanged: a name that is not UTF-8 reads
    // with U+FFFD there and would lead nowhere.
    if (typed == ShownPath(here)) {
        FocusList();
        return;
    }
    const QString path = ResolveLocation(typed, here, Environment.HomeFolder);
    if (path.isEmpty()) return;
    const bool folder = IsFolder(path);
    if (!folder && !PathExists(path)) {
        StatusBar->showMessage(
            tr("Cannot open \"%1\": there is nothing there").arg(ShownPath(path)), MessageTimeout);
        return;
    }
    // A file: its folder, with the file selected and shown.
    const QString target = folder ? path : ParentPath(path);
    const bool moved = target != here;
    // The link asks about the edits of the file shown first; Cancel stays.
    if (moved && !ShellLink->SetPath(target)) return;
    if (moved) ClearFileInfo();
    LocationField->ShowFolder(ShellLink->Path());
    FocusList();
    if (!folder) FocusStartFiles(target, {FileNameOf(path)});
}

void TfmMain::ShellListRefresh(QObject* /*Sender*/) {
    UpdateStatusBar();
}

void TfmMain::ShellListInvokeCommand(QObject* /*Sender*/, const QString& Verb) {
    UpdateStatusBar();
    if (Verb == QLatin1String("tagfiles")) bbTagFilesClick(ShellList);
}
