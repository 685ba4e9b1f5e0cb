#include "MPEGAudio.h"

#include "FileFacts.h"
#include "FrameSearch.h"
#include "PosixFile.h"
#include "TextFunctions.h"

#include <fcntl.h>

namespace {

// The analysis of an open regular file, the record reset; the tag writes
// analyse the descriptor they write through.
std::int32_t AnalyseOpen(TMPEGAudio& audio, const TPosixFile& file, const struct stat& st) {
    TAudioFileInfo& info = audio.Info;
    audio.AnalysedFile = TFileIdentity::Of(st);
    if (st.st_size <= 5) return 0;

    info.FileDate = UnixTimeToDosDateTime(st.st_mtime);
    info.FileAttr = FileAttributes(info.FileName, st);
    info.VolumeLabel = GetVolumeLabelOfDevice(st.st_dev);
    info.FileLength = st.st_size;

    const std::int32_t precision = audio.FileDetectionPrecision;
    TFileSource source(file, st.st_size, SearchChunkSize(precision));
    const TFrameSearchResult found = SearchFrames(
        source, precision, [&audio] { PumpMessages(audio.PumpHook); }, info);
    audio.HeaderPosition = found.HeaderPosition;
    if (found.Completed) audio.MacroText = audio.ExpandTemplate(audio.MacroTemplate);
    return found.Result;
}

// The analysis proper; LoadFile adds the guarantee that nothing escapes.
std::int32_t Analyse(TMPEGAudio& audio) {
    TAudioFileInfo& info = audio.Info;
    const std::string requested = info.FileName;
    audio.ResetData();
    audio.AnalysedFile = {};
    info.FileName = FullPath(requested);

    if (!RegularFileExists(info.FileName)) {
        info.Title = "[not found: " + NamePart(requested) + "]";
        return -1;
    }
    audio.HeaderPosition = 0;
    TPosixFile file;
    if (const int error = file.Open(info.FileName, O_RDONLY)) return error;
    struct stat st {};
    // Something else may have taken the file's place since the test above.
    if (file.Stat(st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return AnalyseOpen(audio, file, st);
}

} // namespace

std::int32_t TMPEGAudio::LoadFile() {
    // Any file is accepted; a failure inside (memory, a throwing pump hook)
    // counts as a failed analysis. The file is closed by then.
    try {
        return Analyse(*this);
    } catch (...) {
        return -1;
    }
}

std::int32_t TMPEGAudio::LoadOpenFile(const TPosixFile& file, const struct stat& st) {
    try {
        const std::string name = Info.FileName;
        ResetData();
        AnalysedFile = {};
        Info.FileName = FullPath(name);
        HeaderPosition = 0;
        if (!S_ISREG(st.st_mode)) return -1;
        return AnalyseOpen(*this, file, st);
    } catch (...) {
        return -1;
    }
}
