// The analysis of one file, and the analysis object's LoadFile over it.

#include "analysis/FileAnalysis.h"

#include "analysis/FileFacts.h"
#include "analysis/FrameSearch.h"
#include "analysis/MPEGAudio.h"
#include "analysis/PosixFile.h"
#include "analysis/TextFunctions.h"
#include "analysis/Utf8Text.h"

#include <fcntl.h>

namespace {

std::string FullPathOf(const TAnalysisOptions& options, const std::string& name) {
    return options.SharedFacts ? options.SharedFacts->FullPath(name) : FullPath(name);
}

// The analysis of an open regular file into `out`, its record reset and
// FileName set; the tag writes analyse the descriptor they write through.
// True when the analysis came to its end, the record then complete (the
// analysis object expands its template for it then, and only then).
bool AnalyseOpen(const TPosixFile& file, const struct stat& st, const TAnalysisOptions& options,
                 TFileAnalysis& out) {
    TAudioFileInfo& info = out.Info;
    out.File = TFileIdentity::Of(st);
    if (st.st_size <= 5) {
        out.Outcome = {TOutcomeKind::TooShort, 0};
        out.Result = 0;
        return false;
    }

    info.FileDate = UnixTimeToDosDateTime(st.st_mtime);
    if (options.ReadFileAttributes) info.FileAttr = FileAttributes(info.FileName, st, file.Fd());
    info.VolumeLabel = Utf8Prefix(options.SharedFacts ? options.SharedFacts->VolumeLabel(st.st_dev)
                                                      : GetVolumeLabelOfDevice(st.st_dev),
                                  info.VolumeLabel.Capacity);
    info.FileLength = st.st_size;

    TFileSource source(file, st.st_size, SearchChunkSize(options.Precision));
    const TFrameSearchResult found = SearchFrames(
        source, options.Precision, [&options] { PumpMessages(options.Pump); }, info);
    out.HeaderPosition = found.HeaderPosition;
    out.LastBytes = found.LastBytes;
    out.Outcome = found.Outcome;
    out.Result = found.Result;
    return found.Completed;
}

// The analysis proper of the file at `requested`, into `out` with its record
// reset; AnalyseGuarded adds the guarantee that nothing escapes. Every
// return says why in out.Outcome.
bool Analyse(const std::string& requested, const TAnalysisOptions& options, TFileAnalysis& out) {
    TAudioFileInfo& info = out.Info;
    info.FileName = FullPathOf(options, requested);

    // A name that leads to no regular file: the record says so in its title.
    auto notFound = [&](TOutcome why) {
        out.Outcome = why;
        out.Result = -1;
        // The name is file-system bytes: a cut may not split a character.
        info.Title = Utf8Prefix("[not found: " + NamePart(requested) + "]", info.Title.Capacity);
        return false;
    };
    if (!options.ExpectRegularFile)
        if (TOutcome found = RegularFileOutcome(info.FileName); !found.Ok()) return notFound(found);
    out.HeaderPosition = 0;
    TPosixFile file;
    if (const int error = file.Open(info.FileName, O_RDONLY)) {
        // Not looked at before: the look says why, as it would have.
        if (options.ExpectRegularFile)
            if (TOutcome found = RegularFileOutcome(info.FileName); !found.Ok())
                return notFound(found);
        out.Outcome = OpenFailure(error);
        out.Result = error;
        return false;
    }
    struct stat st {};
    // Something else may have taken the file's place since the test above.
    if (const int error = file.Stat(st)) {
        out.Outcome = {TOutcomeKind::OpenFailed, error};
        out.Result = -1;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        // What the look before opening would have found.
        if (options.ExpectRegularFile) return notFound({TOutcomeKind::NotRegular, 0});
        out.Outcome = {TOutcomeKind::NotRegular, 0};
        out.Result = -1;
        return false;
    }
    return AnalyseOpen(file, st, options, out);
}

// The analysis of a file the caller has open, named `name`.
bool AnalyseOpenNamed(const std::string& name, const TPosixFile& file, const struct stat& st,
                      const TAnalysisOptions& options, TFileAnalysis& out) {
    out.Info.FileName = FullPathOf(options, name);
    out.HeaderPosition = 0;
    if (!S_ISREG(st.st_mode)) {
        out.Outcome = {TOutcomeKind::NotRegular, 0};
        out.Result = -1;
        return false;
    }
    return AnalyseOpen(file, st, options, out);
}

// Any file is accepted; a failure inside (memory, a throwing pump hook)
// counts as a failed analysis, the file closed by then and the record as
// far as the analysis came.
template <typename TRun> bool AnalyseGuarded(TFileAnalysis& out, const TRun& run) {
    try {
        return run();
    } catch (...) {
        out.Outcome = {TOutcomeKind::Interrupted, 0};
        out.Result = -1;
        return false;
    }
}

} // namespace

TFileAnalysis AnalyseFile(const std::string& path, const TAnalysisOptions& options) {
    TFileAnalysis out;
    ResetAudioFileInfo(out.Info);
    AnalyseGuarded(out, [&] { return Analyse(path, options, out); });
    return out;
}

TFileAnalysis AnalyseOpenFile(const std::string& path, const TPosixFile& file,
                              const struct stat& st, const TAnalysisOptions& options) {
    TFileAnalysis out;
    ResetAudioFileInfo(out.Info);
    AnalyseGuarded(out, [&] { return AnalyseOpenNamed(path, file, st, options, out); });
    return out;
}

TAnalysisOptions TMPEGAudio::AnalysisOptions() const {
    TAnalysisOptions options;
    options.Precision = FileDetectionPrecision;
    options.Pump = PumpHook;
    return options;
}

void TMPEGAudio::KeepAnalysis(TFileAnalysis&& found, bool completed) {
    Info = std::move(found.Info);
    LoadResult = found.Result;
    LoadOutcome = found.Outcome;
    HeaderPosition = found.HeaderPosition;
    AnalysedFile = found.File;
    LastBytes = std::move(found.LastBytes);
    if (completed) RefreshMacroText();
}

std::int32_t TMPEGAudio::LoadFile() {
    const std::string requested = Info.FileName;
    // The template is expanded for the reset record first; an analysis that
    // does not come to its end leaves it so.
    ResetData();
    TFileAnalysis found;
    found.Info = Info;
    // Left as it was when no file is at the name.
    found.HeaderPosition = HeaderPosition;
    const bool completed =
        AnalyseGuarded(found, [&] { return Analyse(requested, AnalysisOptions(), found); });
    KeepAnalysis(std::move(found), completed);
    return LoadResult;
}

std::int32_t TMPEGAudio::LoadOpenFile(const TPosixFile& file, const struct stat& st) {
    const std::string name = Info.FileName;
    ResetData();
    TFileAnalysis found;
    found.Info = Info;
    const bool completed = AnalyseGuarded(
        found, [&] { return AnalyseOpenNamed(name, file, st, AnalysisOptions(), found); });
    KeepAnalysis(std::move(found), completed);
    return LoadResult;
}

TFileAnalysis TMPEGAudio::LastAnalysis() const {
    TFileAnalysis analysis;
    analysis.Info = Info;
    analysis.Result = LoadResult;
    analysis.Outcome = LoadOutcome;
    analysis.HeaderPosition = HeaderPosition;
    analysis.File = AnalysedFile;
    analysis.LastBytes = LastBytes;
    return analysis;
}

void TMPEGAudio::TakeAnalysis(TFileAnalysis analysis) {
    KeepAnalysis(std::move(analysis), true);
}
