#pragma once

#include <string>

// Reads a whole regular file (a template) into `text`; 0 or the errno of
// what failed: EISDIR for a folder, EINVAL for anything else that is not a
// regular file.
int ReadWholeFile(const std::string& path, std::string& text);
