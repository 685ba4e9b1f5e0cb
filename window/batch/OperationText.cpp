/*
 * Puts the facts of an operation summary into words. The short name and the full description share
 * one switch over the kind and differ in the folder text they hand to it. State and time are
 * worded separately, from their own fields.
 */
#include "window/batch/OperationText.h"

#include "window/common/LibraryTexts.h"
#include "window/common/PluralCount.h"
#include "window/common/PosixPath.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace {

struct TOperationText {
    Q_DECLARE_TR_FUNCTIONS(TOperationText)
};

QString FileName(const TOperationSummary& summary) {
    return ShownPath(PathFromNative(QByteArray::fromStdString(summary.FileName)));
}

// "…/Album": the folder's own name, enough to tell it in a menu.
QString ShortFolder(const QString& folder) {
    // The root has no last name to put after the "…/", so it is shown as it is.
    if (folder == QLatin1String("/")) return folder;
    return QStringLiteral("…/") + FileNameOf(folder);
}

// Save and Remove name their one file and ignore the folder; the other kinds give a file count and
// the folder.
QString Named(const TOperationSummary& summary, const QString& folder) {
    switch (summary.Kind) {
    case TBatchKind::Tags:
        return TOperationText::tr("the tags of %1 file(s) in %2", nullptr,
                                  PluralCount(static_cast<qint64>(summary.Files)))
            .arg(QString::number(summary.Files), folder);
    case TBatchKind::Rename:
        return TOperationText::tr("the renaming of %1 file(s) in %2", nullptr,
                                  PluralCount(static_cast<qint64>(summary.Files)))
            .arg(QString::number(summary.Files), folder);
    case TBatchKind::Save:
        return TOperationText::tr("the new tag of '%1'").arg(FileName(summary));
    case TBatchKind::Remove:
        return TOperationText::tr("the removal of the tag of '%1'").arg(FileName(summary));
    case TBatchKind::Id3v2Copy:
        return TOperationText::tr("the copy of the ID3v1 tags of %1 file(s) into ID3v2 in %2",
                                  nullptr, PluralCount(static_cast<qint64>(summary.Files)))
            .arg(QString::number(summary.Files), folder);
    }
    // With no default label, a compiler can point out a kind added later without words; a value
    // outside the cases ends here as an empty text.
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
    // For Save and Remove the name and the folder go into one arg() call below: with two chained
    // calls, a file named "a%2.mp3" would have its own "%2" replaced by the folder.
    const QString named = Named(summary, OperationFolder(summary));
    // One file's name says which file but not where.
    if (summary.Kind == TBatchKind::Save || summary.Kind == TBatchKind::Remove)
        return TOperationText::tr("%1 in %2").arg(named, OperationFolder(summary));
    return named;
}

QString OperationTime(const TOperationSummary& summary) {
    // Started counts seconds since the epoch; the QDateTime made from it is in local time.
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(summary.Started), QLocale::ShortFormat);
}

QString OperationState(const TOperationSummary& summary) {
    switch (summary.State) {
    case TJournalState::Undone:
        return TOperationText::tr("undone");
    case TJournalState::Interrupted:
        return TOperationText::tr("cut short");
    case TJournalState::PartlyUndone:
        // ToUndo counts the files that remain, not those already put back, and both the plural
        // form and the number shown come from it.
        return TOperationText::tr("undone in part: %1 file(s) still to be put back", nullptr,
                                  PluralCount(static_cast<qint64>(summary.ToUndo)))
            .arg(QString::number(summary.ToUndo));
    case TJournalState::Running:
        return TOperationText::tr("being written by another program");
    // Both states read the same to the user; only the reason tells them apart.
    case TJournalState::Refused:
    case TJournalState::Unreadable:
        return TOperationText::tr("not used: %1").arg(LibraryText(summary.Reason));
    case TJournalState::Complete:
    case TJournalState::None:
        break;
    }
    return {};
}
