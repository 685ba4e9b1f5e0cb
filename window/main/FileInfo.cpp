// The display of the focused file in the inspector, the edit state and the
// status bar; what is shown and the state are the editor core's.

#include "window/main/MainWindow.h"

#include "analysis/InfoRows.h"
#include "analysis/MPEGAudio.h"
#include "editor/tag/TagEditor.h"
#include "editor/tagpair/AsciiForm.h"
#include "editor/tagpair/ShownId3v2.h"
#include "window/common/LibraryTexts.h"
#include "window/common/PosixPath.h"
#include "window/inspector/Id3v2Reading.h"
#include "window/inspector/Id3v2Rows.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"
#include "window/shell/ShellList.h"

#include <QLabel>
#include <QTimer>

namespace {

// The seven tag rows of the inspector's texts, as the tag rules read them.
TTagTexts TagRowsOf(const TInfoRowTexts& rows) {
    TTagTexts texts;
    for (const TTagFieldDef& def : TagFieldDefs)
        At(texts, def.Field) = rows[static_cast<std::size_t>(def.Row)];
    return texts;
}

} // namespace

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
        why =
            tr("%1: %2").arg(ShownPath(ShellList->FocusedItemName()), LibraryText(outcome.Reason));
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
    for (TInfoRowId id : InfoRowWriteOrder) {
        const TInfoRow& row = InfoRow(id);
        const std::string& text = texts[static_cast<std::size_t>(id)];
        const int index = InspectorIndex(id);
        // The rows keep the core's texts, which a save reads back; the
        // user reads them in the window's language, and a check row's box shows its
        // value.
        MpegInspector->SetText(index, QString::fromStdString(text));
        MpegInspector->SetShownText(index, ShownRowText(row, text));
        if (row.Kind == TInfoRowKind::Check) MpegInspector->SetChecked(index, CheckRowValue(text));
    }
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
    // A file shown anew: its ID3v2 tag is read now, through the editor's
    // opening of it.
    if (std::optional<TShownOpening> opening = Editor->TakeShownOpening())
        StartId3v2Read(std::move(*opening));
    MarkTagRowFit();
    WriteId3v2();
    MpegInspector->Repaint();
    WatchShownFile();
}

void TfmMain::ClearFileInfo() {
    const TInfoRowTexts rows = Editor ? Editor->Clear() : ClearedInfoRows();
    WriteRows(rows, false);
    // A read still under way is for a file no longer shown.
    if (ShownV2) ShownV2->Clear();
    ShowCopyNote(QString());
    MarkTagRowFit();
    WriteId3v2();
    MpegInspector->Repaint();
    WatchShownFile();
}

void TfmMain::StartId3v2Read(TShownOpening opening) {
    if (!ShownV2 || !Id3v2Reads) return;
    // A note on the copy of the file shown before is not about this one.
    ShowCopyNote(QString());
    Id3v2Reads->Start(ShownV2->Begin(std::move(opening.File), opening.Stat));
}

void TfmMain::Id3v2Read(std::uint64_t ticket, TId3v2Tag tag) {
    if (!ShownV2 || !ShownV2->Take(ticket, std::move(tag))) return;
    WriteId3v2();
    // The tag comes back while the user may be typing into an ID3v1 row:
    // only the ID3v2 rows are redrawn, so that the typing stays.
    MpegInspector->RepaintRows(Id3v2InspectorIndex(TId3v2RowId::irID3v2Info),
                               Id3v2InspectorIndex(TId3v2RowId::irV2OtherFrames));
}

TAsciiForm TfmMain::AsciiForm() {
    // The batch's ASCII rules tell an ID3v1 text made ASCII from the ID3v2
    // one; ICU builds them once, when a text first needs them.
    if (!Ascii) Ascii = SharedAsciiForm();
    return Ascii;
}

void TfmMain::WriteId3v2() {
    // A read that was on its way when the window closed finds no editor.
    if (!ShownV2 || !Editor) return;
    const TTagComparison comparison =
        ShownV2->Compare(TagRowsOf(ReadRows()), Editor->Encoding(), AsciiForm());
    WriteId3v2Rows(*MpegInspector, *ShownV2, comparison, Editor->Format());
}

void TfmMain::MarkTagRowFit() {
    if (!Editor) return;
    const auto fits = Editor->FitRows(ReadRows());
    for (const TTagFieldDef& def : TagFieldDefs) {
        if (def.Bytes == 0) continue;
        const int index = InspectorIndex(def.Row);
        const TTagTextFit& fit = fits[static_cast<std::size_t>(def.Field)];
        if (!fit.Encodable)
            MpegInspector->SetWarning(index, true, LibraryText(fit.Reason));
        else if (fit.Overlong())
            MpegInspector->SetWarning(
                index, true,
                tr("Too long for the tag: it keeps the first %1 of these %n character(s).", nullptr,
                   static_cast<int>(fit.Characters))
                    .arg(fit.Kept));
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
    // may now fit or no longer fit, and agree with the ID3v2 tag or not.
    MarkTagRowFit();
    WriteId3v2();
    MpegInspector->Repaint();
}

void TfmMain::MpegInspectorDrawCaption(TInspector* Sender, QPainter* /*ACanvas*/,
                                       const QRect& /*ARect*/, int ARow, QFont& /*AFont*/,
                                       QColor& AColor, bool& /*ADone*/) {
    // Category headings stand out in purple.
    if (Sender->IsCategory(ARow)) AColor = QColor(128, 0, 128);
}
