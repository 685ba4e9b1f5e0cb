/*
 * Turns the planned copy rows into the texts a confirmation shows. One pass sorts the rows into
 * refused, unchanged and to be copied, gathering notes, frame changes and counts. The question and
 * the summary are then worded from those counts.
 */
#include "window/batch/CopyPreview.h"

#include "editor/batch/BatchFields.h"
#include "window/batch/BatchSummary.h"
#include "window/common/LibraryTexts.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Paths are file system bytes and need decodeName; the tag texts go through Utf8 below instead.
QString Shown(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

} // namespace

TTagCopyPreview CopyPreviewOf(const std::vector<TId3v2CopyRow>& rows) {
    TTagCopyPreview preview;
    int inPlace = 0, replaced = 0, made = 0;
    for (const TId3v2CopyRow& row : rows) {
        const QString file = Shown(row.Path());
        if (!row.Error.empty()) {
            // A refused row ends here: it adds no notes, no frames and nothing to Files.
            preview.Refused.push_back({file, LibraryText(row.Error)});
            continue;
        }
        // Notes are taken before the test for changes, so a file that needs no writing still shows
        // its own.
        for (const std::string& note : row.Plan.Notes)
            preview.Notes.push_back(file + QStringLiteral(": ") + LibraryText(note));
        if (!row.Changes()) continue;
        ++preview.Files;
        if (row.Way == TId3v2CopyWay::InPlace) ++inPlace;
        if (row.Way == TId3v2CopyWay::Replaced) ++replaced;
        // Counted apart from Way: a file without a tag that is written as a new copy appears under
        // both, so the parts of the summary can add up to more than Files.
        if (!row.Plan.HasTag) ++made;
        for (const TId3v2FrameChange& change : row.Plan.Changes)
            preview.Frames.push_back(
                {file,
                 QCoreApplication::translate("TBatchDialog",
                                             BatchFieldRow(change.Field).Column.data()),
                 QString::fromStdString(change.FrameId), Utf8(change.Old), Utf8(change.New)});
    }
    preview.Question =
        preview.Files == 1
            ? QCoreApplication::translate("TTagCopyPreview",
                                          "Copy the ID3v1 tag of 1 file into its ID3v2 tag?")
            : QCoreApplication::translate("TTagCopyPreview",
                                          "Copy the ID3v1 tags of %1 files into their ID3v2 tags?")
                  .arg(preview.Files);
    QStringList ways;
    if (inPlace > 0)
        ways << QCoreApplication::translate("TTagCopyPreview", "%1 written in place")
                    .arg(FileCount(inPlace));
    if (replaced > 0)
        ways << QCoreApplication::translate("TTagCopyPreview",
                                            "%1 written as a new copy renamed over the old one")
                    .arg(FileCount(replaced));
    if (made > 0)
        ways << QCoreApplication::translate("TTagCopyPreview", "%1 given a new ID3v2.3 tag")
                    .arg(FileCount(made));
    if (!preview.Refused.empty())
        ways << QCoreApplication::translate("TTagCopyPreview", "%1 not copied")
                    .arg(FileCount(static_cast<qint64>(preview.Refused.size())));
    preview.Summary = ways.join(QStringLiteral("; ")) + QLatin1Char('.');
    return preview;
}
