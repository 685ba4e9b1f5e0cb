#pragma once

#include "AudioFixtures.h"
#include "TestFiles.h"
#include "analysis/InfoRows.h"

#include <QByteArray>
#include <QString>

class TfmMain;

// Drives the main window through its real widgets the way a user does:
// clicks on items of the file list, typing into inspector rows, clicks on
// the tag commands' toolbar buttons. Every step waits for the event loop.

// A small constant-rate MPEG-1 Layer III file (eight frames) followed by the
// given tag, or by none.
fixtures::Bytes Mp3WithTag(const fixtures::TagSpec& tag);
fixtures::Bytes Mp3WithoutTag();

// Clicks the item called name in the window's file list, with modifiers
// (Ctrl for adding to the selection).
bool ClickListItem(TfmMain& window, const QString& name,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks the list's empty space below its items.
void ClickListSpace(TfmMain& window);

// Clicks the value cell of the row so that its editor opens; false when no
// editor opened (a read-only or category row).
bool OpenRowEditor(TfmMain& window, TInfoRowId row);
// Opens the row's editor, replaces its text by typing text and presses
// Enter; false when the row cannot be edited.
bool TypeIntoRow(TfmMain& window, TInfoRowId row, const QString& text);
// Picks a genre name in the genre row's drop-down and presses Enter.
bool PickGenre(TfmMain& window, const QString& name);

// The row's text as the inspector shows it.
QString RowText(const TfmMain& window, TInfoRowId row);

// Clicks the toolbar button of a command (bbSaveTag, bbRemoveTag,
// bbUndoTagEdit, ...).
bool ClickCommand(TfmMain& window, const char* item);
