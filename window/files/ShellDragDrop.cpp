/*
 * Starts drags of files and settles the action of a drop, where Shift alone decides between move
 * and copy.
 */
#include "window/files/ShellDragDrop.h"

#include "window/files/FileClipboard.h"

#include <QDrag>
#include <QDropEvent>

void StartFileDrag(QObject* source, const QStringList& paths) {
    auto* drag = new QDrag(source);
    drag->setMimeData(MakeFileMimeData(paths, false));
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
}

bool AcceptFileDrop(QDropEvent* event) {
    const bool move = event->modifiers().testFlag(Qt::ShiftModifier);
    // accept() keeps the action set here, whereas acceptProposedAction() would put the proposed
    // one back.
    event->setDropAction(move ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
    return move;
}
