#include "window/main/MainCommands.h"

#include <QtGlobal>

namespace MainCommands {

// Texts are translated where they are shown; the markers let the
// translation tools find them in the context "TfmMain".
#define TR(text) QT_TRANSLATE_NOOP("TfmMain", text)

const std::vector<const char*> Categories = {TR("Default"), TR("Menus"), TR("File"),
                                             TR("View"),    TR("Edit"),  TR("Help")};

const std::vector<TBarItemDef> Items = {
    {"bbFile", TItemKind::SubMenu, TR("&File"), nullptr, TR("Menus"), -1, -1},
    {"bbEdit", TItemKind::SubMenu, TR("&Edit"), nullptr, TR("Menus"), -1, -1},
    {"bbView", TItemKind::SubMenu, TR("&View"), nullptr, TR("Menus"), -1, -1},
    {"bbHelp", TItemKind::SubMenu, TR("&Help"), nullptr, TR("Menus"), -1, -1},
    {"bbUpFolder", TItemKind::Button, TR("Up Folder"), TR("Up Folder"), TR("File"), 0, -1},
    {"bbRecentFolders", TItemKind::SubMenu, TR("Recent &Folders"), TR("Recent Folders"), TR("File"),
     -1, -1},
    {"bbProperties", TItemKind::Button, TR("Properties"), TR("Properties"), TR("File"), 1, -1},
    {"bbNewFolder", TItemKind::Button, TR("New Folder"), TR("New Folder"), TR("File"), 2, -1},
    {"bbDelete", TItemKind::Button, TR("&Delete"), TR("Delete"), TR("File"), 12, -1},
    {"bbSaveTag", TItemKind::Button, TR("Save Tag"), TR("Save ID3 Tag"), TR("File"), 3, -1},
    {"bbRemoveTag", TItemKind::Button, TR("Remove Tag"), TR("Remove ID3 Tag"), TR("File"), 4, -1},
    {"bbUndoTagEdit", TItemKind::Button, TR("Undo Edit Tag"), TR("Undo Edit ID3 Tag"), TR("File"),
     5, -1},
    {"bbExportList", TItemKind::Button, TR("&Export List..."), TR("Export List"), TR("File"), -1,
     -1},
    {"bbClose", TItemKind::Button, TR("Close"), TR("Close"), TR("File"), -1, -1},
    {"bbIcon", TItemKind::Button, TR("Icon View"), TR("Icon View"), TR("View"), 13, 0},
    {"bbSmallIconView", TItemKind::Button, TR("Small Icon View"), TR("Small Icon View"), TR("View"),
     14, 1},
    {"bbListView", TItemKind::Button, TR("List View"), TR("List View"), TR("View"), 15, 2},
    {"bbReportView", TItemKind::Button, TR("Report View"), TR("Report View"), TR("View"), 16, 3},
    {"bbTagColumns", TItemKind::Toggle, TR("&Tag Columns"), TR("Tag Columns"), TR("View"), -1, -1},
    {"bcFileMask", TItemKind::Combo, TR("File Mask"), TR("File Mask"), TR("View"), -1, -1},
    {"bbRefresh", TItemKind::Button, TR("Refresh"), TR("Refresh"), TR("View"), 6, -1},
    {"bbCut", TItemKind::Button, TR("C&ut"), TR("Cut"), TR("Edit"), 9, -1},
    {"bbCopy", TItemKind::Button, TR("&Copy"), TR("Copy"), TR("Edit"), 10, -1},
    {"bbPaste", TItemKind::Button, TR("&Paste"), TR("Paste"), TR("Edit"), 11, -1},
    {"bbSelectAll", TItemKind::Button, TR("Select &All"), TR("Select All"), TR("Edit"), 7, -1},
    {"bbInvertSelection", TItemKind::Button, TR("Invert Selection"), TR("Invert Selection"),
     TR("Edit"), 8, -1},
    {"bbTagFiles", TItemKind::Button, TR("&Tag Selected Files..."), TR("Tag Selected Files"),
     TR("Edit"), 18, -1},
    {"bbUndoBatch", TItemKind::Button, TR("&Undo Last Batch"), TR("Undo Last Batch"), TR("Edit"),
     -1, -1},
    {"bbAbout", TItemKind::Button, TR("&About..."), TR("About"), TR("Help"), 17, -1},
};

const char* const MainMenuName = "tbMainMenu";
const char* const MainMenuCaption = TR("Main Menu");
const std::vector<const char*> MainMenuItems = {"bbFile", "bbEdit", "bbView", "bbHelp"};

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

const std::vector<const char*> DockOrder = {"tbFile", "tbEdit", "tbView"};

const std::vector<TMenuDef> Menus = {
    {"bbFile",
     {{"bbUpFolder"},
      {"bbRecentFolders"},
      {"bbNewFolder", true},
      {"bbDelete"},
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
      {"bbTagFiles", true},
      {"bbUndoBatch"}}},
    {"bbView",
     {{"bbIcon"},
      {"bbSmallIconView"},
      {"bbListView"},
      {"bbReportView"},
      {"bbTagColumns", true},
      {"bcFileMask", true},
      {"bbRefresh", true}}},
    {"bbHelp", {{"bbAbout"}}},
};

const TComboDef FileMask = {"bcFileMask", 80, "*.mp?", {"*.mp?", "*.*"}};

#undef TR

} // namespace MainCommands
