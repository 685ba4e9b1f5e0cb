#pragma once

#include "editor/batch/BatchOutcome.h"

#include <QString>

#include <functional>

class QWidget;
class TDialogService;

// Runs a batch's work (reading the files, writing, renaming, undoing) on a
// thread of its own (RunInBackground), so that the window goes on painting
// while thousands of files are read or written. Meanwhile the caller waits
// here: paint and timer events are handled, input waits in the queue until
// the progress display shows and takes it (it blocks the window), so
// nothing can start another operation on the same rows. The progress
// display comes from the dialog service; its Cancel sets the flag the work
// reads before each file. An exception of the work is thrown again here.
//
// Returns true when the display was cancelled.
bool RunBatchJob(QWidget* parent, TDialogService& dialogs, const QString& caption,
                 const std::function<void(const TBatchProgress& progress)>& work);
