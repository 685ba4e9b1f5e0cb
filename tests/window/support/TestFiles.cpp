#include "TestFiles.h"

#include "ShellList.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>

bool WriteTestFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray ReadTestFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList FolderNames(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QStringList ShownNames(const TShellList& list) {
    QStringList names;
    const QModelIndex root = list.CurrentView()->rootIndex();
    for (int row = 0; row < list.Model()->rowCount(root); ++row)
        names << list.Model()->fileName(list.Model()->index(row, 0, root));
    names.sort();
    return names;
}
