// The tag writes of the analysis object: one locked change through one
// descriptor, analysed before and after.

#include "analysis/MPEGAudio.h"

#include "analysis/FileFacts.h"
#include "analysis/TagBlock.h"
#include "analysis/TagWriter.h"

#include <cerrno>

TOutcome TagChangeRefusal(std::int32_t result) {
    switch (result) {
    case -1: // the path led to something else once opened
        return {TOutcomeKind::NotRegular, 0};
    case ResultFileReplaced:
        return {TOutcomeKind::Replaced, 0};
    case EWOULDBLOCK:
        return {TOutcomeKind::InUse, 0};
    default:
        return OpenFailure(result);
    }
}

TOutcome TagWriteFailure(const TTagWriteError& error) {
    const int code = error.code().value();
    switch (error.State()) {
    case TWriteState::NotConfirmed:
        return {TOutcomeKind::NotConfirmed, code};
    case TWriteState::MayBeMixed:
        return {TOutcomeKind::MayBeMixed, code, error.UndoError()};
    case TWriteState::Unchanged:
        break;
    }
    return {TOutcomeKind::WriteFailed, code};
}

std::int32_t TMPEGAudio::Reload(const TPosixFile& file) {
    struct stat st {};
    if (file.Stat(st) != 0) return LoadFile();
    return LoadOpenFile(file, st);
}

std::int32_t TMPEGAudio::ChangeTag(const TTagEdit& edit) {
    return ChangeTagOfFile([&edit](TMPEGAudio& current, std::int32_t result, const struct stat&) {
        return edit(current, result);
    });
}

std::int32_t TMPEGAudio::ChangeTagOfFile(const TTagEditOfFile& edit, struct stat* after) {
    if (WriteOptions.BeforeOpen) WriteOptions.BeforeOpen();
    WriteOutcome = RegularFileOutcome(Info.FileName);
    if (!WriteOutcome.Ok()) return -1;
    const std::string path = Info.FileName;
    TTagFile file(path, WriteOptions);
    if (const int opened = file.Open()) {
        WriteOutcome = TagChangeRefusal(opened);
        if (opened == -1) return -1;
        // Refused before any change: the record shows the file as it is.
        if (file.IsOpen())
            Reload(file.Descriptor());
        else
            LoadFile();
        return opened;
    }
    try {
        struct stat st = file.LockedStat();
        // Between the analysis the caller saw and now, the path may have come
        // to lead to another file; its tag is not what was edited.
        if (AnalysedFile.Known && AnalysedFile != TFileIdentity::Of(st)) {
            LoadOpenFile(file.Descriptor(), st);
            WriteOutcome = TagChangeRefusal(ResultFileReplaced);
            return ResultFileReplaced;
        }
        bool done = false;
        for (int attempt = 0; attempt < TagChangeAttempts && !done; ++attempt) {
            if (attempt > 0) st = file.Stat();
            // The analysis goes into a copy, so that a failed write leaves
            // the caller's record, edits and all, as it was.
            TMPEGAudio current = *this;
            const std::int32_t analysed = current.LoadOpenFile(file.Descriptor(), st);
            const TTagChange change = edit(current, analysed, st);
            if (change.Kind == TTagChange::Keep) return 0;
            if (WriteOptions.BeforeWrite) WriteOptions.BeforeWrite();
            done = change.Kind == TTagChange::Write ? file.Write(change.Block, st.st_size)
                                                    : file.Remove(st.st_size);
        }
        if (!done) {
            Reload(file.Descriptor());
            WriteOutcome = TagChangeRefusal(EWOULDBLOCK);
            return EWOULDBLOCK;
        }
    } catch (const TTagWriteError& error) {
        WriteOutcome = TagWriteFailure(error);
        // What the file holds now is not what the record says.
        if (error.State() != TWriteState::Unchanged) Reload(file.Descriptor());
        file.Abandon();
        throw;
    } catch (...) {
        // From the edit or memory: nothing was written.
        WriteOutcome = {TOutcomeKind::Interrupted, 0};
        throw;
    }
    // Read back through the descriptor, still locked: what this change left.
    Reload(file.Descriptor());
    if (after && file.Descriptor().Stat(*after) != 0) *after = {};
    if (const int error = file.Finish()) {
        const TTagWriteError failure(error, TWriteState::NotConfirmed, 0,
                                     "the tag of " + path +
                                         " was written but not confirmed on disk");
        WriteOutcome = TagWriteFailure(failure);
        throw failure;
    }
    return 0;
}

// Built before anything else: the record holds the edits now.
std::int32_t TMPEGAudio::SaveTag() {
    const TTagBlock block = BuildTagBlock(Info);
    return ChangeTag([&block](TMPEGAudio&, std::int32_t) { return TTagChange::WriteBlock(block); });
}

std::int32_t TMPEGAudio::DeleteTag() {
    return ChangeTag([](TMPEGAudio&, std::int32_t) { return TTagChange::RemoveBlock(); });
}
