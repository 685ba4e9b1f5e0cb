/*
 * Ties a tag read that may run on another thread to the file now shown. Begin hands out a request
 * with the current ticket, RunId3v2Request reads from that request alone, and Take stores the
 * result with the fields made from it. Compare and CopyToRows then work on those stored fields.
 */
#include "editor/tagpair/ShownId3v2.h"

TId3v2Tag RunId3v2Request(const TId3v2Request& request) {
    if (!request.File) return {};
    return ReadId3v2Texts(*request.File, request.Stat);
}

TId3v2Request TShownId3v2::Begin(std::shared_ptr<const TPosixFile> file, const struct stat& st) {
    // Clear comes first because it counts the ticket up, and the request must carry the new
    // number.
    Clear();
    Now = TState::Reading;
    TId3v2Request request;
    request.Ticket = Ticket;
    request.File = std::move(file);
    request.Stat = st;
    return request;
}

void TShownId3v2::Clear() {
    // A new ticket: whatever comes back for an older one is dropped.
    ++Ticket;
    Now = TState::None;
    Found = {};
    FieldsFound = {};
}

bool TShownId3v2::Take(std::uint64_t ticket, TId3v2Tag tag) {
    // With the ticket still current, the state check refuses a second result for the same read.
    if (ticket != Ticket || Now != TState::Reading) return false;
    Found = std::move(tag);
    FieldsFound = Id3v2FieldsOf(Found);
    Now = TState::Read;
    return true;
}

TTagComparison TShownId3v2::Compare(const TTagTexts& rows, const TTagEncoding& encoding,
                                    const TAsciiForm& ascii) const {
    if (Now != TState::Read) return CompareTags(rows, TId3v2Fields{}, encoding);
    return CompareTags(rows, FieldsFound, encoding, ascii);
}

bool TShownId3v2::CanCopy() const {
    return Now == TState::Read && FieldsFound.HasTag && FieldsFound.Error.empty();
}

std::optional<TCopyToId3v1> TShownId3v2::CopyToRows(const TTagTexts& rows,
                                                    const TTagEncoding& encoding,
                                                    const TAsciiForm& ascii) const {
    if (!CanCopy()) return std::nullopt;
    return CopyId3v2ToRows(rows, FieldsFound, encoding, ascii);
}
