#pragma once

#include <QString>

#include <functional>

class QMenu;
class QWidget;

// The context menu of the file list and the folder tree: Open, Cut, Copy,
// Paste, Delete, Rename, New Folder, Properties. Each entry carries its
// verb ("open", "cut", "copy", "paste", "delete", "rename", "newfolder",
// "properties") as the action's data and as the end of its object name.
enum class TShellMenuNeed {
    Nothing,        // always enabled
    Selection,      // disabled when nothing is selected
    ClipboardFiles, // disabled when the clipboard holds no files
    ListSelection,  // in the file list's menu only, disabled when nothing is selected
};

struct TShellMenuEntry {
    const char* Verb;
    const char* Caption; // translated where it is shown
    TShellMenuNeed Needs;
    bool SeparatorBefore; // a group starts with this entry
};

inline constexpr TShellMenuEntry ShellMenuEntries[] = {
    {"open", QT_TRANSLATE_NOOP("TShellContextMenu", "&Open"), TShellMenuNeed::Selection, false},
    {"cut", QT_TRANSLATE_NOOP("TShellContextMenu", "Cu&t"), TShellMenuNeed::Selection, false},
    {"copy", QT_TRANSLATE_NOOP("TShellContextMenu", "&Copy"), TShellMenuNeed::Selection, false},
    {"paste", QT_TRANSLATE_NOOP("TShellContextMenu", "&Paste"), TShellMenuNeed::ClipboardFiles,
     true},
    {"delete", QT_TRANSLATE_NOOP("TShellContextMenu", "&Delete"), TShellMenuNeed::Selection, true},
    {"rename", QT_TRANSLATE_NOOP("TShellContextMenu", "Rena&me"), TShellMenuNeed::Selection, false},
    {"newfolder", QT_TRANSLATE_NOOP("TShellContextMenu", "&New Folder"), TShellMenuNeed::Nothing,
     true},
    {"properties", QT_TRANSLATE_NOOP("TShellContextMenu", "P&roperties"), TShellMenuNeed::Selection,
     false},
    {"tagfiles", QT_TRANSLATE_NOOP("TShellContextMenu", "Ta&g Selected Files..."),
     TShellMenuNeed::ListSelection, true},
};

// A menu of the entries (those of the file list only when inList); choosing
// one calls run with its verb.
QMenu* MakeShellMenu(QWidget* parent, bool haveSelection, bool canPaste,
                     const std::function<void(const QString& verb)>& run, bool inList = false);
