#include "analysis/AnalysisReason.h"

#include "analysis/InfoRows.h"

std::string NoAudioReason(const TOutcome& outcome, std::int64_t fileSize, std::int32_t precision,
                          char thousandSeparator) {
    const auto bytes = [thousandSeparator](std::int64_t count) {
        return FormatThousands(count, thousandSeparator) + (count == 1 ? " byte" : " bytes");
    };
    switch (outcome.Kind) {
    case TOutcomeKind::TooShort:
        if (fileSize <= 0) return "empty file";
        return "not MPEG audio: only " + bytes(fileSize);
    case TOutcomeKind::NoFramePair:
        // The search starts after any ID3v2 tag and looks at most `precision`
        // bytes further; a file no longer than that was searched to its end.
        if (precision > 0 && fileSize > precision)
            return "not MPEG audio: no frames in the first " + bytes(precision);
        return "not MPEG audio: no frames in its " + bytes(fileSize);
    default:
        return outcome.Text();
    }
}
