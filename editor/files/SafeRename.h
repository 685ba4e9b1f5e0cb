#pragma once

#include <string>

// Renaming without ever replacing what has the new name: 0, or the errno
// (EEXIST when the new name is taken). On a file system without
// RENAME_NOREPLACE a file is linked under its new name, which fails the same
// way when the name is taken, and then unlinked from its old one; where no
// link can be made (a folder, a file system without hard links) the new
// name is looked at just before the rename, the best that is left.
int RenameNoReplace(const std::string& from, const std::string& to);
