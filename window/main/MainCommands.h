#pragma once

#include "window/bars/BarDefs.h"

#include <QKeySequence>
#include <QList>

#include <vector>

class QObject;
class TfmMain;

// The commands of the main window: its item categories, items, main menu,
// toolbars, menus and the file-mask combo. The bar manager, the customise
// dialog and the window's event wiring all read these tables.
namespace MainCommands {

// What choosing an item runs: a handler of the window, handed the item (or
// the combo) that was chosen, so that one handler can serve several items
// told apart by their Tag.
using THandler = void (TfmMain::*)(QObject* sender);

// Where a command's key works. A key of the window works wherever the focus
// is in it; a key of the files works only while the file list or the
// folder tree has the focus (elsewhere Ctrl+C, Delete and Alt+Up belong to
// whatever has the focus: the file mask's text, an inspector row's value).
// A key "while the tag is edited" works while the tag shown has edits not
// saved, and is another command's the rest of the time: Ctrl+Z undoes the
// edits first, and once there are none, the newest write (Edit › Undo).
enum class TKeyScope { Window, Files, WhileTagEdited };

// One command: everything the window knows of it in one row, so that no
// command can exist without what it runs. A row is a sub-menu's (the item
// alone) or a command's (the item and its handler); the build refuses a
// button, toggle or combo row written as a sub-menu's.
struct TCommand {
    // A sub-menu, which opens its menu when chosen.
    constexpr TCommand(TBarItemDef item) : Item(item), Handler(nullptr), Runs(false) {}
    // A button's or toggle's click, a combo's change of text, runs `handler`;
    // its key works anywhere in the window.
    constexpr TCommand(TBarItemDef item, THandler handler,
                       QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey,
                       const char* key = nullptr, const char* statusTip = nullptr)
        : Item(item), Handler(handler), Runs(true), StandardKey(standardKey), Key(key),
          StatusTip(statusTip) {}
    // A command whose key works only where `scope` says.
    constexpr TCommand(TBarItemDef item, THandler handler, TKeyScope scope,
                       QKeySequence::StandardKey standardKey, const char* key = nullptr)
        : Item(item), Handler(handler), Runs(true), StandardKey(standardKey), Key(key),
          Scope(scope) {}

    TBarItemDef Item;
    THandler Handler;
    // Whether the row names a handler (the build checks this flag: a
    // member pointer cannot be tested against null while compiling when
    // the sanitizers keep null checks).
    bool Runs;
    // The desktop's standard key for the command, so that a desktop whose
    // settings give it another key is followed; UnknownKey for none.
    QKeySequence::StandardKey StandardKey = QKeySequence::UnknownKey;
    // The command's key as QKeySequence reads it ("Ctrl+T") where no
    // standard key names it, or where the desktop's settings bind none to
    // the standard key (Quit has none in some); null for none.
    const char* Key = nullptr;
    // What the status bar says while the pointer rests on the item; null
    // for nothing.
    const char* StatusTip = nullptr;
    TKeyScope Scope = TKeyScope::Window;
};

// The keys of a command as this desktop binds them: those of its standard
// key, else its own; empty for none. The first is the one menus show.
QList<QKeySequence> CommandKeys(const TCommand& command);

// The keys the command has now: its own, less those that a command of
// WhileTagEdited scope holds while `tagEdited`, none for such a command
// while not.
QList<QKeySequence> CommandKeysNow(const TCommand& command, bool tagEdited);

extern const std::vector<const char*> Categories;
// In the order the bar manager lists them.
extern const std::vector<TCommand> Commands;
// The name and caption of the main menu bar, and its sub-menus in order.
extern const char* const MainMenuName;
extern const char* const MainMenuCaption;
extern const std::vector<const char*> MainMenuItems;
// The toolbars in the order the bar manager keeps them.
extern const std::vector<TBarDef> Bars;
// The order of the toolbars on their row, left to right.
extern const std::vector<const char*> DockOrder;
extern const std::vector<TMenuDef> Menus;
extern const TComboDef FileMask;

} // namespace MainCommands
