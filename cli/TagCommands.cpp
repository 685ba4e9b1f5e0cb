#include "TagCommands.h"

#include "MPEGAudio.h"
#include "TagBlock.h"

#include <chrono>

namespace {

std::string CutWarning(const std::string& option, std::size_t kept, std::size_t bytes,
                       const TTagEncoding& encoding) {
    return option + " is cut to its first " + std::to_string(kept) +
           " characters (the field holds " + std::to_string(bytes) + " bytes in " +
           encoding.Name() + ")";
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
    // The fields not given keep what the file holds under the lock, so a
    // change another writer made meanwhile stays.
    return ChangeFile(item, precision, [&](TMPEGAudio& audio) {
        ApplyTagValues(audio, changes);
        return TTagChange::WriteBlock(BuildTagBlock(audio.Info));
    });
}

TFileOutcome RemoveFile(const TFileItem& item, int precision) {
    return ChangeFile(item, precision, [](TMPEGAudio&) { return TTagChange::RemoveBlock(); });
}
