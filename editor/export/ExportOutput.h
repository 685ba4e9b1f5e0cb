#pragma once

#include <atomic>
#include <string>
#include <string_view>

// Writes an exported document to its file whole or not at all: the text
// goes into a new file beside the target, reaches the disk, and only then
// takes the target's name. A failed or cancelled write leaves the target as
// it was (missing or with its old content) and removes the new file.
//
// A target that exists keeps its permission bits; a symbolic link at the
// target is written through, so the link stays and its file is replaced.
// Returns 0, the errno of what failed, or ECANCELED when `cancel` was set
// before the new file took the target's name.
int WriteExportFile(const std::string& path, std::string_view text,
                    const std::atomic<bool>* cancel = nullptr);
