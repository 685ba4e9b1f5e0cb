#pragma once

#include "editor/journal/OperationSummary.h"

#include <QString>

// The window's words for the operations of the undo history (the facts are
// the editor's, OperationSummary.h): what the Edit menu's Undo, its
// questions and the Undo History say.

// "the tags of 12 files in …/Album", "the new tag of 'song.mp3'": the
// folder by its last name only, as a menu item has room for.
QString OperationName(const TOperationSummary& summary);
// The same with the whole folder, for a question or a report.
QString OperationDescription(const TOperationSummary& summary);
// When it started, in the user's short format.
QString OperationTime(const TOperationSummary& summary);
// "", "undone", "cut short", "undone in part: 2 files still to be put back",
// "not used: …".
QString OperationState(const TOperationSummary& summary);
// The folder for people to read.
QString OperationFolder(const TOperationSummary& summary);
