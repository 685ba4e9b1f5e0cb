/*
 * Builds the context menu from the ShellMenuEntries table and hands the chosen verb to run. What
 * is enabled is settled once, from the flags passed in, so a later change of selection or
 * clipboard does not reach a menu already made.
 */
#include "window/shell/ShellContextMenu.h"

#include <QCoreApplication>
#include <QMenu>

namespace {

bool Enabled(TShellMenuNeed need, bool haveSelection, bool canPaste) {
    switch (need) {
    case TShellMenuNeed::Selection:
    case TShellMenuNeed::ListSelection:
        return haveSelection;
    case TShellMenuNeed::ClipboardFiles:
        return canPaste;
    case TShellMenuNeed::Nothing:
        break;
    }
    return true;
}

} // namespace

QMenu* MakeShellMenu(QWidget* parent, bool haveSelection, bool canPaste,
                     const std::function<void(const QString& verb)>& run, bool inList) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("ShellMenu"));
    // The menu deletes itself when closed, so a caller must not keep the pointer beyond that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const TShellMenuEntry& entry : ShellMenuEntries) {
        // Skipped before its separator is added, so the tree's menu does not end in a stray line.
        if (entry.Needs == TShellMenuNeed::ListSelection && !inList) continue;
        const QString verb = QString::fromLatin1(entry.Verb);
        if (entry.SeparatorBefore) menu->addSeparator();
        QAction* action =
            menu->addAction(QCoreApplication::translate("TShellContextMenu", entry.Caption));
        action->setObjectName(QStringLiteral("ShellMenu_") + verb);
        action->setData(verb);
        action->setEnabled(Enabled(entry.Needs, haveSelection, canPaste));
        // Captures copies, because the action fires after this function has returned.
        QObject::connect(action, &QAction::triggered, menu, [run, verb] { run(verb); });
    }
    return menu;
}
