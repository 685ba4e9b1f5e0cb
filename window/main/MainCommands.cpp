/*
 * Defines the window's commands as constant tables and works out which keys a command has at a
 * given moment. Table is checked while compiling and copied into Commands, which CreateBars turns
 * into actions and BindEvents connects to their handlers; toolbars and menus refer to the rows by
 * name. CommandKeys chooses between the desktop's keys and a row's own, and CommandKeysNow builds
 * on it to move a shared key between commands as the shown tag gains or loses unsaved edits. The
 * vectors are filled at program start, so static initialisers in other source files must not read
 * them.
 */
#include "window/main/MainCommands.h"

#include "window/main/MainWindow.h"

#include <QtGlobal>

#include <iterator>

namespace MainCommands {

// Texts are translated where they are shown (the bar manager, in the
// context "MainCommands"); the marker lets the translation tools find them
// there (scripts/translations).
#define TR(text) QT_TRANSLATE_NOOP("MainCommands", text)

// A row of Table repeats one of these texts as its category, so a text changed here has to change
// in the rows as well.
const std::vector<const char*> Categories = {TR("Default"), TR("Menus"), TR("File"),
                                             TR("View"),    TR("Edit"),  TR("Help")};

namespace {

using K = TItemKind;
using M = TfmMain;
using Q = QKeySequence;
// A row with a scope as its third value takes the constructor that sets Scope; a row that goes
// straight on to a key takes the other one and keeps TKeyScope::Window. The scoped constructor has
// no status tip.
constexpr TKeyScope Files = TKeyScope::Files;
constexpr TKeyScope WhileTagEdited = TKeyScope::WhileTagEdited;

// clang-format off
constexpr TCommand Table[] = {
    {{"bbFile",            K::SubMenu, TR("&File"),                  nullptr,                   TR("Menus"), -1, -1}},
    {{"bbEdit",            K::SubMenu, TR("&Edit"),                  nullptr,                   TR("Menus"), -1, -1}},
    {{"bbView",            K::SubMenu, TR("&View"),                  nullptr,                   TR("Menus"), -1, -1}},
    {{"bbHelp",            K::SubMenu, TR("&Help"),                  nullptr,                   TR("Menus"), -1, -1}},
    {{"bbUpFolder",        K::Button,  TR("&Up Folder"),             TR("Up Folder"),           TR("File"),   0, -1}, &M::bbUpFolderClick, Files, Q::UnknownKey, "Alt+Up"},
    {{"bbRecentFolders",   K::SubMenu, TR("Recent &Folders"),        TR("Recent Folders"),      TR("File"),  -1, -1}},
    {{"bbProperties",      K::Button,  TR("Propert&ies"),            TR("Properties"),          TR("File"),   1, -1}, &M::bbPropertiesClick, Files, Q::UnknownKey, "Alt+Return"},
    {{"bbNewFolder",       K::Button,  TR("&New Folder"),            TR("New Folder"),          TR("File"),   2, -1}, &M::bbNewFolderClick, Q::UnknownKey, "Ctrl+Shift+N"},
    {{"bbDelete",          K::Button,  TR("&Delete"),                TR("Delete"),              TR("File"),  12, -1}, &M::bbDeleteClick, Files, Q::Delete},
    {{"bbRename",          K::Button,  TR("&Rename"),                TR("Rename"),              TR("File"),  -1, -1}, &M::bbRenameClick, Files, Q::UnknownKey, "F2"},
    {{"bbSaveTag",         K::Button,  TR("&Save Tag"),              TR("Save ID3 Tag"),        TR("File"),   3, -1}, &M::bbSaveTagClick, Q::Save},
    {{"bbRemoveTag",       K::Button,  TR("Re&move Tag"),            TR("Remove ID3 Tag"),      TR("File"),   4, -1}, &M::bbRemoveTagClick},
    {{"bbUndoTagEdit",     K::Button,  TR("Undo Edit &Tag"),         TR("Undo Edit ID3 Tag"),   TR("File"),   5, -1}, &M::bbUndoTagEditClick, WhileTagEdited, Q::Undo},
    {{"bbExportList",      K::Button,  TR("&Export List..."),        TR("Export List"),         TR("File"),  -1, -1}, &M::bbExportListClick, Q::UnknownKey, "Ctrl+E"},
    {{"bbLocation",        K::Button,  TR("Go to &Location..."),     TR("Go to Location"),      TR("File"),  -1, -1}, &M::bbLocationClick, QKeySequence::UnknownKey, "Ctrl+L", TR("Type or paste the path of a folder or file to go to")},
    {{"bbClose",           K::Button,  TR("&Close"),                 TR("Close"),               TR("File"),  -1, -1}, &M::bbCloseClick, Q::Quit, "Ctrl+Q"},
    {{"bbIcon",            K::Button,  TR("&Icon View"),             TR("Icon View"),           TR("View"),  13,  0}, &M::bbIconClick},
    {{"bbSmallIconView",   K::Button,  TR("S&mall Icon View"),       TR("Small Icon View"),     TR("View"),  14,  1}, &M::bbIconClick},
    {{"bbListView",        K::Button,  TR("&List View"),             TR("List View"),           TR("View"),  15,  2}, &M::bbIconClick},
    {{"bbReportView",      K::Button,  TR("&Report View"),           TR("Report View"),         TR("View"),  16,  3}, &M::bbIconClick},
    {{"bbTagColumns",      K::Toggle,  TR("&Tag Columns"),           TR("Tag Columns"),         TR("View"),  -1, -1}, &M::bbTagColumnsClick},
    {{"bcFileMask",        K::Combo,   TR("File Mas&k"),             TR("File Mask"),           TR("View"),  -1, -1}, &M::bcFileMaskChange},
    {{"bbRefresh",         K::Button,  TR("Re&fresh"),               TR("Refresh"),             TR("View"),   6, -1}, &M::bbRefreshClick, Q::Refresh, "F5"},
    {{"bbTagCodePage",     K::SubMenu, TR("Tag Code &Page"),         nullptr,                   TR("Menus"), -1, -1}},
    {{"bbOtherCodePage",   K::Button,  TR("&Other..."),              TR("Other Code Page"),     TR("View"),  -1, -1}, &M::bbOtherCodePageClick},
    {{"bbDetectCodePage",  K::Button,  TR("&Detect..."),             TR("Detect Code Page"),    TR("View"),  -1, -1}, &M::bbDetectCodePageClick},
    {{"bbCut",             K::Button,  TR("Cu&t"),                   TR("Cut"),                 TR("Edit"),   9, -1}, &M::bbCutClick, Files, Q::Cut},
    {{"bbCopy",            K::Button,  TR("&Copy"),                  TR("Copy"),                TR("Edit"),  10, -1}, &M::bbCopyClick, Files, Q::Copy},
    {{"bbPaste",           K::Button,  TR("&Paste"),                 TR("Paste"),               TR("Edit"),  11, -1}, &M::bbPasteClick, Files, Q::Paste},
    {{"bbSelectAll",       K::Button,  TR("Select &All"),            TR("Select All"),          TR("Edit"),   7, -1}, &M::bbSelectAllClick, Files, Q::SelectAll},
    {{"bbInvertSelection", K::Button,  TR("&Invert Selection"),      TR("Invert Selection"),    TR("Edit"),   8, -1}, &M::bbInvertSelectionClick},
    {{"bbFilter",          K::Button,  TR("&Filter..."),             TR("Filter the List"),     TR("Edit"),  -1, -1}, &M::bbFilterClick, QKeySequence::Find, nullptr, TR("Show only the files whose names or tags hold a text")},
    {{"bbCopyId3v2ToId3v1", K::Button, TR("Copy ID3v2 → ID3v&1"), TR("Copy ID3v2 Tag to ID3v1"), TR("Edit"), -1, -1}, &M::bbCopyId3v2ToId3v1Click, QKeySequence::UnknownKey, "Ctrl+Alt+1", TR("Fills the ID3v1 rows from the file's ID3v2 tag; Save Tag writes them")},
    {{"bbCopyToId3v2",     K::Button,  TR("Copy ID3v1 → ID3v&2..."), TR("Copy ID3v1 Tag to ID3v2 Tag"), TR("Edit"), -1, -1}, &M::bbCopyToId3v2Click, Q::UnknownKey, "Ctrl+Alt+2", TR("Copies the shown file's ID3v1 tag into its ID3v2 tag, the one players show")},
    {{"bbTagFiles",        K::Button,  TR("Ta&g Selected Files..."), TR("Tag Selected Files"),  TR("Edit"),  18, -1}, &M::bbTagFilesClick, Q::UnknownKey, "Ctrl+T"},
    {{"bbUndoBatch",       K::Button,  TR("&Undo"),                  TR("Undo"),                TR("Edit"),  -1, -1}, &M::bbUndoBatchClick, QKeySequence::Undo},
    {{"bbUndoHistory",     K::Button,  TR("Undo &History..."),       TR("Undo History"),        TR("Edit"),  -1, -1}, &M::bbUndoHistoryClick, QKeySequence::UnknownKey, "Ctrl+H"},
    {{"bbHandbook",        K::Button,  TR("&Handbook"),              TR("Handbook"),            TR("Help"),  -1, -1}, &M::bbHandbookClick, Q::HelpContents, "F1"},
    {{"bbAbout",           K::Button,  TR("&About..."),              TR("About"),               TR("Help"),  17, -1}, &M::bbAboutClick},
    {{"bbAboutQt",         K::Button,  TR("About &Qt"),              TR("About Qt"),            TR("Help"),  -1, -1}, &M::bbAboutQtClick},
};
// clang-format on

constexpr bool SameName(const char* a, const char* b) {
    // Stops at the first difference or at the end of a. For "bbCopy" and "bbCopyToId3v2" it stops
    // with the terminator against 'T', so the names differ; only two terminators together make
    // them equal.
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}

// Whatever can be chosen runs a handler, and only a sub-menu has none; no
// two commands share a name, which the wiring and the saved layouts go by.
constexpr bool EveryCommandIsWhole() {
    for (std::size_t i = 0; i < std::size(Table); ++i) {
        // The two sides have to differ: a sub-menu gives true against Runs false, a button false
        // against Runs true. Equal sides mean a sub-menu with a handler, or another kind of item
        // without one.
        if ((Table[i].Item.Kind == TItemKind::SubMenu) == Table[i].Runs) return false;
        // Comparing a row only with those before it meets each pair once and never sets a row
        // against itself.
        for (std::size_t j = 0; j < i; ++j)
            if (SameName(Table[i].Item.Name, Table[j].Item.Name)) return false;
    }
    return true;
}
// BindEvents calls the handler of each row that is not a sub-menu without testing it, and this
// check is what lets it do so.
static_assert(EveryCommandIsWhole(),
              "a command lacks its handler, a sub-menu has one, or two commands share a name");

} // namespace

// A copy of Table that other source files can read, since Table itself is local to this one. The
// order of the rows is kept.
const std::vector<TCommand> Commands(std::begin(Table), std::end(Table));

// The desktop's bindings replace the row's own key and are not added to it: bbRefresh has F5 from
// its row only where the desktop binds nothing to Refresh. A row with UnknownKey, such as
// bbTagFiles, goes straight to its own key, Ctrl+T.
QList<QKeySequence> CommandKeys(const TCommand& command) {
    if (command.StandardKey != QKeySequence::UnknownKey) {
        const QList<QKeySequence> standard = QKeySequence::keyBindings(command.StandardKey);
        if (!standard.isEmpty()) return standard;
    }
    // A row with neither kind of key, such as bbAbout, ends with an empty list, which leaves its
    // action without a shortcut.
    if (command.Key) return {QKeySequence(QString::fromLatin1(command.Key))};
    return {};
}

// bbUndoTagEdit and bbUndoBatch both name the standard Undo key. With tagEdited false the first
// gets no keys and the second has them all; with true it is the other way round. Qt runs neither
// of two actions whose shortcut is ambiguous, so they must not hold it together. The result holds
// for one state only: UpdateCommandKeys sets the keys of all the commands again when that state
// changes.
QList<QKeySequence> CommandKeysNow(const TCommand& command, bool tagEdited) {
    // Returning here also keeps such a command out of the loop below, where it would meet its own
    // row and lose its keys.
    if (command.Scope == TKeyScope::WhileTagEdited)
        return tagEdited ? CommandKeys(command) : QList<QKeySequence>();
    QList<QKeySequence> keys = CommandKeys(command);
    if (!tagEdited) return keys;
    // Every key of the other command is taken away, not just the first, because a desktop may bind
    // several to one standard key. Keys that the two do not share stay.
    for (const TCommand& other : Commands)
        if (other.Scope == TKeyScope::WhileTagEdited)
            for (const QKeySequence& taken : CommandKeys(other))
                keys.removeAll(taken);
    return keys;
}

const char* const MainMenuName = "tbMainMenu";
const char* const MainMenuCaption = TR("Main Menu");
// These are names of sub-menu rows in Table; what each one opens is listed under the same name in
// Menus.
const std::vector<const char*> MainMenuItems = {"bbFile", "bbEdit", "bbView", "bbHelp"};

// The build does not compare these names with Table, so a command renamed there has to be renamed
// here and in Menus too.
const std::vector<TBarDef> Bars = {
    {"tbFile",
     TR("File"),
     false,
     {{"bbUpFolder"},
      {"bbProperties"},
      {"bbNewFolder", true},
      {"bbSaveTag", true},
      {"bbRemoveTag"},
      {"bbUndoTagEdit"},
      {"bcFileMask", true},
      {"bbRefresh", true}}},
    {"tbView",
     TR("View"),
     false,
     {{"bbIcon"}, {"bbSmallIconView"}, {"bbListView"}, {"bbReportView"}}},
    {"tbEdit",
     TR("Edit"),
     true,
     {{"bbSelectAll"},
      {"bbInvertSelection"},
      {"bbCut", true},
      {"bbCopy"},
      {"bbPaste"},
      {"bbDelete"},
      {"bbTagFiles", true}}},
};

// CreateBars makes the bars in the order of Bars and then docks them in this one, so tbEdit stands
// before tbView although Bars lists it last. Each name has to be that of a bar in Bars.
const std::vector<const char*> DockOrder = {"tbFile", "tbEdit", "tbView"};

// A sub-menu can stand inside another menu: bbTagCodePage is an item of bbView and has its own
// entry further down. CreateBars fills the menus only after all the items have been added.
const std::vector<TMenuDef> Menus = {
    {"bbFile",
     {{"bbUpFolder"},
      {"bbLocation"},
      {"bbRecentFolders"},
      {"bbNewFolder", true},
      {"bbDelete"},
      {"bbRename"},
      {"bbProperties"},
      {"bbSaveTag", true},
      {"bbRemoveTag"},
      {"bbUndoTagEdit"},
      {"bbExportList", true},
      {"bbClose", true}}},
    {"bbEdit",
     {{"bbCut"},
      {"bbCopy"},
      {"bbPaste"},
      {"bbSelectAll", true},
      {"bbInvertSelection"},
      {"bbFilter", true},
      {"bbCopyId3v2ToId3v1", true},
      {"bbCopyToId3v2"},
      {"bbTagFiles", true},
      {"bbUndoBatch"},
      {"bbUndoHistory"}}},
    {"bbView",
     {{"bbIcon"},
      {"bbSmallIconView"},
      {"bbListView"},
      {"bbReportView"},
      {"bbTagColumns", true},
      {"bbTagCodePage"},
      {"bcFileMask", true},
      {"bbRefresh", true}}},
    // The code pages of the catalogue come before these (CreateCodePageMenu).
    {"bbTagCodePage", {{"bbOtherCodePage", true}, {"bbDetectCodePage"}}},
    {"bbHelp", {{"bbHandbook"}, {"bbAbout", true}, {"bbAboutQt"}}},
};

// CreateBars hands this definition to every combo row of Table, so a second combo would need a
// choice made there. CreateLayout takes its Text as the file list's first filter, which keeps the
// list and the combo in step at the start.
const TComboDef FileMask = {"bcFileMask", 80, "*.mp?", {"*.mp?", "*.*"}};

#undef TR

} // namespace MainCommands
