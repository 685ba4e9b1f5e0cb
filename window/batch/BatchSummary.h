#pragma once

#include "editor/batch/BatchOutcome.h"

#include <QString>

// The report at the end of a batch: the headline, then the files not done,
// one "path: reason" line each (the first thirty, then how many more), then
// the notes, the reasons and notes in the user's language. Empty when there
// is nothing to report but the headline.
QString BatchSummaryText(const QString& headline, const TBatchOutcome& outcome);

// "1 file", "12 files": a count of files standing alone (a column of the
// undo history). A sentence with a count has its own plural forms.
QString FileCount(qint64 files);
