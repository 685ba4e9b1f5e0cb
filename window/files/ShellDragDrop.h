#pragma once

#include <QStringList>

class QDropEvent;
class QObject;

// The drag and drop of files that the file list and the folder tree share.

// Drags paths out of source in the desktop's formats; whatever the other
// program does with them, the views learn from the file system.
void StartFileDrag(QObject* source, const QStringList& paths);

// Accepts a drop of files: a move with Shift held, a copy otherwise. True
// for a move.
bool AcceptFileDrop(QDropEvent* event);
