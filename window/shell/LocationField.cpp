#include "window/shell/LocationField.h"

#include "window/common/PosixPath.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileSystemModel>
#include <QKeyEvent>

TLocationField::TLocationField(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("LocationField"));
    setAccessibleName(tr("Location"));
    setPlaceholderText(tr("Folder or file to go to"));
    setToolTip(tr("Type or paste a path and press Enter (Ctrl+L)"));
    // Names are completed from the file system as they are typed. Qt's model
    // spells names in UTF-8, as anything typed is: a name that is not UTF-8
    // cannot be typed, and is reached through the list or the tree.
    auto* names = new QFileSystemModel(this);
    names->setObjectName(QStringLiteral("LocationNames"));
    names->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names->setRootPath(QString());
    auto* completer = new QCompleter(names, this);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    setCompleter(completer);
    // Qt's model reads a folder once asked for it: the folder being typed
    // in is asked for as the text changes, and the completer shows its names
    // once they are read.
    connect(this, &QLineEdit::textEdited, names, [names](const QString& typed) {
        const qsizetype slash = typed.lastIndexOf(QLatin1Char('/'));
        if (slash < 0) return;
        const QModelIndex folder =
            names->index(slash == 0 ? QStringLiteral("/") : typed.left(slash));
        if (folder.isValid() && names->canFetchMore(folder)) names->fetchMore(folder);
    });
    connect(this, &QLineEdit::returnPressed, this, [this] { emit Entered(text()); });
}

void TLocationField::ShowFolder(const QString& folder) {
    Folder = folder;
    if (!hasFocus()) ShowFolderText();
}

void TLocationField::ShowFolderText() {
    // A name that is not UTF-8 reads with U+FFFD here; Enter on it
    // unchanged goes nowhere new (see the window's GoToLocation).
    setText(ShownPath(Folder));
    setCursorPosition(0);
}

void TLocationField::Focus() {
    setFocus(Qt::ShortcutFocusReason);
    selectAll();
}

void TLocationField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !(completer() && completer()->popup()->isVisible())) {
        ShowFolderText();
        emit Abandoned();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TLocationField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The completer's list takes the focus for a moment; only a real leave
    // puts the folder back.
    if (event->reason() != Qt::PopupFocusReason) ShowFolderText();
}
