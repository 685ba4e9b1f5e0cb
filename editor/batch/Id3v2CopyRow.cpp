#include "editor/batch/Id3v2CopyRow.h"

#include "analysis/ErrnoMessage.h"
#include "editor/files/FileSnapshot.h"
#include "editor/id3v2/Id3v2Check.h"
#include "editor/id3v2/Id3v2Layout.h"
#include "editor/journal/JournalFormat.h"

#include <algorithm>
#include <fcntl.h>

std::string ReadId3v2TagBytes(const TPosixFile& file, const struct stat& st, std::string& bytes) {
    bytes.clear();
    if (st.st_size < static_cast<off_t>(Id3v2HeaderSize)) return {};
    unsigned char start[Id3v2HeaderSize];
    if (const int error = file.ReadAt(0, start, sizeof start))
        return "its ID3v2 tag cannot be read: " + ErrnoMessage(error);
    const TId3v2Header header = ReadId3v2Header(start, sizeof start);
    if (!header.Found) return {};
    const TId3v2Limits limits;
    if (header.CompleteSize() > limits.TagBytes)
        return "its ID3v2 tag takes " + std::to_string(header.CompleteSize() >> 20) +
               " MB, more than the " + std::to_string(limits.TagBytes >> 20) + " MB read of a tag";
    // A file that ends inside its tag gives what it has; the layout then
    // says so.
    const auto size = static_cast<std::size_t>(
        std::min<std::uint64_t>(header.CompleteSize(), static_cast<std::uint64_t>(st.st_size)));
    bytes.resize(size);
    if (const int error = file.ReadAt(0, bytes.data(), size)) {
        bytes.clear();
        return "its ID3v2 tag cannot be read: " + ErrnoMessage(error);
    }
    return {};
}

TId3v2CopyWay Id3v2WayOf(const TId3v2Rewrite& rewrite, bool hadTag) {
    if (!rewrite.Error.empty()) return TId3v2CopyWay::None;
    if (!hadTag) return TId3v2CopyWay::Replaced;
    if (!rewrite.SameSize) return TId3v2CopyWay::Replaced;
    if (rewrite.OldBytes.empty()) return TId3v2CopyWay::None;
    return rewrite.OldBytes.size() <= Id3v2InPlaceMostBytes ? TId3v2CopyWay::InPlace
                                                            : TId3v2CopyWay::Replaced;
}

TId3v2CopyRow ReadId3v2CopyRow(const std::string& path, std::int32_t precision,
                               const TTagEncoding& encoding, const TAsciiRule& ascii,
                               TSharedFileFacts* facts) {
    TId3v2CopyRow row;
    // Both tags read through one opening of the file: the ID3v2 tag belongs
    // to the file whose ID3v1 tag was read.
    TPosixFile file;
    struct stat st {};
    if (file.Open(path, O_RDONLY) != 0 || file.Stat(st) != 0) {
        // Read as any batch reads, for the same reasons told.
        row.Id3v1 = ReadBatchRow(path, precision, facts);
        if (row.Id3v1.ReadError.empty()) row.Id3v1.ReadError = "it cannot be read";
        row.Error = row.Id3v1.ReadError;
        return row;
    }
    row.Id3v1 = ReadBatchRow(path, file, st, precision, facts);
    if (!row.Id3v1.ReadError.empty()) {
        row.Error = row.Id3v1.ReadError;
        return row;
    }
    if (!row.Id3v1.Old.HasTag) {
        row.Error = "it has no ID3v1 tag to copy";
        return row;
    }
    std::string bytes;
    if (std::string why = ReadId3v2TagBytes(file, st, bytes); !why.empty()) {
        row.Error = std::move(why);
        return row;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const TId3v2Tag tag = bytes.empty() ? TId3v2Tag{} : ReadId3v2TagFromBytes(data, bytes.size());
    row.Plan = PlanId3v2Copy(tag, row.Id3v1.Old, encoding, ascii);
    if (!row.Plan.Error.empty()) {
        row.Error = row.Plan.Error;
        return row;
    }
    row.OldTagSize = static_cast<std::uint32_t>(bytes.size());
    row.OldTagCrc = bytes.empty() ? 0 : Crc32(bytes);
    if (row.Plan.Changes.empty()) return row;
    // Rendered once here, so that a tag that cannot be rewritten is said
    // before the batch, and the way is known; the write renders again from
    // what the file holds then.
    const TId3v2Rewrite rewrite = RewriteId3v2Tag(data, bytes.size(), row.Plan.Frames());
    if (!rewrite.Error.empty()) {
        row.Error = rewrite.Error;
        return row;
    }
    row.Way = Id3v2WayOf(rewrite, !bytes.empty());
    return row;
}
