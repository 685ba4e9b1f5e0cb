#pragma once

#include <QString>

#include <functional>

class QMenu;
class QWidget;

// The context menu of the file list and the folder tree: Open, Cut, Copy,
// Paste, Delete, Rename, New Folder, Properties. Each entry carries its
// verb ("open", "cut", "copy", "paste", "delete", "rename", "newfolder",
// "properties") as the action's data and as the end of its object name.
struct TShellMenuEntry {
    const char* Verb;
    const char* Caption;
    bool NeedsSelection; // disabled when nothing is selected
};

inline constexpr TShellMenuEntry ShellMenuEntries[] = {
    {"open", "&Open", true},
    {"cut", "Cu&t", true},
    {"copy", "&Copy", true},
    {"paste", "&Paste", false},
    {"delete", "&Delete", true},
    {"rename", "Rena&me", true},
    {"newfolder", "&New Folder", false},
    {"properties", "P&roperties", true},
};

// A menu of the entries; choosing one calls run with its verb.
QMenu* MakeShellMenu(QWidget* parent, bool haveSelection, bool canPaste,
                     const std::function<void(const QString& verb)>& run);
