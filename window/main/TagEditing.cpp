// The tag commands: save, remove and undo.

#include "MainWindow.h"

#include "DialogService.h"
#include "InfoRows.h"
#include "Inspector.h"
#include "InspectorRows.h"
#include "MPEGAudio.h"
#include "PosixPath.h"
#include "ShellList.h"
#include "TagEncoding.h"
#include "TagFields.h"

#include <system_error>

namespace {

// The system's reason for a failure that SaveTag or DeleteTag threw: the
// errno's text for a system error, else what the exception says.
QString ReasonOf(const std::exception& error) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return QString::fromLocal8Bit(system->code().message().c_str());
    return QString::fromLocal8Bit(error.what());
}

// The reason for a failure reported as a result code: an errno when
// positive; the analysis' own failures (-1) carry none.
QString ReasonOfResult(std::int32_t result) {
    return result > 0 ? ErrnoText(result) : QString();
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
        // ends here, the state as it was.
        Environment.Dialogs->Error(this, WithReason(failure, ReasonOf(error)));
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
    ShellList->ItemChanged(QByteArray::fromStdString(MpegAudio->GetFileName()));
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
    ShellList->ItemChanged(QByteArray::fromStdString(MpegAudio->GetFileName()));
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
