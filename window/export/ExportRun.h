#pragma once

#include "editor/export/ExportJob.h"

class QWidget;
class TDialogService;
class TTagEncoding;

// Runs an export for the window: asks before replacing an existing output
// file, analyses and writes off the UI thread behind a progress display
// whose Cancel stops it, writes the document whole or not at all, and
// reports how it ended.

enum class TExportRunEnd {
    Written,
    NotReplaced, // the user kept the existing output file
    Cancelled,   // nothing was written
    Refused,     // the output is one of the files to list
    Failed,      // the document could not be written
};

TExportRunEnd RunExport(QWidget* parent, TDialogService& dialogs, const TExportJob& job,
                        const TTagEncoding& encoding);
