/*
 * Works the main window through synthetic mouse and key events, as a user would, and builds the
 * MP3 bytes that tests open. Row edits share one path: OpenRowEditor puts an editor widget into
 * the row, then TypeIntoRow or PickGenre fetches that widget by the same index, sends keys and
 * waits until editing ends. Functions returning bool give false when a step finds nothing to act
 * on, so callers need to check them.
 */
#include "TagWindowDriver.h"

#include "window/bars/BarManager.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"
#include "window/main/MainWindow.h"
#include "window/shell/ShellList.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

fixtures::Bytes Mp3WithoutTag() {
    return fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 8);
}

fixtures::Bytes Mp3WithTag(const fixtures::TagSpec& tag) {
    // The tag block goes after the audio, so it ends the file.
    return fixtures::Concat({Mp3WithoutTag(), fixtures::TagBlock(tag)});
}

bool ClickListItem(TfmMain& window, const QString& name, Qt::KeyboardModifiers modifiers) {
    TShellList* list = window.ShellList;
    QAbstractItemView* view = list->CurrentView();
    const QModelIndex index = list->ItemIndex(name);
    if (!index.isValid()) return false;
    // Scrolling comes before the rectangle is taken, since the click needs the item's position
    // inside the viewport.
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    if (!rect.isValid()) return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, rect.center());
    QTest::qWait(1);
    return true;
}

void ClickListSpace(TfmMain& window) {
    QWidget* area = window.ShellList->CurrentView()->viewport();
    // Aims 5 pixels above the bottom edge, so the list must be short enough to leave that spot
    // empty.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(20, area->height() - 5));
    QTest::qWait(1);
}

bool OpenRowEditor(TfmMain& window, TInfoRowId row) {
    TInspector* inspector = window.MpegInspector;
    const QModelIndex index =
        inspector->model()->index(InspectorIndex(row), TInspectorModel::ValueColumn);
    inspector->scrollTo(index);
    QTest::mouseClick(inspector->viewport(), Qt::LeftButton, {},
                      inspector->visualRect(index).center());
    // A click on the row that is current already opens no editor at once.
    if (!inspector->indexWidget(index)) QTest::keyClick(inspector, Qt::Key_F2);
    return inspector->indexWidget(index) != nullptr;
}

// True means the editor closed within two seconds, not that the row took the text; RowText shows
// what it holds.
bool TypeIntoRow(TfmMain& window, TInfoRowId row, const QString& text) {
    if (!OpenRowEditor(window, row)) return false;
    TInspector* inspector = window.MpegInspector;
    auto* line = qobject_cast<QLineEdit*>(inspector->indexWidget(
        inspector->model()->index(InspectorIndex(row), TInspectorModel::ValueColumn)));
    if (!line) return false;
    // Clears the old value first, or the typed characters would be added to it.
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_Delete);
    // One key per character, any script: Qt's key code of a letter is its
    // capital's code point.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, line, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
    QTest::keyClick(line, Qt::Key_Return);
    // The editor commits and closes through a queued call.
    return QTest::qWaitFor([inspector] { return !inspector->IsEditing(); }, 2000);
}

bool PickGenre(TfmMain& window, const QString& name) {
    if (!OpenRowEditor(window, TInfoRowId::irGenre)) return false;
    TInspector* inspector = window.MpegInspector;
    auto* combo = qobject_cast<QComboBox*>(inspector->indexWidget(inspector->model()->index(
        InspectorIndex(TInfoRowId::irGenre), TInspectorModel::ValueColumn)));
    if (!combo) return false;
    // Down from the entry shown, one key at a time, as far as the name.
    const int wanted = combo->findText(name);
    if (wanted < 0) return false;
    // From entry 3 to entry 5 this sends Down twice. A key that leaves the index unchanged ends
    // the attempt with false, where the loop would otherwise never finish; the editor is not
    // closed then.
    while (combo->currentIndex() != wanted) {
        const int before = combo->currentIndex();
        QTest::keyClick(combo, wanted > before ? Qt::Key_Down : Qt::Key_Up);
        if (combo->currentIndex() == before) return false;
    }
    QTest::keyClick(combo, Qt::Key_Return);
    return QTest::qWaitFor([inspector] { return !inspector->IsEditing(); }, 2000);
}

QString RowText(const TfmMain& window, TInfoRowId row) {
    return window.MpegInspector->Text(InspectorIndex(row));
}

bool ClickCommand(TfmMain& window, const char* item) {
    QAction* action = window.BarManager->Item(QString::fromLatin1(item));
    if (!action) return false;
    for (QToolBar* bar : window.findChildren<QToolBar*>()) {
        // Null for a bar that does not hold the action; a button on a hidden bar is passed over
        // too.
        QWidget* button = bar->widgetForAction(action);
        if (button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::qWait(1);
            return true;
        }
    }
    return false;
}
