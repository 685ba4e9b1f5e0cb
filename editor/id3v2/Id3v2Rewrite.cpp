/*
 * Lays out a tag's old frames and the requested texts as one new byte string, then describes the
 * old tag in terms of the new one. RewriteId3v2Tag first matches each text to an old frame, then
 * builds the body, and only then fixes the total size, since padding and header depend on the
 * body's length. The offsets noted while the body grows become the copy pieces, which are merged
 * where they touch. Id3v2OldTagFromPieces is the inverse: it joins those pieces, in order, against
 * the new tag. A failure is reported through Error, or through `ok` for the inverse.
 */
#include "editor/id3v2/Id3v2Rewrite.h"

#include "editor/id3v2/Id3v2FrameRender.h"
#include "editor/id3v2/Id3v2Layout.h"

#include <algorithm>

namespace {

using TKind = TId3v2Piece::TKind;

// Spreads the value over four bytes of seven bits each, lowest bits in the last byte, so no byte
// has its top bit set: 257 becomes 0, 0, 2, 1. Bits above the 28th are dropped.
std::string SyncSafe(std::size_t value) {
    std::string out(4, '\0');
    for (int i = 3; i >= 0; --i, value >>= 7)
        out[static_cast<std::size_t>(i)] = static_cast<char>(value & 0x7F);
    return out;
}

// Header (or, with "3DI", footer) of a tag of `complete` bytes.
std::string TagHeader(const char* magic, int major, int revision, unsigned char flags,
                      std::size_t complete, bool footer) {
    std::string header(magic, 3);
    header += static_cast<char>(major);
    header += static_cast<char>(revision);
    header += static_cast<char>(flags);
    // The size field leaves out the header and the footer, so `complete` must be at least their
    // sum or the unsigned subtraction wraps. A tag of 2048 bytes states 2038, or 2028 with a
    // footer.
    header += SyncSafe(complete - Id3v2HeaderSize - (footer ? Id3v2HeaderSize : 0));
    return header;
}

// Appends a piece, joining it to the last one where they run on.
void AddPiece(std::vector<TId3v2Piece>& pieces, TId3v2Piece piece) {
    // An old tag whose frames run right up to its end leaves an empty rest, which must not become
    // a piece.
    if (piece.Length == 0) return;
    if (!pieces.empty()) {
        TId3v2Piece& last = pieces.back();
        if (last.Kind == piece.Kind && piece.Kind == TKind::Bytes) {
            last.Bytes += piece.Bytes;
            last.Length += piece.Length;
            return;
        }
        if (last.Kind == piece.Kind && piece.Kind == TKind::Zeros) {
            last.Length += piece.Length;
            return;
        }
        // Two copies join only when the second starts where the first ends in the new tag: 50
        // bytes from 10 and 20 bytes from 60 become 70 from 10. A replaced frame between them
        // keeps them apart.
        if (last.Kind == piece.Kind && piece.Kind == TKind::FromNew &&
            last.From + last.Length == piece.From) {
            last.Length += piece.Length;
            return;
        }
    }
    pieces.push_back(std::move(piece));
}

// A range that is zero throughout is kept as a length alone, so plain padding adds nothing to the
// bytes counted against Id3v2MostKeptBytes. One nonzero byte makes the whole range literal.
void AddOld(std::vector<TId3v2Piece>& pieces, const unsigned char* bytes, std::size_t size) {
    const bool zeros = std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
    TId3v2Piece piece;
    piece.Length = static_cast<std::uint32_t>(size);
    piece.Kind = zeros ? TKind::Zeros : TKind::Bytes;
    if (!zeros) piece.Bytes.assign(reinterpret_cast<const char*>(bytes), size);
    AddPiece(pieces, std::move(piece));
}

void AddFromNew(std::vector<TId3v2Piece>& pieces, std::size_t from, std::size_t size) {
    TId3v2Piece piece;
    piece.Kind = TKind::FromNew;
    piece.From = static_cast<std::uint32_t>(from);
    piece.Length = static_cast<std::uint32_t>(size);
    AddPiece(pieces, std::move(piece));
}

// The frame a new text replaces: the first with its id; for the comment
// the first without a description. An error when a comment frame cannot be
// read to tell which it is.
const TId3v2FrameSpan* Target(const TId3v2Layout& layout, const unsigned char* tag,
                              const std::string& id, std::string& language, std::string& error) {
    if (id != "COMM") return layout.Find(id);
    // The search stops at the first match, so an unreadable comment frame is an error only when it
    // stands before the plain comment, or when there is no plain comment at all.
    for (const TId3v2FrameSpan& frame : layout.Frames) {
        if (frame.Id != "COMM") continue;
        std::string fields;
        bool described = false;
        if (!Id3v2FrameFields(layout, frame, tag, fields)) {
            error = "its ID3v2 tag holds a compressed or encrypted comment frame, which cannot "
                    "be told from the comment to replace";
            return nullptr;
        }
        if (Id3v2CommentKind(fields, language, described) && !described) return &frame;
    }
    return nullptr;
}

// The encoding byte of a frame's fields, or -1 when they cannot be read.
int EncodingOf(const TId3v2Layout& layout, const TId3v2FrameSpan& frame, const unsigned char* tag) {
    std::string fields;
    if (!Id3v2FrameFields(layout, frame, tag, fields) || fields.empty()) return -1;
    return static_cast<unsigned char>(fields[0]);
}

} // namespace

std::string Id3v2OldTagFromPieces(const std::string& newTag, const std::vector<TId3v2Piece>& pieces,
                                  bool& ok) {
    ok = true;
    std::string old;
    for (const TId3v2Piece& piece : pieces) {
        switch (piece.Kind) {
        case TKind::Bytes:
            if (piece.Bytes.size() != piece.Length) ok = false;
            old += piece.Bytes;
            break;
        case TKind::Zeros:
            old.append(piece.Length, '\0');
            break;
        case TKind::FromNew:
            // The sum is taken in 64 bits because two 32-bit values could wrap round and pass the
            // test. The copy below runs only after this check, as append throws when the start
            // lies past the end of the string.
            if (std::uint64_t{piece.From} + piece.Length > newTag.size()) ok = false;
            if (ok) old.append(newTag, piece.From, piece.Length);
            break;
        default:
            ok = false;
        }
        if (!ok) return {};
    }
    return old;
}

TId3v2Rewrite RewriteId3v2Tag(const unsigned char* oldTag, std::size_t oldSize,
                              const std::vector<TId3v2FrameText>& frames) {
    TId3v2Rewrite result;
    TId3v2Layout layout;
    if (oldSize > 0) {
        layout = ReadId3v2Layout(oldTag, oldSize);
        if (!layout.Found) {
            result.Error = "its ID3v2 tag is not where it was";
            return result;
        }
        if (!layout.Ok()) {
            result.Error = layout.Refusal;
            return result;
        }
    }
    const bool hadTag = oldSize > 0;
    const int major = hadTag ? layout.Major : 3;
    result.Major = major;

    // Each old frame is kept or replaced in its place; the new texts
    // without a frame to replace follow.
    std::vector<const TId3v2FrameSpan*> targets(frames.size(), nullptr);
    // The language a comment gets unless Target reads another from the old tag's comment frames.
    std::vector<std::string> languages(frames.size(), "eng");
    for (std::size_t i = 0; i < frames.size() && hadTag; ++i) {
        targets[i] = Target(layout, oldTag, frames[i].Id, languages[i], result.Error);
        if (!result.Error.empty()) return result;
    }
    auto render = [&](std::size_t i) {
        TId3v2FrameRequest request;
        request.Id = frames[i].Id;
        request.Text = frames[i].Text;
        request.Major = major;
        request.Language = languages[i];
        if (targets[i]) request.Replaces = EncodingOf(layout, *targets[i], oldTag);
        return RenderId3v2Frame(request);
    };

    std::string body;
    std::vector<TId3v2Piece> pieces;
    // The old tag's frames and where each went in the new tag, for the
    // pieces; the header comes first in both.
    struct TKept {
        const TId3v2FrameSpan* Old;
        std::size_t NewOffset; // npos: replaced
    };
    std::vector<TKept> placed;
    for (const TId3v2FrameSpan& frame : layout.Frames) {
        // Matching is by address, so `layout.Frames` must not be changed or copied once the
        // targets are set. The position found in `targets` is also the index of the text to
        // render. When two texts share a target, the first is used and the other is neither placed
        // here nor appended below.
        const auto replaced = std::find(targets.begin(), targets.end(), &frame);
        // Taken before the frame is appended, so it is the frame's own start in the finished tag,
        // header included.
        const std::size_t at = Id3v2HeaderSize + body.size();
        if (replaced == targets.end()) {
            body.append(reinterpret_cast<const char*>(oldTag + frame.Offset), frame.Size);
            placed.push_back({&frame, at});
            continue;
        }
        const std::string rendered = render(static_cast<std::size_t>(replaced - targets.begin()));
        if (rendered.empty()) {
            result.Error = "the frame " + frame.Id + " cannot be rendered";
            return result;
        }
        body += rendered;
        placed.push_back({&frame, std::string::npos});
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (targets[i]) continue;
        const std::string rendered = render(i);
        if (rendered.empty()) {
            result.Error = "the frame " + frames[i].Id + " cannot be rendered";
            return result;
        }
        body += rendered;
    }

    const bool footer = hadTag && layout.Footer;
    // The least the tag can take, without padding. For an old tag of 2048 bytes without a footer,
    // a body of 1500 needs 1510 and stays at 2048, while a body of 2100 needs 2110 and grows to
    // 3134.
    const std::size_t needed = Id3v2HeaderSize + body.size() + (footer ? Id3v2HeaderSize : 0);
    // With a footer a tag may hold no padding: only the same size fits.
    result.SameSize = hadTag && (footer ? needed == layout.Complete : needed <= layout.Complete);
    const std::size_t complete =
        result.SameSize ? layout.Complete : needed + (footer ? 0 : Id3v2GrowPadding);
    const int revision = hadTag ? layout.Revision : 0;
    const unsigned char flags = hadTag ? layout.Flags : 0;
    result.Tag = TagHeader("ID3", major, revision, flags, complete, footer);
    result.Tag += body;
    // Fills the room after the frames with zero padding. With a footer the length is already
    // exact, and the footer then lands on the last bytes.
    result.Tag.resize(complete - (footer ? Id3v2HeaderSize : 0), '\0');
    if (footer) result.Tag += TagHeader("3DI", major, revision, flags, complete, true);
    if (!hadTag) return result;

    // The old tag from the new: its header, each frame kept from where it
    // went or as it was, what followed the frames, the footer.
    AddOld(pieces, oldTag, Id3v2HeaderSize);
    for (const TKept& frame : placed) {
        if (frame.NewOffset != std::string::npos)
            AddFromNew(pieces, frame.NewOffset, frame.Old->Size);
        else
            AddOld(pieces, oldTag + frame.Old->Offset, frame.Old->Size);
    }
    AddOld(pieces, oldTag + layout.FramesEnd, layout.Complete - layout.FramesEnd);
    std::size_t kept = 0;
    for (const TId3v2Piece& piece : pieces)
        kept += piece.Bytes.size();
    // Only literal pieces hold bytes, so kept frames and zero runs cost nothing here, however
    // large. The new tag is already filled in at this point, so a caller has to look at Error
    // before using it.
    if (kept > Id3v2MostKeptBytes) {
        result.Error = "the frames it replaces hold more than 512 KB, more than the journal keeps "
                       "to undo it";
        return result;
    }
    result.OldFromNew = std::move(pieces);

    if (result.SameSize) {
        const std::string_view old(reinterpret_cast<const char*>(oldTag), layout.Complete);
        std::size_t first = 0;
        // Both tags have the same length here, so one index serves both. What remains after
        // trimming the equal start and end is a single span: changes at offsets 20 and 90 give
        // bytes 20 to 90, with the unchanged ones between them included.
        while (first < old.size() && old[first] == result.Tag[first])
            ++first;
        if (first < old.size()) {
            std::size_t last = old.size();
            // `last` is one past the final differing byte. The byte at `first` differs, so the
            // span never shrinks below one byte.
            while (last > first && old[last - 1] == result.Tag[last - 1])
                --last;
            result.ChangeOffset = first;
            result.OldBytes = std::string(old.substr(first, last - first));
            result.NewBytes = result.Tag.substr(first, last - first);
        }
    }
    return result;
}
