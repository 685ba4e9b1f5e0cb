#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// What the properties dialog shows of one item or of several.
struct TFileProperties {
    QString Name;        // the item's name, or "N items"
    QString Location;    // the folder that holds the item(s)
    QString Type;        // the kind of file, "Folder", or "Several types"
    qint64 Size = 0;     // bytes of every file, summed below folders
    int Files = 0;       // files counted in Size
    int Folders = 0;     // folders below and among the items
    QDateTime Modified;  // of a single item; invalid for several
    QString Permissions; // "rwxr-xr-x" of a single item
    QString Owner;       // "user:group" of a single item
};

// Gathers the facts of the items (absolute paths). Symbolic links count as
// themselves and are not followed. tick is told how many entries have been
// counted and where; false from it stops the count (the facts are then
// incomplete).
TFileProperties
GatherProperties(const QStringList& paths,
                 const std::function<bool(qint64 counted, const QString& where)>& tick = {});

// "1,234,567 bytes (1.2 MiB)" and the like, with the given locale's digits.
QString SizeText(qint64 size);
