/*
 * Tells why a file cannot take a new name; an empty result means that no problem was found.
 */
#include "RenameCheck.h"

#include <QFile>
#include <QObject>

#include <sys/stat.h>

QString RenameProblem(const QString& folder, const QString& oldName, const QString& newName) {
    if (newName.isEmpty()) return QObject::tr("A name cannot be empty.");
    if (newName == QLatin1String(".") || newName == QLatin1String(".."))
        return QObject::tr("\"%1\" cannot be used as a name.").arg(newName);
    if (newName.contains(QLatin1Char('/')) || newName.contains(QChar(0)))
        return QObject::tr("A name cannot contain \"/\".");
    // Must precede the lstat, which would find the file itself under its unchanged name.
    if (newName == oldName) return QString();
    const QString path =
        folder.endsWith(QLatin1Char('/')) ? folder + newName : folder + QLatin1Char('/') + newName;
    struct stat facts {};
    // lstat does not follow links, so a dangling link also counts as a taken name.
    if (::lstat(QFile::encodeName(path).constData(), &facts) == 0)
        return QObject::tr("\"%1\" already exists in this folder.").arg(newName);
    return QString();
}
