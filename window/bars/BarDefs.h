#pragma once

#include <vector>

// The description of command bars that TBarManager builds: items, the bars
// and menus that show them, and the categories they are listed under.

// A Toggle is a button that stays down while its setting is on.
enum class TItemKind { SubMenu, Button, Toggle, Combo };

struct TBarItemDef {
    const char* Name; // object name of the item
    TItemKind Kind;
    const char* Caption; // "&" marks the access letter
    const char* Hint;    // tooltip; nullptr for none
    const char* Category;
    int Glyph; // index into the image list; -1 for none
    int Tag;   // told apart by a handler serving several items; -1 for none
};

// One item on a bar or in a menu; BeginGroup puts a separator before it.
struct TBarLink {
    const char* Item;
    bool BeginGroup = false;
};

struct TBarDef {
    const char* Name;    // object name of the bar
    const char* Caption; // the title the user sees when it floats or is listed
    bool QuickCustomize; // ends with a drop-down that shows or hides its items
    std::vector<TBarLink> Links;
};

struct TMenuDef {
    const char* Item; // the sub-menu item that opens it
    std::vector<TBarLink> Links;
};

struct TComboDef {
    const char* Item;
    int Width;
    const char* Text; // the starting text
    std::vector<const char*> Entries;
};
