/*
 * Builds the context menu from ShellMenuEntries and passes the chosen entry's verb to the caller's
 * function.
 */
#include "ShellContextMenu.h"

#include <QMenu>

QMenu* MakeShellMenu(QWidget* parent, bool haveSelection, bool canPaste,
                     const std::function<void(const QString& verb)>& run) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("ShellMenu"));
    // The menu deletes itself once closed, so the caller must not delete it or keep the pointer.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const TShellMenuEntry& entry : ShellMenuEntries) {
        const QString verb = QString::fromLatin1(entry.Verb);
        if (verb == QLatin1String("paste") || verb == QLatin1String("delete") ||
            verb == QLatin1String("newfolder"))
            menu->addSeparator();
        QAction* action = menu->addAction(QMenu::tr(entry.Caption));
        action->setObjectName(QStringLiteral("ShellMenu_") + verb);
        action->setData(verb);
        // With nothing selected and canPaste true, just paste and newfolder are enabled.
        action->setEnabled((!entry.NeedsSelection || haveSelection) &&
                           (verb != QLatin1String("paste") || canPaste));
        // run is copied because the reference may be gone by the time an entry is chosen.
        QObject::connect(action, &QAction::triggered, menu, [run, verb] { run(verb); });
    }
    return menu;
}
