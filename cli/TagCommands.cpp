#include "TagCommands.h"

#include "MPEGAudio.h"
#include "TagBlock.h"
#include "TextFunctions.h"

#include <chrono>

namespace {

std::string CutWarning(const std::string& option, std::size_t kept, std::size_t bytes,
                       const TTagEncoding& encoding) {
    return option + " is cut to its first " + std::to_string(kept) +
           " characters (the field holds " + std::to_string(bytes) + " bytes in " +
           encoding.Name() + ")";
}

// The bytes of a field that a file keeps, whole characters only.
std::string Kept(const TTagEncodeResult& text, std::size_t bytes) {
    return text.Bytes.substr(0, text.KeptBytes(bytes));
}

// A batch waits longer than the window for another writer's lock: no one
// looks at a frozen window meanwhile, and the other writer is usually
// another batch flushing the same file.
constexpr std::chrono::seconds BatchLockWait{30};

// Analyses the file under its lock and, when it is MPEG audio, makes the
// change `decide` gives for it, through the same descriptor; says why it
// failed in the analysis object's words. A tag belongs to MPEG audio: a file
// that is something else is never written or cut, whatever its last bytes
// are.
template <typename TDecide>
TFileOutcome ChangeFile(const TFileItem& item, int precision, TDecide decide) {
    TMPEGAudio audio;
    audio.AutoLoad = false;
    audio.FileDetectionPrecision = precision;
    audio.SetFileName(item.Path);
    audio.WriteOptions.LockWait = BatchLockWait;
    std::string refusal;
    try {
        const int result = audio.ChangeTag([&](TMPEGAudio& current, std::int32_t) {
            if (!current.LoadOutcome.Ok()) {
                refusal = current.LoadOutcome.Text();
                return TTagChange::KeepFile();
            }
            return decide(current);
        });
        if (!refusal.empty()) return {{}, refusal};
        if (result == 0) return {};
    } catch (const TTagWriteError&) {
        // The object has recorded the failure it threw.
    }
    return {{}, audio.WriteOutcome.Text()};
}

} // namespace

std::optional<std::uint8_t> ParseByte(const std::string& text) {
    if (text.empty()) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > 255) return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

std::optional<std::uint8_t> ParseGenre(const std::string& text) {
    const std::string wanted = UpperCaseText(text);
    for (int code = 0; code < GenreCount; ++code)
        if (UpperCaseText(GenreNames[static_cast<std::size_t>(code)]) == wanted)
            return static_cast<std::uint8_t>(code);
    return ParseByte(text);
}

TPrepareResult PrepareChanges(const TTagChanges& changes, const TTagEncoding& encoding) {
    TPrepareResult result;
    TPreparedChanges prepared;

    if (changes.Genre) {
        prepared.Genre = ParseGenre(*changes.Genre);
        if (!prepared.Genre) {
            result.Error = "--genre: '" + *changes.Genre +
                           "' is neither a genre name (see 'mirolta genres') nor a code 0 to 255";
            return result;
        }
    }
    if (changes.Track) {
        prepared.Track = ParseByte(*changes.Track);
        if (!prepared.Track) {
            result.Error = "--track: '" + *changes.Track + "' is not a whole number 0 to 255";
            return result;
        }
    }

    struct Field {
        const char* Option;
        const std::optional<std::string>& Text;
        std::optional<TTagEncodeResult>& Encoded;
        std::size_t Bytes;
    };
    const Field fields[] = {
        {"--title", changes.Title, prepared.Title, TagTextBytes},
        {"--artist", changes.Artist, prepared.Artist, TagTextBytes},
        {"--album", changes.Album, prepared.Album, TagTextBytes},
        {"--year", changes.Year, prepared.Year, TagYearBytes},
        {"--comment", changes.Comment, prepared.Comment, TagTextBytes},
    };
    for (const Field& f : fields) {
        if (!f.Text) continue;
        TTagEncodeResult encoded = encoding.Encode(*f.Text);
        if (!encoded.Ok) {
            result.Error = std::string(f.Option) + ": " + encoded.Reason;
            return result;
        }
        std::size_t all = encoded.CharEnds.size(), kept = 0;
        encoded.KeptBytes(f.Bytes, &kept);
        if (&f.Encoded == &prepared.Comment) {
            std::size_t keptWithTrack = 0;
            encoded.KeptBytes(TagCommentWithTrackBytes, &keptWithTrack);
            if (prepared.Track) {
                if (*prepared.Track != 0) kept = keptWithTrack;
                if (kept < all)
                    result.Warnings.push_back(CutWarning(
                        f.Option, kept, *prepared.Track ? TagCommentWithTrackBytes : TagTextBytes,
                        encoding));
            } else if (keptWithTrack < all) {
                result.Warnings.push_back(
                    std::string(f.Option) + " is cut to its first " +
                    std::to_string(keptWithTrack) + " characters in files with a track number" +
                    (kept < all ? " and " + std::to_string(kept) + " in files without" : "") +
                    " (" + encoding.Name() + ")");
            }
        } else if (kept < all) {
            result.Warnings.push_back(CutWarning(f.Option, kept, f.Bytes, encoding));
        }
        f.Encoded = std::move(encoded);
    }
    result.Changes = std::move(prepared);
    return result;
}

TFileOutcome SetFile(const TFileItem& item, const TPreparedChanges& changes, int precision) {
    // The fields not given keep what the file holds under the lock, so a
    // change another writer made meanwhile stays.
    return ChangeFile(item, precision, [&](TMPEGAudio& audio) {
        if (changes.Title) audio.SetTitle(Kept(*changes.Title, TagTextBytes));
        if (changes.Artist) audio.SetArtist(Kept(*changes.Artist, TagTextBytes));
        if (changes.Album) audio.SetAlbum(Kept(*changes.Album, TagTextBytes));
        if (changes.Year) audio.SetYear(Kept(*changes.Year, TagYearBytes));
        if (changes.Genre) audio.SetGenre(*changes.Genre);
        if (changes.Track) audio.SetTrack(*changes.Track);
        if (changes.Comment) {
            std::size_t bytes = audio.Info.Track ? TagCommentWithTrackBytes : TagTextBytes;
            audio.SetComment(Kept(*changes.Comment, bytes));
        }
        return TTagChange::WriteBlock(BuildTagBlock(audio.Info));
    });
}

TFileOutcome RemoveFile(const TFileItem& item, int precision) {
    return ChangeFile(item, precision, [](TMPEGAudio&) { return TTagChange::RemoveBlock(); });
}
