#include "window/files/RenameCheck.h"

#include "window/common/PosixPath.h"

#include <QObject>

QString RenameProblem(const QString& folder, const QString& oldName, const QString& newName) {
    if (newName.isEmpty()) return QObject::tr("A name cannot be empty.");
    if (newName == QLatin1String(".") || newName == QLatin1String(".."))
        return QObject::tr("\"%1\" cannot be used as a name.").arg(newName);
    if (newName.contains(QLatin1Char('/')) || newName.contains(QChar(0)))
        return QObject::tr("A name cannot contain \"/\".");
    if (newName == oldName) return QString();
    if (PathExists(JoinPath(folder, newName)))
        return QObject::tr("\"%1\" already exists in this folder.").arg(newName);
    return QString();
}
