// The display of the focused file in the inspector, the edit state and the
// status bar; what is shown and the state are the editor core's.

#include "window/main/MainWindow.h"

#include "analysis/InfoRows.h"
#include "analysis/MPEGAudio.h"
#include "editor/tag/TagEditor.h"
#include "window/common/PosixPath.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"
#include "window/shell/ShellList.h"

#include <QLabel>
#include <QTimer>

TfmMain::TAudioRun::~TAudioRun() {
    // A close asked for meanwhile happens now, from the event loop, after
    // the command that ran the operation has finished with the window.
    if (Window.CloseWhenIdle) {
        Window.CloseWhenIdle = false;
        QTimer::singleShot(0, &Window, &QWidget::close);
    }
}

TEditState TfmMain::GetEditState() const {
    return Editor ? Editor->EditState() : esNone;
}

const TMPEGAudio* TfmMain::GetMpegAudio() const {
    return Editor ? &Editor->Analysis() : nullptr;
}

QString TfmMain::GetCurrentFileName() const {
    return Editor ? PathFromNative(QByteArray::fromStdString(Editor->CurrentPath())) : QString();
}

const TTagEncoding& TfmMain::GetTagEncoding() const {
    return Editor->Encoding();
}

bool TfmMain::AudioBusy() const {
    return Editor && Editor->Busy();
}

QString TfmMain::AudioFileName() const {
    return ShownPath(PathFromNative(QByteArray::fromStdString(Editor->FileName())));
}

QByteArray TfmMain::FocusedItemPath() const {
    // The bytes the file system spells the name with, whatever they are.
    return ShellList->FocusedItemPath();
}

QByteArrayList TfmMain::SelectedItemPaths() const {
    return ShellList->SelectedItemPaths();
}

QByteArray TfmMain::CurrentFolderPath() const {
    return ShellList->PathBytes();
}

void TfmMain::ShellListClick(QObject* /*Sender*/) {
    // A click that arrives while the core is reading would have it start
    // again under itself.
    if (!Editor || Editor->Busy()) return;
    if (GetEditState() == esModified) bbSaveTagClick(this);

    TShowOutcome outcome;
    if (ShellList->SelectedCount() != 0) {
        TAudioRun run(*this);
        outcome = Editor->Show(FocusedItemPath().toStdString());
    }
    if (outcome.Shown) {
        ShowFileInfo();
        RememberFolder(CurrentFolderPath());
    } else {
        ClearFileInfo();
    }
    // A file that shows nothing says why; a folder, or nothing selected,
    // needs no word.
    QString why;
    if (!outcome.Shown && !outcome.Reason.empty() && !ShellList->FocusedItemIsFolder())
        why = tr("%1: %2").arg(ShownPath(ShellList->FocusedItemName()),
                               QString::fromStdString(outcome.Reason));
    ShowFileNote(why);
    UpdateStatusBar();
}

void TfmMain::ShowFileNote(const QString& note) {
    QLabel* panel = StatusPanels[3];
    panel->setText(note);
    panel->setToolTip(note);
}

void TfmMain::WriteRows(const TInfoRowTexts& texts, bool tagRowsOpen) {
    for (const TInfoRow& row : InfoRows)
        if (row.IsTag) MpegInspector->SetReadOnly(InspectorIndex(row.Id), !tagRowsOpen);
    for (TInfoRowId id : InfoRowWriteOrder)
        MpegInspector->SetText(InspectorIndex(id),
                               QString::fromStdString(texts[static_cast<std::size_t>(id)]));
}

TInfoRowTexts TfmMain::ReadRows() const {
    TInfoRowTexts texts;
    for (const TInfoRow& row : InfoRows)
        texts[static_cast<std::size_t>(row.Id)] =
            MpegInspector->Text(InspectorIndex(row.Id)).toStdString();
    return texts;
}

void TfmMain::ShowFileInfo() {
    if (!Editor) return;
    const std::optional<TInfoRowTexts> rows = Editor->ShownRows();
    if (!rows) return;
    WriteRows(*rows, true);
    MarkTagRowFit();
    MpegInspector->Repaint();
    WatchShownFile();
}

void TfmMain::ClearFileInfo() {
    const TInfoRowTexts rows = Editor ? Editor->Clear() : ClearedInfoRows();
    WriteRows(rows, false);
    MarkTagRowFit();
    MpegInspector->Repaint();
    WatchShownFile();
}

void TfmMain::MarkTagRowFit() {
    if (!Editor) return;
    const auto fits = Editor->FitRows(ReadRows());
    for (const TTagFieldDef& def : TagFieldDefs) {
        if (def.Bytes == 0) continue;
        const int index = InspectorIndex(def.Row);
        const TTagTextFit& fit = fits[static_cast<std::size_t>(def.Field)];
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
    if (ShellList->Filtered()) {
        // Counts whole, grouped as the user's numbers are.
        const char separator = Editor ? Editor->Format().ThousandSeparator : ',';
        const auto count = [separator](int n) {
            return QString::fromStdString(FormatThousands(n, separator));
        };
        StatusPanels[0]->setText(
            tr(" Shown %1 of %2")
                .arg(count(ShellList->ItemCount()), count(ShellList->TotalCount())));
    } else {
        StatusPanels[0]->setText(tr(" Objects: %1").arg(ShellList->ItemCount()));
    }
    StatusPanels[1]->setText(tr(" Selected: %1").arg(selected));
    const bool modified = Editor && Editor->ShowsModified(selected);
    StatusPanels[2]->setText(modified ? tr("Modified") : QString());
}

void TfmMain::SetEditState(TEditState Value) {
    // The core tells the status bar when the state changes.
    if (Editor) Editor->SetEditState(Value);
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
