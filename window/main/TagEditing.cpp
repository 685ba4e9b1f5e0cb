// The tag commands: save, remove and undo.

#include "MainWindow.h"

#include "DialogService.h"
#include "InfoRows.h"
#include "Inspector.h"
#include "InspectorRows.h"
#include "MPEGAudio.h"
#include "PosixPath.h"
#include "TagEncoding.h"
#include "TagFields.h"

#include <QCoreApplication>

#include <cerrno>
#include <system_error>

namespace {

// The system's reason for a failure that SaveTag or DeleteTag threw: the
// errno's text for a system error, else what the exception says; and what
// the file holds when the write could not be undone or confirmed.
QString ReasonOf(const std::exception& error) {
    const auto* write = dynamic_cast<const TTagWriteError*>(&error);
    if (!write) {
        if (const auto* system = dynamic_cast<const std::system_error*>(&error))
            return ErrnoText(system->code().value());
        return QString::fromLocal8Bit(error.what());
    }
    const QString reason = ErrnoText(write->code().value());
    switch (write->State()) {
    case TWriteState::NotConfirmed:
        return QCoreApplication::translate(
                   "TfmMain", "The tag was written, but the disk did not confirm it: %1.")
            .arg(reason);
    case TWriteState::MayBeMixed:
        return QCoreApplication::translate("TfmMain",
                                           "%1. Undoing the write failed too (%2): the end of "
                                           "the file may hold part of the old tag and part of "
                                           "the new.")
            .arg(reason, ErrnoText(write->UndoError()));
    case TWriteState::Unchanged:
        break;
    }
    return reason;
}

// The reason for a failure reported as a result code: an errno when
// positive; the analysis' own failures (-1) carry none.
QString ReasonOfResult(std::int32_t result) {
    switch (result) {
    case EWOULDBLOCK:
        return QCoreApplication::translate(
            "TfmMain", "Another program is writing to the file. Try again in a moment.");
    case ResultFileReplaced:
        return QCoreApplication::translate("TfmMain",
                                           "Another file has taken its place since it was read, "
                                           "so nothing was changed. Trying again changes the "
                                           "file that is there now.");
    default:
        return result > 0 ? ErrnoText(result) : QString();
    }
}

QString WithReason(const QString& message, const QString& reason) {
    return reason.isEmpty() ? message : message + QStringLiteral("\n\n") + reason;
}

} // namespace

bool TfmMain::RunTagWrite(std::int32_t (TMPEGAudio::*operation)(), const QString& failure) {
    std::int32_t result = -1;
    try {
        TAudioRun run(*this);
        result = (MpegAudio.get()->*operation)();
    } catch (const std::exception& error) {
        // An input or output failure while the file was open: the command
        // ends here. A write that was undone leaves the state as it was;
        // otherwise the record was read again, and the rows show it.
        Environment.Dialogs->Error(this, WithReason(failure, ReasonOf(error)));
        const auto* write = dynamic_cast<const TTagWriteError*>(&error);
        if (write && write->State() != TWriteState::Unchanged) ShowFileInfo();
        return false;
    }
    if (result != 0) {
        Environment.Dialogs->Warning(this, WithReason(failure, ReasonOfResult(result)));
        return false;
    }
    return true;
}

void TfmMain::bbSaveTagClick(QObject* /*Sender*/) {
    if (AudioRunning || !MpegAudio || EditState != esModified) return;
    const QString file = AudioFileName();
    if (!Environment.Dialogs->Confirm(this,
                                      tr("Do you want to write ID3 tag to \"%1\"?").arg(file)))
        return;
    MpegInspector->PostEditor();

    TInfoRowTexts rows;
    for (const TInfoRow& row : InfoRows)
        if (row.IsTag)
            rows[static_cast<std::size_t>(row.Id)] =
                MpegInspector->Text(InspectorIndex(row.Id)).toStdString();
    // Nothing is written when a row cannot be stored as it reads; the
    // edits stay for the user to mend.
    const TTagFieldsResult fields = TagFieldsFromRows(rows, *TagEncoding);
    if (!fields.Ok) {
        const QString caption = MpegInspector->Rows()->Row(InspectorIndex(fields.FaultRow)).Caption;
        Environment.Dialogs->Warning(this,
                                     tr("%1: %2.\n\nThe ID3 tag was not written to \"%3\".")
                                         .arg(caption, QString::fromStdString(fields.Fault), file));
        return;
    }

    const TTagFields& f = fields.Fields;
    MpegAudio->SetTitle(f.Title);
    MpegAudio->SetArtist(f.Artist);
    MpegAudio->SetAlbum(f.Album);
    MpegAudio->SetYear(f.Year);
    MpegAudio->SetGenre(f.Genre);
    MpegAudio->SetTrack(f.Track);
    MpegAudio->SetComment(f.Comment);

    if (!RunTagWrite(&TMPEGAudio::SaveTag, tr("Error writing ID3 tag to \"%1\"").arg(file))) return;
    ShowFileInfo();
    SetEditState(esTagged);
}

void TfmMain::bbRemoveTagClick(QObject* /*Sender*/) {
    if (AudioRunning || !MpegAudio || (EditState != esTagged && EditState != esModified)) return;
    const QString file = AudioFileName();
    if (!Environment.Dialogs->Confirm(this,
                                      tr("Do you want to remove ID3 tag from \"%1\"?").arg(file)))
        return;
    if (!RunTagWrite(&TMPEGAudio::DeleteTag, tr("Error removing ID3 tag from \"%1\"").arg(file)))
        return;
    ShowFileInfo();
    SetEditState(esUntagged);
}

void TfmMain::bbUndoTagEditClick(QObject* /*Sender*/) {
    if (AudioRunning || !MpegAudio || EditState != esModified) return;
    MpegInspector->CancelEditor();
    // The rows again as last read; the state follows the record, so a file
    // without tag stays untagged and Remove has nothing to offer.
    ShowFileInfo();
}
