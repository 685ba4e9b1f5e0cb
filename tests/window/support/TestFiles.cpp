/*
 * Reads and writes whole files for the tests, and collects names from a folder on disk or from the
 * rows a list view shows. Most failures come back as a return value, so the caller has to look at
 * it; one writer reports to the test framework instead. Paths go through QFile, or through the C
 * library where the name's raw bytes must reach the file system unconverted.
 */
#include "TestFiles.h"

#include "window/shell/ShellList.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdio>

bool WriteTestFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    // WriteOnly empties an existing file first. A write that takes fewer bytes than given counts
    // as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

void MustWriteTestFile(const QString& path, const QByteArray& data) {
    QVERIFY2(WriteTestFile(path, data), qPrintable(path));
}

QByteArray ReadTestFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool WriteFileBytes(const QString& path, const fixtures::Bytes& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const auto size = static_cast<qint64>(bytes.size());
    return file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
}

QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteRawFile(const QByteArray& path, const fixtures::Bytes& bytes) {
    FILE* out = std::fopen(path.constData(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose runs whatever fwrite returned, so the stream is never leaked. Its result counts too,
    // because buffered bytes may reach the disk only then.
    return std::fclose(out) == 0 && written;
}

QByteArray ReadRawFile(const QByteArray& path) {
    QByteArray bytes;
    if (FILE* in = std::fopen(path.constData(), "rb")) {
        char buffer[4096];
        // A file of 5000 bytes arrives as 4096 and then 904; the next read gives 0 and ends the
        // loop.
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            bytes.append(buffer, qsizetype(got));
        std::fclose(in);
    }
    return bytes;
}

QByteArray LastBlock(const QString& path) {
    // A file shorter than 128 bytes comes back whole.
    return ReadFileBytes(path).right(128);
}

QStringList FolderNames(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QStringList ShownNames(const TShellList& list) {
    QStringList names;
    const QAbstractItemModel* model = list.CurrentView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    // Sorting makes the result independent of the order of the rows in the view.
    names.sort();
    return names;
}
