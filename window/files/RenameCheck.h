#pragma once

#include <QString>

// Why newName cannot replace oldName in folder, as a sentence for the user;
// empty when the rename may go ahead. A name must not be empty, ".", ".."
// or hold "/" or a NUL, and must not name another item of the folder.
QString RenameProblem(const QString& folder, const QString& oldName, const QString& newName);
