#pragma once

// Files and journals for the batch tests: real MPEG files made by the
// analysis tests' builders, in a temporary folder that also holds the
// journal's folder.

#include "AudioFixtures.h"
#include "TempFolder.h"
#include "editor/batch/BatchPlan.h"
#include "editor/journal/JournalStore.h"

#include <string>
#include <utility>
#include <vector>

namespace batchfixtures {

using fixtures::Bytes;

inline Bytes Audio() {
    return fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 12);
}

inline fixtures::TagSpec Tag(const std::string& title, int track = 1) {
    return fixtures::TrackTag(title, "Artist", "Album", "1999", "comment", track, 17);
}

// A temporary folder with the files of a batch and a journal folder of its
// own ("state/korvid", made by the first batch).
class TBatchFolder {
public:
    TBatchFolder() : Journal(Folder.Path("state/korvid")) {}

    // An MPEG file ending in the tag, or with no tag.
    std::string Tagged(const std::string& name, const fixtures::TagSpec& tag) {
        return Folder.Write(name, fixtures::Concat({Audio(), fixtures::TagBlock(tag)}));
    }
    std::string Untagged(const std::string& name) { return Folder.Write(name, Audio()); }

    fixtures::TempFolder Folder;
    TJournalStore Journal;
};

// A row read from the file, with cells set.
inline TBatchRow Row(const std::string& path,
                     const std::vector<std::pair<TTagField, std::string>>& cells) {
    TBatchRow row = ReadBatchRow(path, 2048);
    for (const auto& [field, text] : cells)
        At(row.Cells, field) = text;
    return row;
}

// The texts of a fill as one line, "Title=...|Artist=..." in column order,
// so a table row states every field found and no other.
inline std::string FieldsLine(const TFieldTexts& fields) {
    std::string line;
    for (const TBatchFieldRow& row : BatchFields()) {
        const auto& value = At(fields, row.Field);
        if (!value) continue;
        if (!line.empty()) line += "|";
        line += std::string(row.Column) + "=" + *value;
    }
    return line;
}

inline TBlockFields ValuesOnDisk(const std::string& path) {
    const TFileEnd end = ReadFileEnd(path);
    return FieldsOfBlock(end.HasBlock ? &end.Block : nullptr);
}

} // namespace batchfixtures
