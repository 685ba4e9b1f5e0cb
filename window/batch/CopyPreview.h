#pragma once

#include "editor/batch/Id3v2CopyRow.h"
#include "window/common/TagCopyPreview.h"

#include <vector>

// The preview of a copy of ID3v1 tags into ID3v2 tags from the rows read
// for it (editor/batch/Id3v2CopyRow.h): the frames each file's copy
// changes, the files refused with their reasons, the fields not copied.
// Files that need nothing are left out.
TTagCopyPreview CopyPreviewOf(const std::vector<TId3v2CopyRow>& rows);
