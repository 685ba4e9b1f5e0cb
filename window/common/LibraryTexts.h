#pragma once

#include <QString>

#include <string_view>

// The texts the analysis library and the editor core word in English
// (the captions and values of the file's rows, the names of fields and
// rules, the reasons a file could not be read or written), in the user's
// language where the window shows them. Both stay without Qt, and their
// texts are what mirolta prints and the tests compare; the window looks
// each text up here, at its edge.
//
// A text is found whole ("not found") or by its pattern ("cannot read:
// %1" for "cannot read: Permission denied"); the parts a pattern leaves
// open are given back as they stand, those that are texts of their own
// (the reason after "cannot read: ") looked up in turn. A text the table
// does not know is shown as it is: English, never lost.
QString LibraryText(std::string_view text);
QString LibraryText(const QString& text);
inline QString LibraryText(const char* text) {
    return LibraryText(std::string_view(text));
}

// The table's own wording of the row that takes `text` whole or first by
// its pattern ("cannot read: %1"), empty when none does. The last row,
// "%1: %2", fits almost any text, so a text that only it takes comes out
// half translated: this tells the two apart.
QString LibraryTextRow(const QString& text);
