/*
 * Checks a new name in order, from rules on the text alone to a lookup in the folder, and returns
 * the first problem found.
 */
#include "window/files/RenameCheck.h"

#include "window/common/PosixPath.h"

#include <QCoreApplication>

namespace {

// The texts of this file, translated in a context of their own.
struct TRenameCheckTexts {
    Q_DECLARE_TR_FUNCTIONS(TRenameCheck)
};

} // namespace

QString RenameProblem(const QString& folder, const QString& oldName, const QString& newName) {
    if (newName.isEmpty()) return TRenameCheckTexts::tr("A name cannot be empty.");
    if (newName == QLatin1String(".") || newName == QLatin1String(".."))
        return TRenameCheckTexts::tr("\"%1\" cannot be used as a name.").arg(newName);
    if (newName.contains(QLatin1Char('/')) || newName.contains(QChar(0)))
        return TRenameCheckTexts::tr("A name cannot contain \"/\".");
    // Has to come before the lookup: the item itself exists under its old name, so an unchanged
    // name would be reported as a clash.
    if (newName == oldName) return QString();
    if (PathExists(JoinPath(folder, newName)))
        return TRenameCheckTexts::tr("\"%1\" already exists in this folder.").arg(newName);
    return QString();
}
