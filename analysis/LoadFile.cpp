#include "analysis/MPEGAudio.h"

#include "analysis/FileFacts.h"
#include "analysis/FrameSearch.h"
#include "analysis/PosixFile.h"
#include "analysis/TextFunctions.h"
#include "analysis/Utf8Text.h"

#include <fcntl.h>

namespace {

std::string FullPathOf(const TMPEGAudio& audio, const std::string& name) {
    return audio.SharedFacts ? audio.SharedFacts->FullPath(name) : FullPath(name);
}

// The analysis of an open regular file, the record reset; the tag writes
// analyse the descriptor they write through. Every return says why in
// `outcome`.
std::int32_t AnalyseOpen(TMPEGAudio& audio, const TPosixFile& file, const struct stat& st,
                         TOutcome& outcome) {
    TAudioFileInfo& info = audio.Info;
    audio.AnalysedFile = TFileIdentity::Of(st);
    if (st.st_size <= 5) {
        outcome = {TOutcomeKind::TooShort, 0};
        return 0;
    }

    info.FileDate = UnixTimeToDosDateTime(st.st_mtime);
    if (audio.ReadFileAttributes) info.FileAttr = FileAttributes(info.FileName, st, file.Fd());
    info.VolumeLabel = Utf8Prefix(audio.SharedFacts ? audio.SharedFacts->VolumeLabel(st.st_dev)
                                                    : GetVolumeLabelOfDevice(st.st_dev),
                                  info.VolumeLabel.Capacity);
    info.FileLength = st.st_size;

    const std::int32_t precision = audio.FileDetectionPrecision;
    TFileSource source(file, st.st_size, SearchChunkSize(precision));
    const TFrameSearchResult found = SearchFrames(
        source, precision, [&audio] { PumpMessages(audio.PumpHook); }, info);
    audio.HeaderPosition = found.HeaderPosition;
    audio.LastBytes = found.LastBytes;
    if (found.Completed) audio.MacroText = audio.ExpandTemplate(audio.MacroTemplate);
    outcome = found.Outcome;
    return found.Result;
}

// The analysis proper; LoadFile adds the guarantee that nothing escapes.
// Every return says why in `outcome`.
std::int32_t Analyse(TMPEGAudio& audio, TOutcome& outcome) {
    TAudioFileInfo& info = audio.Info;
    const std::string requested = info.FileName;
    audio.ResetData();
    audio.AnalysedFile = {};
    audio.LastBytes.reset();
    info.FileName = FullPathOf(audio, requested);

    // A name that leads to no regular file: the record says so in its title.
    auto notFound = [&](TOutcome why) {
        outcome = why;
        // The name is file-system bytes: a cut may not split a character.
        info.Title = Utf8Prefix("[not found: " + NamePart(requested) + "]", info.Title.Capacity);
        return -1;
    };
    if (!audio.ExpectRegularFile)
        if (TOutcome found = RegularFileOutcome(info.FileName); !found.Ok()) return notFound(found);
    audio.HeaderPosition = 0;
    TPosixFile file;
    if (const int error = file.Open(info.FileName, O_RDONLY)) {
        // Not looked at before: the look says why, as it would have.
        if (audio.ExpectRegularFile)
            if (TOutcome found = RegularFileOutcome(info.FileName); !found.Ok())
                return notFound(found);
        outcome = OpenFailure(error);
        return error;
    }
    struct stat st {};
    // Something else may have taken the file's place since the test above.
    if (const int error = file.Stat(st)) {
        outcome = {TOutcomeKind::OpenFailed, error};
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        // What the look before opening would have found.
        if (audio.ExpectRegularFile) return notFound({TOutcomeKind::NotRegular, 0});
        outcome = {TOutcomeKind::NotRegular, 0};
        return -1;
    }
    return AnalyseOpen(audio, file, st, outcome);
}

} // namespace

std::int32_t TMPEGAudio::LoadFile() {
    // Any file is accepted; a failure inside (memory, a throwing pump hook)
    // counts as a failed analysis. The file is closed by then.
    try {
        return Analyse(*this, LoadOutcome);
    } catch (...) {
        LoadOutcome = {TOutcomeKind::Interrupted, 0};
        return -1;
    }
}

std::int32_t TMPEGAudio::LoadOpenFile(const TPosixFile& file, const struct stat& st) {
    try {
        const std::string name = Info.FileName;
        ResetData();
        AnalysedFile = {};
        LastBytes.reset();
        Info.FileName = FullPathOf(*this, name);
        HeaderPosition = 0;
        if (!S_ISREG(st.st_mode)) {
            LoadOutcome = {TOutcomeKind::NotRegular, 0};
            return -1;
        }
        return AnalyseOpen(*this, file, st, LoadOutcome);
    } catch (...) {
        LoadOutcome = {TOutcomeKind::Interrupted, 0};
        return -1;
    }
}
