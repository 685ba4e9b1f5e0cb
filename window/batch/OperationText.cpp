#include "window/batch/OperationText.h"

#include "window/batch/BatchSummary.h"
#include "window/common/PosixPath.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("TOperationText", text);
}

QString FileName(const TOperationSummary& summary) {
    return ShownPath(PathFromNative(QByteArray::fromStdString(summary.FileName)));
}

// "…/Album": the folder's own name, enough to tell it in a menu.
QString ShortFolder(const QString& folder) {
    if (folder == QLatin1String("/")) return folder;
    return QStringLiteral("…/") + FileNameOf(folder);
}

QString Named(const TOperationSummary& summary, const QString& folder) {
    switch (summary.Kind) {
    case TBatchKind::Tags:
        return Tr("the tags of %1 in %2")
            .arg(FileCount(static_cast<qint64>(summary.Files)), folder);
    case TBatchKind::Rename:
        return Tr("the renaming of %1 in %2")
            .arg(FileCount(static_cast<qint64>(summary.Files)), folder);
    case TBatchKind::Save:
        return Tr("the new tag of '%1'").arg(FileName(summary));
    case TBatchKind::Remove:
        return Tr("the removal of the tag of '%1'").arg(FileName(summary));
    case TBatchKind::Id3v2Copy:
        return Tr("the copy of the ID3v1 tags of %1 into ID3v2 in %2")
            .arg(FileCount(static_cast<qint64>(summary.Files)), folder);
    }
    return {};
}

} // namespace

QString OperationFolder(const TOperationSummary& summary) {
    return ShownPath(PathFromNative(QByteArray::fromStdString(summary.Folder)));
}

QString OperationName(const TOperationSummary& summary) {
    return Named(summary, ShortFolder(OperationFolder(summary)));
}

QString OperationDescription(const TOperationSummary& summary) {
    const QString named = Named(summary, OperationFolder(summary));
    // One file's name says which file but not where.
    if (summary.Kind == TBatchKind::Save || summary.Kind == TBatchKind::Remove)
        return Tr("%1 in %2").arg(named, OperationFolder(summary));
    return named;
}

QString OperationTime(const TOperationSummary& summary) {
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(summary.Started), QLocale::ShortFormat);
}

QString OperationState(const TOperationSummary& summary) {
    switch (summary.State) {
    case TJournalState::Undone:
        return Tr("undone");
    case TJournalState::Interrupted:
        return Tr("cut short");
    case TJournalState::PartlyUndone:
        return Tr("undone in part: %1 still to be put back")
            .arg(FileCount(static_cast<qint64>(summary.ToUndo)));
    case TJournalState::Running:
        return Tr("being written by another program");
    case TJournalState::Refused:
    case TJournalState::Unreadable:
        return Tr("not used: %1").arg(QString::fromStdString(summary.Reason));
    case TJournalState::Complete:
    case TJournalState::None:
        break;
    }
    return {};
}
