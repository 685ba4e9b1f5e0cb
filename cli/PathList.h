#pragma once

#include <string>
#include <string_view>
#include <vector>

// The list of --files-from: paths one a line, or separated by NUL bytes
// (-0, as find -print0 writes them, for names that hold a line break). The
// paths are the file system's bytes and are kept as they are, a carriage
// return before a line break too; an empty entry is no path, so a list may
// end in its separator or hold blank lines.

std::vector<std::string> SplitPathList(std::string_view list, bool nulSeparated);

// Reads the whole list from `source` ("-" for standard input) once, whatever
// it is: a file, or a pipe such as bash's <(find ...). 0, or the errno of
// what failed.
int ReadPathList(const std::string& source, std::string& list);
