/*
 * Remembers the file on show as a path, an optional stamp and its row texts, and answers from them
 * what to watch and where the file is now. Locate does not change the path; a caller hands a new
 * one to MovedTo.
 */
#include "editor/tag/ShownFile.h"

#include <algorithm>
#include <utility>

void TShownFile::Show(std::string path, std::optional<TFileStamp> stamp, TInfoRowTexts rows) {
    Shown = true;
    FilePath = std::move(path);
    Stamp = stamp;
    RowTexts = std::move(rows);
}

void TShownFile::Update(TInfoRowTexts rows, std::optional<TFileStamp> stamp) {
    RowTexts = std::move(rows);
    // An empty stamp keeps the earlier one, so Locate can still recognise the file.
    if (stamp) Stamp = stamp;
}

void TShownFile::Clear() {
    Shown = false;
    FilePath.clear();
    Stamp.reset();
    RowTexts = ClearedInfoRows();
}

TShownFileWatch TShownFile::Watch() const {
    if (!Shown) return {};
    const std::size_t slash = FilePath.rfind('/');
    // The analysis makes every path absolute; a name without a folder has
    // nothing to watch.
    if (slash == std::string::npos) return {};
    // "/m/a.mp3" gives {"/m", "a.mp3"}; for "/a.mp3" the cut would leave an empty folder, which
    // Concerns takes as nothing to watch.
    return {slash == 0 ? std::string("/") : FilePath.substr(0, slash), FilePath.substr(slash + 1)};
}

bool TShownFile::Concerns(const std::vector<std::string>& names) const {
    const TShownFileWatch watch = Watch();
    return !watch.Folder.empty() &&
           std::find(names.begin(), names.end(), watch.Name) != names.end();
}

TLocated TShownFile::Locate() const {
    if (!Shown || !Stamp) return {TWhereabouts::Same, FilePath};
    const TLocated located = LocateFile(FilePath, *Stamp);
    // Nothing known is as good as nothing changed.
    if (located.Where == TWhereabouts::Unsure) return {TWhereabouts::Same, FilePath};
    return located;
}

void TShownFile::MovedTo(std::string path) {
    // The stamp stays, as a rename does not change it.
    FilePath = std::move(path);
}
