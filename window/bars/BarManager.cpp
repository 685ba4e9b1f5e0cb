/*
 * Builds Qt actions, menus and toolbars from the definition structs and remembers which items the
 * user has hidden on each bar. Links are resolved by item name, and an unknown name is skipped, so
 * items have to be added before the menus and bars that refer to them. A change to a bar's hidden
 * set is followed by Rebuild, which lays the bar out again from its definition. A saved layout
 * joins the window's own state with the hidden names of each bar, and loading applies the names
 * first and the window state last.
 */
#include "window/bars/BarManager.h"

#include "window/bars/BarCombo.h"
#include "window/bars/BarCustomizeDialog.h"
#include "window/bars/Glyphs.h"
#include "window/settings/IniFile.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace {

// Bumped whenever the bars change in a way an older stored layout would
// place wrongly; QMainWindow then ignores the stored one.
constexpr int LayoutVersion = 1;

// These dynamic properties travel with the action, so the static readers such as ItemName need
// only the action and no manager.
const char* const NameProperty = "korvidItem";
const char* const CategoryProperty = "korvidCategory";
const char* const GlyphProperty = "korvidGlyph";
const char* const TagProperty = "korvidTag";

QString StripAmpersand(QString text) {
    // "&&" stands for one ampersand; a single one marks the access letter.
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    // By now a doubled ampersand is hidden behind the placeholder, so only access marks go: "Fish
    // && &Chips" ends as "Fish & Chips".
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

} // namespace

// The window is the QObject parent and deletes the manager with itself. Images and Context are
// kept as bare pointers, so both must outlive their use here.
TBarManager::TBarManager(QMainWindow* window, const TImageList* images, const char* context)
    : QObject(window), Window(window), Images(images), Context(context) {
    setObjectName(QStringLiteral("BarManager"));
}

// A null text gives an empty string, which lets optional texts pass through without a check.
QString TBarManager::Translate(const char* text) const {
    return text ? QCoreApplication::translate(Context, text) : QString();
}

// Categories are kept translated, as AddItem keeps the category of an item, so the two compare
// equal only when both were translated from the same text in the same language.
void TBarManager::SetCategories(const std::vector<const char*>& categories) {
    CategoryList.clear();
    for (const char* category : categories)
        CategoryList << Translate(category);
}

// The kind decides which object stands for the item; the name, hint, icon and properties are then
// set alike for all kinds.
QAction* TBarManager::AddItem(const TBarItemDef& def, const TComboDef* combo) {
    QAction* action = nullptr;
    const QString caption = Translate(def.Caption);
    switch (def.Kind) {
    case TItemKind::SubMenu: {
        auto* menu = new QMenu(caption, Window);
        menu->setObjectName(QString::fromLatin1(def.Name));
        // A sub-menu is represented by the menu's own action, so adding that action to a menu bar
        // or another menu is enough to open it from there.
        action = menu->menuAction();
        MenusByItem.insert(QString::fromLatin1(def.Name), menu);
        break;
    }
    case TItemKind::Combo: {
        QStringList entries;
        if (combo)
            for (const char* entry : combo->Entries)
                entries << QString::fromUtf8(entry);
        // Without a combo definition the box is 80 wide and has no entries.
        auto* item = new TBarCombo(caption, combo ? combo->Width : 80, entries, this);
        if (combo) item->SetText(QString::fromUtf8(combo->Text));
        action = item;
        break;
    }
    case TItemKind::Button:
        action = new QAction(caption, this);
        break;
    case TItemKind::Toggle:
        action = new QAction(caption, this);
        action->setCheckable(true);
        break;
    }
    action->setObjectName(QString::fromLatin1(def.Name));
    if (def.Hint) {
        action->setToolTip(Translate(def.Hint));
    }
    // The icon text is the caption without its access mark; FillQuickMenu shows it as the label of
    // the entry.
    action->setIconText(StripAmpersand(caption));
    if (def.Glyph >= 0 && Images) action->setIcon(Images->Icon(def.Glyph));
    // Keys are the window's to give (the defs name none); a key given
    // works anywhere in the window unless the window says otherwise.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setProperty(NameProperty, QString::fromLatin1(def.Name));
    action->setProperty(CategoryProperty, Translate(def.Category));
    action->setProperty(GlyphProperty, def.Glyph);
    action->setProperty(TagProperty, def.Tag);
    // The list keeps the order of adding and the hash serves lookups by name. Names should be
    // unique: a second item of the same name would take over the lookup while both stayed in the
    // list.
    ItemList.push_back(action);
    ItemsByName.insert(QString::fromLatin1(def.Name), action);
    return action;
}

// The image list must have been drawn anew before this call, since the icons are fetched from it
// here. Items with glyph -1 are left alone.
void TBarManager::RefreshGlyphs() {
    if (!Images) return;
    for (QAction* item : ItemList)
        if (const int glyph = ItemGlyph(item); glyph >= 0) item->setIcon(Images->Icon(glyph));
}

QAction* TBarManager::Item(const QString& name) const {
    return ItemsByName.value(name);
}

// Gives nullptr both for an unknown name and for an item that is not a combo.
TBarCombo* TBarManager::Combo(const QString& name) const {
    return qobject_cast<TBarCombo*>(Item(name));
}

QString TBarManager::ItemName(const QAction* item) {
    return item ? item->property(NameProperty).toString() : QString();
}

QString TBarManager::ItemCategory(const QAction* item) {
    return item ? item->property(CategoryProperty).toString() : QString();
}

int TBarManager::ItemGlyph(const QAction* item) {
    return item ? item->property(GlyphProperty).toInt() : -1;
}

// Takes any QObject so that a slot can pass its sender. An object without the property gives -1,
// where a plain toInt would give 0, which could be a real tag.
int TBarManager::ItemTag(const QObject* item) {
    const QVariant tag = item ? item->property(TagProperty) : QVariant();
    return tag.isValid() ? tag.toInt() : -1;
}

QStringList TBarManager::ItemsOfCategory(const QString& category) const {
    QStringList names;
    for (const QAction* item : ItemList)
        if (ItemCategory(item) == category) names << ItemName(item);
    return names;
}

QMenuBar* TBarManager::AddMainMenu(const char* name, const char* caption,
                                   const std::vector<const char*>& subMenus) {
    MainMenu = new QMenuBar(Window);
    MainMenu->setObjectName(QString::fromLatin1(name));
    MainMenu->setWindowTitle(Translate(caption));
    MainMenu->setAccessibleName(Translate(caption));
    for (const char* item : subMenus)
        if (QAction* action = Item(QString::fromLatin1(item))) MainMenu->addAction(action);
    Window->setMenuBar(MainMenu);
    // The main menu goes first even if bars were added earlier. It has no entry in BarsByName, so
    // FindBar gives nullptr for its name and SaveLayout passes over it.
    BarOrder.prepend(QString::fromLatin1(name));
    return MainMenu;
}

// Appends to what the menu already holds; an item that is not a sub-menu has no menu to fill and
// is ignored.
void TBarManager::FillMenu(const TMenuDef& def) {
    QMenu* menu = Menu(QString::fromLatin1(def.Item));
    if (!menu) return;
    for (const TBarLink& link : def.Links) {
        QAction* item = Item(QString::fromLatin1(link.Item));
        if (!item) continue;
        // The check for an empty menu keeps a separator from standing at the very top.
        if (link.BeginGroup && !menu->actions().isEmpty()) menu->addSeparator();
        menu->addAction(item);
    }
}

QMenu* TBarManager::Menu(const QString& item) const {
    return MenusByItem.value(item);
}

QToolBar* TBarManager::AddBar(const TBarDef& def) {
    const QString name = QString::fromLatin1(def.Name);
    // The reference stays valid while other bars are added, because std::map does not move its
    // entries.
    TBar& bar = BarsByName[name];
    bar.Def = def;
    bar.Widget = new QToolBar(Translate(def.Caption), Window);
    // QMainWindow tells toolbars apart by object name when it saves and restores its state, so the
    // name must be unique and stay the same between runs.
    bar.Widget->setObjectName(name);
    bar.Widget->setAccessibleName(Translate(def.Caption));
    bar.Widget->setMovable(true);
    bar.Widget->setFloatable(true);
    bar.Widget->setIconSize(QSize(GlyphSize, GlyphSize));
    bar.Widget->setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (def.QuickCustomize) {
        bar.QuickButton = new QToolButton(bar.Widget);
        bar.QuickButton->setObjectName(name + QStringLiteral("QuickCustomize"));
        bar.QuickButton->setArrowType(Qt::DownArrow);
        bar.QuickButton->setAutoRaise(true);
        bar.QuickButton->setPopupMode(QToolButton::InstantPopup);
        bar.QuickButton->setToolTip(tr("Add or Remove Buttons"));
        bar.QuickButton->setAccessibleName(tr("Add or Remove Buttons"));
        auto* menu = new QMenu(bar.QuickButton);
        bar.QuickButton->setMenu(menu);
        // The menu is filled each time it opens, so its check marks match the hidden set of that
        // moment. The lambda looks the bar up by name.
        connect(menu, &QMenu::aboutToShow, this,
                [this, name, menu] { FillQuickMenu(BarsByName[name], menu); });
        // Rebuild inserts before this action, which keeps the drop-down at the end. On a bar
        // without one it stays nullptr, and inserting before nullptr appends.
        bar.QuickAction = bar.Widget->addWidget(bar.QuickButton);
        bar.QuickAction->setObjectName(bar.QuickButton->objectName());
    }
    BarOrder << name;
    Rebuild(bar);
    return bar.Widget;
}

QToolBar* TBarManager::Bar(const QString& name) const {
    const TBar* entry = FindBar(name);
    return entry ? entry->Widget : nullptr;
}

const TBarManager::TBar* TBarManager::FindBar(const QString& name) const {
    const auto found = BarsByName.find(name);
    return found == BarsByName.end() ? nullptr : &found->second;
}

// The cast takes away only the const that as_const added, since this overload runs on a manager
// that is not const.
TBarManager::TBar* TBarManager::FindBar(const QString& name) {
    return const_cast<TBar*>(std::as_const(*this).FindBar(name));
}

QStringList TBarManager::TBar::Items() const {
    QStringList names;
    for (const TBarLink& link : Def.Links)
        names << QString::fromLatin1(link.Item);
    return names;
}

QStringList TBarManager::BarItems(const QString& bar) const {
    const TBar* entry = FindBar(bar);
    return entry ? entry->Items() : QStringList();
}

QToolButton* TBarManager::QuickCustomizeButton(const QString& bar) const {
    const TBar* entry = FindBar(bar);
    return entry ? entry->QuickButton : nullptr;
}

// Tells whether the item is set to appear on the bar, not whether the bar itself is visible. An
// item the bar does not hold counts as not shown.
bool TBarManager::ItemShown(const QString& bar, const QString& item) const {
    const TBar* entry = FindBar(bar);
    return entry && entry->Items().contains(item) && entry->Hidden.count(item) == 0;
}

void TBarManager::SetItemShown(const QString& bar, const QString& item, bool shown) {
    TBar* entry = FindBar(bar);
    if (!entry || !entry->Items().contains(item)) return;
    // An unchanged state returns early and spares a rebuild.
    if (shown == (entry->Hidden.count(item) == 0)) return;
    if (shown)
        entry->Hidden.erase(item);
    else
        entry->Hidden.insert(item);
    Rebuild(*entry);
}

void TBarManager::SetBarShown(const QString& bar, bool shown) {
    TBar* entry = FindBar(bar);
    if (!entry) return;
    // Hidden holds only names from the bar's links, so equal sizes mean nothing is left to show: 3
    // links with 3 hidden are all brought back, 3 links with 2 hidden stay as they are.
    if (shown && entry->Hidden.size() >= entry->Def.Links.size()) {
        entry->Hidden.clear();
        Rebuild(*entry);
    }
    entry->Widget->setVisible(shown);
}

void TBarManager::Rebuild(TBar& bar) {
    QToolBar* widget = bar.Widget;
    for (const TBarLink& link : bar.Def.Links)
        if (QAction* item = Item(QString::fromLatin1(link.Item))) widget->removeAction(item);
    // Separators belong to this bar alone and are deleted. The items are shared with menus and
    // other bars, so they are only taken off.
    for (QAction* separator : bar.Separators) {
        widget->removeAction(separator);
        delete separator;
    }
    bar.Separators.clear();

    // A separator goes before a shown item when a group began since the
    // previous shown item, so hiding the first item of a group keeps the
    // group apart.
    bool groupPending = false;
    bool anyShown = false;
    for (const TBarLink& link : bar.Def.Links) {
        // The wish for a separator outlives a hidden item. With A, B (begins a group) and C,
        // hiding B still gives A, separator, C; hiding A gives B, C with no separator in front, as
        // nothing was shown before.
        groupPending = groupPending || link.BeginGroup;
        const QString name = QString::fromLatin1(link.Item);
        QAction* item = Item(name);
        if (!item || bar.Hidden.count(name)) continue;
        if (groupPending && anyShown) {
            auto* separator = new QAction(widget);
            separator->setSeparator(true);
            widget->insertAction(bar.QuickAction, separator);
            bar.Separators.push_back(separator);
        }
        widget->insertAction(bar.QuickAction, item);
        groupPending = false;
        anyShown = true;
    }
    // An empty bar is hidden here, but a bar that gets items back is not shown here; SetBarShown
    // does that.
    if (!anyShown) widget->hide();
}

void TBarManager::FillQuickMenu(TBar& bar, QMenu* menu) {
    menu->clear();
    const QString barName = QString::fromLatin1(bar.Def.Name);
    for (const TBarLink& link : bar.Def.Links) {
        const QString name = QString::fromLatin1(link.Item);
        const QAction* item = Item(name);
        if (!item) continue;
        QAction* entry = menu->addAction(item->icon(), item->iconText());
        entry->setObjectName(name);
        entry->setCheckable(true);
        // The mark is set before the signal is connected, so filling the menu does not itself call
        // SetItemShown.
        entry->setChecked(ItemShown(barName, name));
        connect(entry, &QAction::toggled, this,
                [this, barName, name](bool on) { SetItemShown(barName, name, on); });
    }
    menu->addSeparator();
    QAction* customize = menu->addAction(tr("Customize..."));
    connect(customize, &QAction::triggered, this, [this] { Customize(Window); });
}

void TBarManager::SaveLayout(TIniFile& ini, const QString& section) const {
    // Erasing first keeps entries of bars that no longer exist from lingering in the section.
    ini.EraseSection(section);
    ini.WriteString(section, QStringLiteral("Version"), QString::number(LayoutVersion));
    ini.WriteString(section, QStringLiteral("State"),
                    QString::fromLatin1(Window->saveState(LayoutVersion).toBase64()));
    for (const QString& name : BarOrder) {
        const TBar* entry = FindBar(name);
        if (!entry) continue;
        QStringList hidden;
        for (const QString& item : entry->Items())
            if (entry->Hidden.count(item)) hidden << item;
        // The key is written even when nothing is hidden, because LoadLayout leaves a bar alone
        // when its key is absent. The comma is the separator, so item names must not contain one.
        ini.WriteString(section, name + QStringLiteral(".Hidden"), hidden.join(QLatin1Char(',')));
    }
}

void TBarManager::LoadLayout(const TIniFile& ini, const QString& section) {
    if (!ini.HasSection(section)) return;
    // A missing or unreadable version reads as 0 and so fails this test too.
    if (ini.ReadString(section, QStringLiteral("Version")).toInt() != LayoutVersion) return;
    for (auto& [name, bar] : BarsByName) {
        const QString key = name + QStringLiteral(".Hidden");
        if (!ini.HasKey(section, key)) continue;
        bar.Hidden.clear();
        // Stored names the bar no longer holds are dropped, which keeps the count test in
        // SetBarShown meaningful.
        const QStringList items = bar.Items();
        for (const QString& item :
             ini.ReadString(section, key).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (items.contains(item.trimmed())) bar.Hidden.insert(item.trimmed());
        Rebuild(bar);
    }
    const QByteArray state =
        QByteArray::fromBase64(ini.ReadString(section, QStringLiteral("State")).toLatin1());
    // Comes after the rebuilds, which may hide an empty bar, so that the stored state has the last
    // word on visibility.
    if (!state.isEmpty()) Window->restoreState(state, LayoutVersion);
}

void TBarManager::Customize(QWidget* parent) {
    TBarCustomizeDialog dialog(this, parent);
    dialog.exec();
}
