// The ID3v2 tag of the file shown: copying it into the ID3v1 rows, and the
// context menu of its rows. What is copied and how is the core's
// (editor/tagpair); the window writes the rows and says what it left.

#include "window/main/MainWindow.h"

#include "editor/tag/TagEditor.h"
#include "editor/tagpair/ShownId3v2.h"
#include "window/bars/BarManager.h"
#include "window/common/LibraryTexts.h"
#include "window/inspector/Id3v2Rows.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"

#include <QMenu>
#include <QStatusBar>

namespace {

// How long a note on a copy stays over the status panels.
constexpr int CopyMessageTimeout = 10000;

TTagTexts TagRowsOf(const TInspector& inspector) {
    TTagTexts texts;
    for (const TTagFieldDef& def : TagFieldDefs)
        At(texts, def.Field) = inspector.Text(InspectorIndex(def.Row)).toStdString();
    return texts;
}

} // namespace

void TfmMain::bbCopyId3v2ToId3v1Click(QObject* /*Sender*/) {
    if (!Editor || Editor->Busy() || GetEditState() == esNone || !ShownV2) return;
    if (!ShownV2->CanCopy()) {
        const TId3v2Tag& tag = ShownV2->Tag();
        QString why;
        if (ShownV2->State() == TShownId3v2::TState::Reading)
            why = tr("The ID3v2 tag of the file is still being read.");
        else if (!tag.Error.empty())
            why = tr("The ID3v2 tag cannot be read: %1.").arg(LibraryText(tag.Error));
        else
            why = tr("The file has no ID3v2 tag to copy.");
        ShowCopyNote(why);
        return;
    }
    // A value still being typed counts as the row's.
    MpegInspector->PostEditor();
    const std::optional<TCopyToId3v1> copy =
        ShownV2->CopyToRows(TagRowsOf(*MpegInspector), Editor->Encoding(), AsciiForm());
    for (const TTagFieldDef& def : TagFieldDefs)
        MpegInspector->SetText(InspectorIndex(def.Row),
                               QString::fromStdString(At(copy->Rows, def.Field).value_or("")));
    if (!copy->Changed.empty()) SetEditState(esModified);
    MarkTagRowFit();
    WriteId3v2();
    MpegInspector->Repaint();

    QStringList left;
    for (const TLeftRow& row : copy->Left)
        left << tr("%1 \u201C%2\u201D: %3")
                    .arg(MpegInspector->Rows()
                             ->Row(InspectorIndex(TagFieldDef(row.Field).Row))
                             .Caption,
                         QString::fromStdString(row.Text), LibraryText(row.Reason));
    if (!left.isEmpty())
        ShowCopyNote(tr("Not copied: %1.").arg(left.join(QStringLiteral("; "))));
    else if (copy->Changed.empty())
        ShowCopyNote(tr("The ID3v1 rows hold what the ID3v2 tag holds already."));
    else
        ShowCopyNote(QString());
}

void TfmMain::ShowCopyNote(const QString& note) {
    // Only a note of the copy is taken back: another one (the command
    // line's) stays its time.
    if (!CopyNote.isEmpty() && StatusBar->currentMessage() == CopyNote) StatusBar->clearMessage();
    CopyNote = note;
    if (!note.isEmpty()) StatusBar->showMessage(note, CopyMessageTimeout);
}

QMenu* TfmMain::MpegInspectorMenu(int row) {
    if (!IsId3v2InspectorRow(row)) return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("Id3v2Menu"));
    menu->addAction(BarManager->Item(QStringLiteral("bbCopyId3v2ToId3v1")));
    return menu;
}

void TfmMain::MpegInspectorContextMenu(const QPoint& at) {
    const QModelIndex index = MpegInspector->indexAt(at);
    QMenu* menu = MpegInspectorMenu(index.isValid() ? index.row() : -1);
    if (!menu) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(MpegInspector->viewport()->mapToGlobal(at));
}
