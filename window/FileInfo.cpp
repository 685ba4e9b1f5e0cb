// The display of the focused file in the inspector, the edit state and the
// status bar.

#include "MainWindow.h"

#include "Inspector.h"
#include "ShellList.h"

#include <QLabel>

void TfmMain::ShellListClick(QObject* /*Sender*/) {
    // Analysing the clicked file comes with the file information display.
}

void TfmMain::ShowFileInfo() {
    // Filling the rows from the analysed file comes with the file
    // information display.
}

void TfmMain::ClearFileInfo() {
    // Emptying and locking the rows comes with the file information display.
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
    // Marking the tag as modified on typing comes with the file information
    // display.
}

void TfmMain::MpegInspectorEdited(QObject* /*Sender*/, int /*Row*/) {
    // Marking the tag as modified on an edit comes with the file information
    // display.
}

void TfmMain::MpegInspectorDrawCaption(TInspector* Sender, QPainter* /*ACanvas*/,
                                       const QRect& /*ARect*/, int ARow, QFont& /*AFont*/,
                                       QColor& AColor, bool& /*ADone*/) {
    // Category headings stand out in purple.
    if (Sender->IsCategory(ARow)) AColor = QColor(128, 0, 128);
}
