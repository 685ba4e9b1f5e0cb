#include "TagCommands.h"

#include "LoadAudio.h"
#include "MPEGAudio.h"
#include "Reasons.h"

#include <system_error>

namespace {

std::string CutWarning(const std::string& option, std::size_t kept, std::size_t bytes,
                       const TTagEncoding& encoding) {
    return option + " is cut to its first " + std::to_string(kept) +
           " characters (the field holds " + std::to_string(bytes) + " bytes in " +
           encoding.Name() + ")";
}

// Runs a tag write (SaveTag, DeleteTag) and puts its result or thrown
// failure into words.
template <typename TWrite> TFileOutcome WriteOutcome(TWrite write) {
    try {
        const int result = write();
        if (result == 0) return {};
        return {{}, result == -1 ? std::string("not found") : ErrnoReason(result)};
    } catch (const std::system_error& e) {
        return {{}, ErrnoReason(e.code().value())};
    }
}

} // namespace

TPrepareResult PrepareChanges(const TTagChanges& changes, const TTagEncoding& encoding) {
    TPrepareResult result;
    TTagTexts texts;
    for (const TTagOption& option : TagOptions)
        texts[static_cast<std::size_t>(option.Tag)] = changes.*option.Field;
    TTagReading reading = ReadTagTexts(texts, encoding, TTagInput::Options);
    if (!reading.Values) {
        for (const TTagOption& option : TagOptions)
            if (option.Tag == reading.RefusedField)
                result.Error = std::string(option.Name) + ": " + reading.Refusal;
        return result;
    }

    // A text the tag cannot hold whole is written cut, with a warning. The
    // comment's room depends on the track: given here, or else each file's.
    const bool trackGiven = changes.Track.has_value();
    const bool trackSet = SetsTrack(texts, TTagInput::Options);
    for (const TTagOption& option : TagOptions) {
        const std::optional<TTagEncodeResult>& text =
            reading.Values->Texts[static_cast<std::size_t>(option.Tag)];
        if (!text) continue;
        const std::size_t all = text->CharEnds.size();
        std::size_t kept = 0;
        if (option.Tag != TTagField::Comment || trackGiven) {
            const std::size_t bytes = TagFieldBytes(option.Tag, trackSet);
            text->KeptBytes(bytes, &kept);
            if (kept < all)
                result.Warnings.push_back(CutWarning(option.Name, kept, bytes, encoding));
            continue;
        }
        std::size_t keptWithTrack = 0;
        text->KeptBytes(TagFieldBytes(TTagField::Comment, true), &keptWithTrack);
        text->KeptBytes(TagFieldBytes(TTagField::Comment, false), &kept);
        if (keptWithTrack < all)
            result.Warnings.push_back(
                std::string(option.Name) + " is cut to its first " + std::to_string(keptWithTrack) +
                " characters in files with a track number" +
                (kept < all ? " and " + std::to_string(kept) + " in files without" : "") + " (" +
                encoding.Name() + ")");
    }
    result.Changes = std::move(reading.Values);
    return result;
}

TFileOutcome SetFile(const TFileItem& item, const TTagValues& changes, int precision) {
    // A tag belongs to MPEG audio: a file that is something else is never
    // written or cut, whatever its last bytes are.
    TMPEGAudio audio;
    if (std::string error = LoadAudio(audio, item.Path, precision).Error; !error.empty())
        return {{}, error};
    ApplyTagValues(audio, changes);
    return WriteOutcome([&] { return audio.SaveTag(); });
}

TFileOutcome RemoveFile(const TFileItem& item, int precision) {
    TMPEGAudio audio;
    if (std::string error = LoadAudio(audio, item.Path, precision).Error; !error.empty())
        return {{}, error};
    return WriteOutcome([&] { return audio.DeleteTag(); });
}
