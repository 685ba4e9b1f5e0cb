#include "analysis/FrameSearch.h"

#include "analysis/FrameHeader.h"
#include "analysis/LeadingTags.h"
#include "analysis/TagBlock.h"
#include "analysis/VbrHeader.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

constexpr std::int64_t PumpInterval = 300;

// The file facts a rejected candidate keeps.
class TFileFacts {
public:
    explicit TFileFacts(const TAudioFileInfo& info)
        : FileName(info.FileName), FileLength(info.FileLength), FileDate(info.FileDate),
          FileAttr(info.FileAttr), VolumeLabel(info.VolumeLabel) {}

    void Reject(TAudioFileInfo& info) const {
        ResetAudioFileInfo(info);
        info.FileName = FileName;
        info.FileLength = FileLength;
        info.FileDate = FileDate;
        info.FileAttr = FileAttr;
        info.VolumeLabel = VolumeLabel;
    }

private:
    std::string FileName;
    std::int64_t FileLength;
    std::int32_t FileDate;
    std::uint16_t FileAttr;
    TShortString<20> VolumeLabel;
};

enum class TStep { Done, NoFrameCount, ReadFailed };

// The outcome of a view that came back empty: a failed read, or bytes the
// source does not have, which means `pastTheEnd`.
TOutcome ViewFailure(const TByteSource& source, TOutcomeKind pastTheEnd) {
    const int error = source.ReadError();
    return error ? TOutcome{TOutcomeKind::ReadFailed, error} : TOutcome{pastTheEnd, 0};
}

// A variable-rate file: bit rate -1, the playing time and the average frame
// length from the frame count of its VBR header.
TStep ApplyFrameCount(std::uint32_t frames, TAudioFileInfo& info) {
    info.BitRate = -1;
    if (frames == 0) {
        info.Duration = 0;
        return TStep::NoFrameCount;
    }
    info.Duration =
        VariableRateDuration(frames, SamplesPerFrame(info.Version, info.Layer), info.SampleRate);
    info.FrameLength = static_cast<std::uint16_t>(
        std::min<std::int64_t>(info.FileLength / static_cast<std::int64_t>(frames), 65535));
    return TStep::Done;
}

// The VBR header of the first frame at `frame`: Xing where the side
// information ends, else VBRI at its fixed place.
TStep ReadVbrHeader(TByteSource& source, std::int64_t frame, TAudioFileInfo& info,
                    TOutcome& failure) {
    const std::int64_t xingAt = frame + XingOffset(info.Version, info.Mode);
    TByteView view = source.View(xingAt, 4);
    if (view.Size == 0) {
        failure = ViewFailure(source, TOutcomeKind::ReadFailed);
        return TStep::ReadFailed;
    }
    if (std::equal(view.Data, view.Data + 4, "Xing")) {
        info.BitRate = -1;
        view = source.View(xingAt + 4, XingBodySize);
        if (view.Size == 0) {
            failure = ViewFailure(source, TOutcomeKind::ReadFailed);
            return TStep::ReadFailed;
        }
        return ApplyFrameCount(XingFrameCount(view.Data), info);
    }
    // VBRI is optional: a frame too short to hold one simply has none.
    view = source.View(frame + VbriOffset, VbriSize);
    if (view.Size == 0) {
        if (source.ReadError() == 0) return TStep::Done;
        failure = ViewFailure(source, TOutcomeKind::ReadFailed);
        return TStep::ReadFailed;
    }
    if (const auto frames = VbriFrameCount(view.Data)) return ApplyFrameCount(*frames, info);
    return TStep::Done;
}

TStep ReadTail(TByteSource& source, TAudioFileInfo& info, TOutcome& failure,
               std::optional<TTagBlock>& last) {
    const auto blockSize = static_cast<std::int64_t>(TagBlockSize);
    if (info.FileLength <= blockSize) return TStep::Done;
    const TByteView view = source.View(info.FileLength - blockSize, TagBlockSize);
    if (view.Size == 0) {
        failure = ViewFailure(source, TOutcomeKind::ReadFailed);
        return TStep::ReadFailed;
    }
    TTagBlock block;
    std::copy_n(view.Data, TagBlockSize, block.begin());
    ReadTagBlock(block, info);
    last = block;
    return TStep::Done;
}

} // namespace

std::size_t SearchChunkSize(std::int32_t precision) {
    // Room past the bound for the last candidates, the longest second-header
    // distance (1728 bytes) and the VBR header.
    constexpr std::size_t Slack = 4096;
    constexpr std::size_t WholeFileChunk = 256 * 1024;
    constexpr std::size_t MaxChunk = 1024 * 1024;
    if (precision <= 0) return WholeFileChunk;
    return std::min(static_cast<std::size_t>(precision) + Slack, MaxChunk);
}

TFrameSearchResult SearchFrames(TByteSource& source, std::int32_t precision,
                                const std::function<void()>& pump, TAudioFileInfo& info) {
    const TFileFacts facts(info);
    const std::int64_t length = info.FileLength;
    const std::int64_t start = SkipLeadingTags(source, length);
    // The bound counts from the end of the skipped tags.
    const std::int64_t bound =
        precision > 0 ? start + precision : std::numeric_limits<std::int64_t>::max();
    TFrameSearchResult out;   // Result stays -1 until a pair is accepted
    std::int64_t pos = start; // the next byte a byte-by-byte reader would take
    // A file cut short, or a lone frame, shows its first frame header and
    // then ends before the frame after it; that says more than "no audio".
    // Only the first header found counts: in junk, a stray one near the end
    // usually follows others that were rejected in full.
    bool seenHeader = false, firstRunsPastTheEnd = false;
    const auto sawHeader = [&](bool runsPastTheEnd) {
        if (seenHeader) return;
        seenHeader = true;
        firstRunsPastTheEnd = runsPastTheEnd;
    };
    const auto noPair = [&] {
        return firstRunsPastTheEnd ? TOutcomeKind::CutShort : TOutcomeKind::NoFramePair;
    };
    // Stops the search where a view failed; the record stays as it is.
    const auto stop = [&] {
        out.Outcome = ViewFailure(source, noPair());
        return out;
    };

    // Fewer than four bytes after the leading tags (a file that ends with its
    // ID3v2 tag or just after it) hold no candidate: the search is exhausted
    // before it starts, which is not a read past the end.
    if (length - start < 4) {
        out.HeaderPosition = length + 1;
        out.Completed = true;
        return out;
    }

    for (;;) {
        TByteView view = source.View(pos, 4);
        if (view.Size == 0) return stop();
        std::uint32_t word = BigEndian32(view.Data);
        pos += 4;
        std::size_t next = 4;
        // Every position is a candidate. A word without the sync bits cannot
        // decode as valid, and whatever the record holds is reset below when
        // the search ends on one, so only synced words are decoded.
        while (!(HasFrameSync(word) && DecodeHeader(word, info))) {
            if (pos >= length || pos > bound) break;
            if (next >= view.Size) {
                view = source.View(pos, 1);
                if (view.Size == 0) return stop();
                next = 0;
            }
            word = word << 8 | view.Data[next++];
            ++pos;
            if (pos % PumpInterval == 0 && pump) pump();
        }

        out.HeaderPosition = pos - 4;
        const std::int64_t rest =
            length - out.HeaderPosition - info.FrameLength + (info.ErrorProt ? 2 : 0);
        if (!IsValidInfo(info) || rest <= 0) {
            if (IsValidInfo(info)) sawHeader(true);
            facts.Reject(info);
            out.HeaderPosition = length + 1;
        } else {
            const std::int64_t second = out.HeaderPosition + info.FrameLength;
            view = source.View(second, 4);
            if (view.Size == 0) {
                sawHeader(true);
                return stop();
            }
            sawHeader(false);
            pos = second + 4;
            if (DecodeHeader(BigEndian32(view.Data), info)) {
                // Playing time of the bytes after any skipped leading tags.
                info.Duration = ConstantRateDuration(length - start, info.BitRate);
                TOutcome failure;
                TStep step = ReadVbrHeader(source, out.HeaderPosition, info, failure);
                if (step == TStep::Done) step = ReadTail(source, info, failure, out.LastBytes);
                // A VBR header without a frame count ends the analysis
                // complete but unusable; a failed read leaves it incomplete.
                out.Result = step == TStep::Done ? 0 : -1;
                out.Completed = step != TStep::ReadFailed;
                out.Outcome =
                    step == TStep::NoFrameCount ? TOutcome{TOutcomeKind::NoFrameCount, 0} : failure;
                return out;
            }
            facts.Reject(info);
            pos = out.HeaderPosition + 1;
        }

        if (pos >= length || pos > bound) break;
    }
    out.Outcome = {noPair(), 0};
    out.Completed = true;
    return out;
}
