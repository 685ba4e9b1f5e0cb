#pragma once

#include "window/bars/BarDefs.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;
class TBarCombo;
class TIniFile;
class TImageList;

// Owns the command items of a window and the menu bar and toolbars that show
// them. Items carry their caption, hint, glyph, category and tag; toolbars
// may be moved, floated and hidden, and a bar with a quick-customise button
// lets the user show or hide each of its items. The whole arrangement can be
// written to and read from a settings section.
class TBarManager : public QObject {
    Q_OBJECT

public:
    // Translation context of the captions in the defs.
    TBarManager(QMainWindow* window, const TImageList* images, const char* context);

    void SetCategories(const std::vector<const char*>& categories);
    // Gives every item the glyph the image list holds for it now (after the
    // list was drawn again for another palette).
    void RefreshGlyphs();
    QStringList Categories() const { return CategoryList; }

    // Creates the item; a combo item takes its entries from combo.
    QAction* AddItem(const TBarItemDef& def, const TComboDef* combo = nullptr);
    QAction* Item(const QString& name) const;
    TBarCombo* Combo(const QString& name) const;
    // The items in the order they were added.
    const std::vector<QAction*>& Items() const { return ItemList; }
    // Everything the defs said of an item.
    static QString ItemName(const QAction* item);
    static QString ItemCategory(const QAction* item);
    static int ItemGlyph(const QAction* item);
    // The Tag of the item (-1 for none); also of the sender of a click.
    static int ItemTag(const QObject* item);
    QStringList ItemsOfCategory(const QString& category) const;

    QMenuBar* AddMainMenu(const char* name, const char* caption,
                          const std::vector<const char*>& subMenus);
    void FillMenu(const TMenuDef& def);
    QMenu* Menu(const QString& item) const;
    QToolBar* AddBar(const TBarDef& def);
    QToolBar* Bar(const QString& name) const;
    // The names of the bars in the order the manager keeps them, the main
    // menu first.
    QStringList BarNames() const { return BarOrder; }
    // The items a bar holds (hidden ones included), in order.
    QStringList BarItems(const QString& bar) const;
    QToolButton* QuickCustomizeButton(const QString& bar) const;

    bool ItemShown(const QString& bar, const QString& item) const;
    // Shows or hides an item on one bar (menus and other bars keep it). A
    // bar whose items are all hidden hides itself.
    void SetItemShown(const QString& bar, const QString& item, bool shown);
    // Shows or hides a bar; showing a bar whose items are all hidden shows
    // its items again.
    void SetBarShown(const QString& bar, bool shown);

    // Writes bar positions, docking, floating, visibility and hidden items.
    void SaveLayout(TIniFile& ini, const QString& section) const;
    // Reads what SaveLayout wrote; anything missing or unreadable leaves the
    // design layout.
    void LoadLayout(const TIniFile& ini, const QString& section);

    // Opens the customise dialog (modal).
    void Customize(QWidget* parent);

    QString Translate(const char* text) const;

private:
    struct TBar {
        TBarDef Def;
        QToolBar* Widget = nullptr;
        QAction* QuickAction = nullptr;
        QToolButton* QuickButton = nullptr;
        std::set<QString> Hidden;
        std::vector<QAction*> Separators;

        // The names of the items the bar holds, in order.
        QStringList Items() const;
    };

    QMainWindow* Window;
    const TImageList* Images;
    const char* Context;
    QStringList CategoryList;
    std::vector<QAction*> ItemList;
    QHash<QString, QAction*> ItemsByName;
    QHash<QString, QMenu*> MenusByItem;
    std::map<QString, TBar> BarsByName;
    QStringList BarOrder;
    QMenuBar* MainMenu = nullptr;

    // The bar called name, or nullptr.
    const TBar* FindBar(const QString& name) const;
    TBar* FindBar(const QString& name);
    void Rebuild(TBar& bar);
    void FillQuickMenu(TBar& bar, QMenu* menu);
};
