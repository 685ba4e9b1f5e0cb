/*
 * Builds the list of paths where the handbook's front page may lie, then returns the first that is
 * a file, so list order is search order.
 */
#include "window/main/Handbook.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString FrontPage = QStringLiteral("index.html");

} // namespace

QStringList HandbookPlaces(const QString& executableFolder, const QStringList& dataFolders) {
    const QDir executable(executableFolder);
    QStringList places = {
        QDir::cleanPath(executable.filePath(QStringLiteral("handbook/") + FrontPage)),
        QDir::cleanPath(
            executable.filePath(QStringLiteral("../share/korvid/handbook/") + FrontPage)),
    };
    for (const QString& folder : dataFolders) {
        const QString page =
            QDir::cleanPath(QDir(folder).filePath(QStringLiteral("korvid/handbook/") + FrontPage));
        // Cleaned paths compare equal: with the executable in /usr/bin, the data folder /usr/share
        // repeats the second entry and is skipped.
        if (!places.contains(page)) places << page;
    }
    return places;
}

QString FindHandbook(const QStringList& places) {
    for (const QString& place : places)
        if (QFileInfo(place).isFile()) return place;
    return QString();
}
