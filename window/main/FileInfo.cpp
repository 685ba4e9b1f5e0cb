// The display of the focused file in the inspector, the edit state and the
// status bar.

#include "MainWindow.h"

#include "InfoRows.h"
#include "Inspector.h"
#include "InspectorRows.h"
#include "MPEGAudio.h"
#include "ShellList.h"
#include "TagEncoding.h"
#include "TagFields.h"

#include <QFile>
#include <QLabel>
#include <QTimer>

#include <sys/stat.h>

namespace {

// Writes every row's text and opens or locks the tag rows; no repaint.
void WriteRows(TInspector& inspector, const TInfoRowTexts& texts, bool tagRowsOpen) {
    for (const TInfoRow& row : InfoRows)
        if (row.IsTag) inspector.SetReadOnly(InspectorIndex(row.Id), !tagRowsOpen);
    for (TInfoRowId id : InfoRowWriteOrder)
        inspector.SetText(InspectorIndex(id),
                          QString::fromStdString(texts[static_cast<std::size_t>(id)]));
}

} // namespace

TfmMain::TAudioRun::TAudioRun(TfmMain& window) : Window(window) {
    Window.AudioRunning = true;
}

TfmMain::TAudioRun::~TAudioRun() {
    Window.AudioRunning = false;
    // A close asked for meanwhile happens now, from the event loop, after
    // the command that ran the operation has finished with the window.
    if (Window.CloseWhenIdle) {
        Window.CloseWhenIdle = false;
        QTimer::singleShot(0, &Window, &QWidget::close);
    }
}

QString TfmMain::AudioFileName() const {
    return QFile::decodeName(QByteArray::fromStdString(MpegAudio->GetFileName()));
}

void TfmMain::ShellListClick(QObject* /*Sender*/) {
    // A click that arrives while MpegAudio is reading would have it start
    // again under itself.
    if (AudioRunning || !MpegAudio) return;
    if (EditState == esModified) bbSaveTagClick(this);

    bool shown = false;
    if (ShellList->SelectedCount() != 0) {
        // The path's bytes go to the analysis as the file system spells
        // them; the text is only for showing.
        const QByteArray path = ShellList->FocusedItemPath();
        CurrentFileName = QFile::decodeName(path);
        shown = LoadAudio(path);
    }
    if (shown)
        ShowFileInfo();
    else
        ClearFileInfo();
    UpdateStatusBar();
}

bool TfmMain::LoadAudio(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    try {
        TAudioRun run(*this);
        MpegAudio->SetFileName(path.toStdString());
        if (MpegAudio->LoadFile() != 0) return false;
    } catch (...) {
        // Whatever went wrong, the file is simply not shown.
        return false;
    }
    return MpegAudio->IsValid();
}

void TfmMain::ShowFileInfo() {
    if (AudioRunning || !MpegAudio) return;
    WriteRows(*MpegInspector, FormatInfoRows(*MpegAudio, MpegAudio->FormatSettings, *TagEncoding),
              true);
    MarkTagRowFit();
    MpegInspector->Repaint();
    SetEditState(MpegAudio->HasTag() ? esTagged : esUntagged);
}

void TfmMain::ClearFileInfo() {
    WriteRows(*MpegInspector, ClearedInfoRows(), false);
    MarkTagRowFit();
    MpegInspector->Repaint();
    SetEditState(esNone);
}

void TfmMain::MarkTagRowFit() {
    const bool trackSet =
        ReadTrackText(MpegInspector->Text(InspectorIndex(TInfoRowId::irTrack)).toStdString())
            .Value != 0;
    for (const TInfoRow& row : InfoRows) {
        const std::size_t capacity = TagFieldCapacity(row.Id, trackSet);
        if (!row.IsTag || capacity == 0) continue;
        const int index = InspectorIndex(row.Id);
        const TTagTextFit fit =
            FitTagText(*TagEncoding, MpegInspector->Text(index).toStdString(), capacity);
        if (!fit.Encodable)
            MpegInspector->SetWarning(index, true, QString::fromStdString(fit.Reason));
        else if (fit.Overlong())
            MpegInspector->SetWarning(
                index, true,
                tr("Too long for the tag: it keeps the first %1 of these %2 characters.")
                    .arg(fit.Kept)
                    .arg(fit.Characters));
        else
            MpegInspector->SetWarning(index, false, QString());
    }
}

void TfmMain::UpdateStatusBar() {
    const int selected = ShellList->SelectedCount();
    StatusPanels[0]->setText(tr(" Objects: %1").arg(ShellList->ItemCount()));
    StatusPanels[1]->setText(tr(" Selected: %1").arg(selected));
    StatusPanels[2]->setText(selected != 0 && EditState == esModified ? tr("Modified") : QString());
}

void TfmMain::SetEditState(TEditState Value) {
    if (Value == EditState) return;
    EditState = Value;
    UpdateStatusBar();
}

void TfmMain::MpegInspectorKeyPress(QObject* /*Sender*/, QChar /*Key*/) {
    const int row = MpegInspector->FocusedRow();
    if (row < 0 || MpegInspector->ReadOnly(row) || MpegInspector->IsCategory(row)) return;
    SetEditState(esModified);
}

void TfmMain::MpegInspectorEdited(QObject* /*Sender*/, int /*Row*/) {
    SetEditState(esModified);
    // The edited text, or a changed track that moves the comment's limit,
    // may now fit or no longer fit.
    MarkTagRowFit();
    MpegInspector->Repaint();
}

void TfmMain::MpegInspectorDrawCaption(TInspector* Sender, QPainter* /*ACanvas*/,
                                       const QRect& /*ARect*/, int ARow, QFont& /*AFont*/,
                                       QColor& AColor, bool& /*ADone*/) {
    // Category headings stand out in purple.
    if (Sender->IsCategory(ARow)) AColor = QColor(128, 0, 128);
}
