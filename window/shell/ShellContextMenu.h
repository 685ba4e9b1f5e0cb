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
    const char* Caption;
    TShellMenuNeed Needs;
    bool SeparatorBefore; // a group starts with this entry
};

inline constexpr TShellMenuEntry ShellMenuEntries[] = {
    {"open", "&Open", TShellMenuNeed::Selection, false},
    {"cut", "Cu&t", TShellMenuNeed::Selection, false},
    {"copy", "&Copy", TShellMenuNeed::Selection, false},
    {"paste", "&Paste", TShellMenuNeed::ClipboardFiles, true},
    {"delete", "&Delete", TShellMenuNeed::Selection, true},
    {"rename", "Rena&me", TShellMenuNeed::Selection, false},
    {"newfolder", "&New Folder", TShellMenuNeed::Nothing, true},
    {"properties", "P&roperties", TShellMenuNeed::Selection, false},
    {"tagfiles", "Ta&g Selected Files...", TShellMenuNeed::ListSelection, true},
};

// A menu of the entries (those of the file list only when inList); choosing
// one calls run with its verb.
QMenu* MakeShellMenu(QWidget* parent, bool haveSelection, bool canPaste,
                     const std::function<void(const QString& verb)>& run, bool inList = false);
