/*
 * Puts messages and questions on the screen as Qt dialogs and turns what the user did into a plain
 * answer: a bool, an enum value, a number or a string. The message boxes follow one pattern: build
 * the box on the stack, give it an object name, run exec() and translate the outcome. The
 * questions also fix which button Escape presses, so closing one without choosing gives the answer
 * that changes nothing. Nothing is kept from one call to the next. exec() runs an event loop of
 * its own, so other code of the program can run before a method returns.
 */
#include "window/main/MessageBoxDialogs.h"

#include "window/batch/TagCopyDialog.h"
#include "window/common/PosixPath.h"
#include "window/common/ProgressBox.h"
#include "window/files/PermanentDelete.h"
#include "window/files/PropertiesDialog.h"
#include "window/main/CodePageDialog.h"
#include "window/main/UndoHistoryDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace {

QString Caption() {
    return QApplication::applicationDisplayName();
}

// The texts of the dialogs, translated in a context of their own (the
// standard buttons, Yes, No, OK and Cancel, come with Qt's translation).
struct TMessageBoxTexts {
    Q_DECLARE_TR_FUNCTIONS(TMessageBoxDialogs)
};

} // namespace

// True only for a press of Yes. Enter accepts here, so a question whose Yes cannot be taken back
// belongs in a box that defaults to No, as in ConfirmPermanentDelete.
bool TMessageBoxDialogs::Confirm(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, Caption(), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    // The object name tells this box from the others of the same class, for findChild() or a style
    // sheet.
    box.setObjectName(QStringLiteral("ConfirmDialog"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TMessageBoxDialogs::Warning(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, Caption(), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("WarningDialog"));
    box.exec();
}

void TMessageBoxDialogs::Error(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, Caption(), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorDialog"));
    box.exec();
}

// Asks what to do when target is already there. The three buttons of its own carry no standard
// code, so the answer is found by comparing the pressed button with the pointers kept from
// addButton().
TClashChoice TMessageBoxDialogs::AskClash(QWidget* parent, const QString& source,
                                          const QString& target, bool several) {
    // Both paths go into one arg() call, which fills the places in a single pass; with two chained
    // calls, a "%2" inside the first file name would be replaced as well.
    QMessageBox box(QMessageBox::Question, Caption(),
                    TMessageBoxTexts::tr("\"%1\" already exists.\nReplace it with \"%2\"?")
                        .arg(ShownPath(target), ShownPath(source)),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("ClashDialog"));
    QPushButton* replace = box.addButton(TMessageBoxTexts::tr("&Replace"), QMessageBox::AcceptRole);
    QPushButton* skip = box.addButton(TMessageBoxTexts::tr("&Skip"), QMessageBox::RejectRole);
    QPushButton* both = box.addButton(TMessageBoxTexts::tr("&Keep both"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Enter skips this one file and leaves the target alone; Escape gives Cancel, which is a
    // different answer from Skip.
    box.setDefaultButton(skip);
    box.setEscapeButton(cancel);
    // The check box must be declared after the box. setCheckBox() makes the box its parent, and
    // locals are destroyed in reverse order, so it detaches itself first; the other way round the
    // box would delete an object on the stack.
    QCheckBox all(TMessageBoxTexts::tr("&Apply to all"));
    if (several) box.setCheckBox(&all);
    box.exec();
    TClashChoice choice;
    // Without several the check box is not part of the dialog, and the answer holds for this clash
    // alone.
    choice.ApplyToAll = several && all.isChecked();
    const QAbstractButton* clicked = box.clickedButton();
    // Cancel is the fallback, so a box closed with no known button pressed neither replaces nor
    // skips anything.
    choice.Answer = clicked == replace ? TClashAnswer::Replace
                    : clicked == both  ? TClashAnswer::KeepBoth
                    : clicked == skip  ? TClashAnswer::Skip
                                       : TClashAnswer::Cancel;
    return choice;
}

// Lists the items through PermanentDeleteText and returns true only for Yes. Enter and Escape both
// mean No, so a key pressed out of habit deletes nothing.
bool TMessageBoxDialogs::ConfirmPermanentDelete(QWidget* parent,
                                                const std::vector<TFileFailure>& items) {
    QMessageBox box(QMessageBox::Warning, Caption(), PermanentDeleteText(items),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("PermanentDeleteDialog"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Returns at once instead of waiting in exec(). The caller owns the progress box through the
// TProgress interface and decides how long it lives.
std::unique_ptr<TProgress> TMessageBoxDialogs::StartProgress(QWidget* parent,
                                                             const QString& caption) {
    return std::make_unique<TProgressBox>(parent, caption);
}

void TMessageBoxDialogs::ShowProperties(QWidget* parent, const TFileProperties& facts) {
    TPropertiesDialog dialog(facts, parent);
    dialog.exec();
}

void TMessageBoxDialogs::Information(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, Caption(), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("InformationDialog"));
    box.exec();
}

// A cancelled dialog gives a null string, so callers test for an empty path before using it.
QString TMessageBoxDialogs::ChooseOpenFile(QWidget* parent, const QString& caption,
                                           const QString& start, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

// Qt's own question about overwriting is switched off, so the path of an existing file can come
// back without the user having been asked; replacing it is for the caller to settle. Cancelling
// gives a null string.
QString TMessageBoxDialogs::ChooseSaveFile(QWidget* parent, const QString& caption,
                                           const QString& start, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, start, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

// Offers to undo or complete an interrupted batch, or to leave it for later. The buttons are
// matched by pointer as in AskClash, and whatever is neither Undo nor Complete counts as Later.
TInterruptedBatchChoice TMessageBoxDialogs::AskInterruptedBatch(QWidget* parent,
                                                                const QString& text) {
    QMessageBox box(QMessageBox::Warning, Caption(), text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("InterruptedBatchDialog"));
    QPushButton* undo = box.addButton(TMessageBoxTexts::tr("&Undo"), QMessageBox::AcceptRole);
    QPushButton* complete =
        box.addButton(TMessageBoxTexts::tr("&Complete"), QMessageBox::AcceptRole);
    QPushButton* later = box.addButton(TMessageBoxTexts::tr("&Later"), QMessageBox::RejectRole);
    box.setDefaultButton(undo);
    box.setEscapeButton(later);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    return clicked == undo       ? TInterruptedBatchChoice::Undo
           : clicked == complete ? TInterruptedBatchChoice::Complete
                                 : TInterruptedBatchChoice::Later;
}

// Uses standard buttons, so the result of exec() can be compared directly. The default branch
// takes Cancel, so an outcome other than Save or Discard never throws the changes away.
TSaveChoice TMessageBoxDialogs::AskSaveChanges(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, Caption(), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("SaveChangesDialog"));
    // Enter keeps the changes; Escape and the close box keep everything as
    // it was.
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return TSaveChoice::Save;
    case QMessageBox::Discard:
        return TSaveChoice::Discard;
    default:
        return TSaveChoice::Cancel;
    }
}

// Zero stands for a cancelled dialog: no steps are to be undone.
int TMessageBoxDialogs::ChooseUndoDepth(QWidget* parent, const std::vector<TUndoHistoryRow>& rows) {
    TUndoHistoryDialog dialog(rows, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.Depth() : 0;
}

// A cancelled dialog gives -1, not 0 as in ChooseUndoDepth, so callers must test for a negative
// number.
int TMessageBoxDialogs::ChooseCodePage(QWidget* parent, const QString& text,
                                       const std::vector<TCodePageCandidate>& candidates) {
    TCodePageDialog dialog(text, candidates, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : -1;
}

// Cancelling gives a null string even if something was typed. A caller that tests only isEmpty()
// cannot tell this from an empty text accepted with OK.
QString TMessageBoxDialogs::AskText(QWidget* parent, const QString& caption, const QString& label,
                                    const QString& start) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, caption, label, QLineEdit::Normal, start, &ok);
    return ok ? text : QString();
}

// True means that the desktop took the request, not that the page or file was really shown.
bool TMessageBoxDialogs::OpenLink(QWidget* /*parent*/, const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

void TMessageBoxDialogs::AboutQt(QWidget* parent) {
    QMessageBox::aboutQt(parent, Caption());
}

// Shows the preview and returns true only if it was accepted; the copying itself is left to the
// caller.
bool TMessageBoxDialogs::ConfirmTagCopy(QWidget* parent, const TTagCopyPreview& preview) {
    TTagCopyDialog dialog(preview, parent);
    return dialog.exec() == QDialog::Accepted;
}
