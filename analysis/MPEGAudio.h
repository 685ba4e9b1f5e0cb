#pragma once

#include "analysis/AudioFileInfo.h"
#include "analysis/DateTime.h"
#include "analysis/FileAnalysis.h"
#include "analysis/FileFacts.h"
#include "analysis/FormatSettings.h"
#include "analysis/Outcome.h"
#include "analysis/TagBlock.h"
#include "analysis/TagWriter.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Lets a window handle its waiting events during a long analysis (see
// TPumpHook).
void PumpMessages(const TPumpHook& hook);

class TMPEGAudio;

// What a tag change does to the file: nothing, write a block, or remove the
// block there is.
struct TTagChange {
    enum TKind { Keep, Write, Remove };
    TKind Kind = Keep;
    TTagBlock Block{};

    static TTagChange KeepFile() { return {}; }
    static TTagChange WriteBlock(const TTagBlock& block) { return {Write, block}; }
    static TTagChange RemoveBlock() { return {Remove, {}}; }
};

// Decides a tag change on `current`, the file as analysed under its lock
// (`result` that analysis' result code); it may put edits into the record
// of `current` and return the block built from it.
using TTagEdit = std::function<TTagChange(TMPEGAudio& current, std::int32_t result)>;
// The same with the fstat of the file under its lock, for a caller that
// records the file as it was before the change (the editor's journal).
using TTagEditOfFile =
    std::function<TTagChange(TMPEGAudio& current, std::int32_t result, const struct stat& st)>;

// The result of a tag change refused because the file at the path is not
// the file the record was read from: it was replaced, or the name now leads
// elsewhere (a symbolic link put in its place).
constexpr std::int32_t ResultFileReplaced = -2;

// The outcome of a result a tag change gives before anything is written
// (-1, ResultFileReplaced, EWOULDBLOCK or the errno of a failed opening),
// and of the TTagWriteError it throws: WriteOutcome's values, for a caller
// that changes a file through TTagFile itself and says why as ChangeTag does.
TOutcome TagChangeRefusal(std::int32_t result);
TOutcome TagWriteFailure(const TTagWriteError& error);

// The analysis object: the facts of one audio file, its ID3v1 tag, and the
// operations that read them from disk and write the tag back.
class TMPEGAudio {
public:
    TMPEGAudio() = default;

    TAudioFileInfo Info{};
    std::int32_t FileDetectionPrecision = 0; // first-frame search bound; <= 0: whole file
    TShortString<30> DefaultArtist;
    TShortString<30> DefaultTitle;
    bool AutoLoad = true;
    std::int64_t HeaderPosition = 0;
    std::string MacroTemplate;
    std::string MacroText;

    // Locale formats used by the template macros.
    TFormatSettings FormatSettings;
    // Installed by the application; called during the first-frame search.
    TPumpHook PumpHook;
    // How tag changes wait for the file's lock and reach the disk.
    TWriteOptions WriteOptions;
    // The file the record was last read from; a tag change refuses any
    // other file found at the path. Known after an analysis that opened the
    // file; cleared by every analysis and by SetFileName.
    TFileIdentity AnalysedFile;
    // The file's last 128 bytes as the last analysis read them, tag block
    // or not (a file longer than 128 bytes whose analysis came as far as
    // its tag), so that a batch that keeps them need not read them again.
    std::optional<TTagBlock> LastBytes;

    // Record and header facts.
    void ResetData();
    bool IsValid() const;
    std::string GetVersionText() const;
    std::string GetLayerText() const;
    std::string GetModeText() const;
    TDateTime GetDurationTime() const;
    std::string GetCopyrightText(std::string_view yes, std::string_view no) const;
    std::string GetOriginalText(std::string_view yes, std::string_view no) const;
    std::string GetErrorProtText(std::string_view yes, std::string_view no) const;

    // Tag fields.
    std::string GetGenreText() const;
    bool HasTag() const;
    std::string GetTitle() const;
    std::string GetArtist() const;
    void SetTitle(std::string_view text);
    void SetArtist(std::string_view text);
    void SetAlbum(std::string_view text);
    void SetYear(std::string_view text);
    void SetComment(std::string_view text);
    void SetGenre(std::uint8_t code);
    void SetTrack(std::uint8_t track);

    // File analysis. Result codes: 0 success, -1 a failure of its own, any
    // other value the errno of a failed opening. A file of 5 bytes or fewer
    // gives 0 without being valid, so callers test IsValid as well, or
    // simply LoadOutcome.Ok().
    void SetFileName(const std::string& name);
    std::string GetFileName() const;
    std::int32_t LoadFile();
    TDateTime FileDateTime() const;
    std::string GetShortFileName() const;
    // The analysis of a file the caller has open, `st` its fstat: as
    // LoadFile, with the record reset and FileName kept, but without
    // opening the path again. A caller that reads more of the same file (a
    // batch keeping its last 128 bytes) thus reads the file it analysed.
    std::int32_t LoadOpenFile(const TPosixFile& file, const struct stat& st);

    // Why the last LoadFile ended as it did, beside its result code: Done
    // exactly when a frame pair was accepted (result 0 and IsValid);
    // otherwise NotFound, NotRegular, OpenFailed (errno; the result code
    // too when the opening itself failed), TooShort (result 0),
    // NoFramePair, CutShort, NoFrameCount, ReadFailed (errno) or
    // Interrupted. Text() words it for the user.
    TOutcome LoadOutcome;
    // The result code that analysis returned.
    std::int32_t LoadResult = 0;

    // The record and what the last analysis said of it (Info,
    // HeaderPosition, AnalysedFile, LastBytes, LoadOutcome, LoadResult) as
    // one value; and those members made an analysis' (one made elsewhere,
    // or one kept to put back after edits that did not reach the file),
    // MacroText expanded for the record.
    TFileAnalysis LastAnalysis() const;
    void TakeAnalysis(TFileAnalysis analysis);

    // Tag writing. Same result codes; an input or output failure while the
    // file is open throws TTagWriteError (a std::system_error carrying errno).
    std::int32_t SaveTag();
    std::int32_t DeleteTag();

    // Why the last SaveTag, DeleteTag or ChangeTag ended as it did: Done (also
    // when `edit` kept the file); NotFound, NotRegular or OpenFailed (result
    // -1, nothing written); the OpenFailure of the errno a failed opening
    // returns; InUse (EWOULDBLOCK); Replaced (ResultFileReplaced); or, for a
    // thrown TTagWriteError, WriteFailed (Unchanged), NotConfirmed or
    // MayBeMixed with its errno. The analyses around a write set LoadOutcome
    // as usual.
    TOutcome WriteOutcome;

    // The one way a tag reaches a file. Opens the file at FileName for
    // reading and writing, takes its lock (see TTagFile), analyses it through
    // that descriptor into a copy of this object, lets `edit` decide on that
    // copy, and makes the change through the same descriptor, so the file
    // written is the file analysed, whatever happens to the path meanwhile.
    // A file whose length changed between that analysis and the change is
    // analysed again and `edit` asked again. Afterwards the record is the
    // analysis of the changed file.
    //
    // Results: 0 (also when `edit` keeps the file; the record is then left
    // alone); -1 when no regular file is at FileName (no analysis);
    // ResultFileReplaced when the file there is not AnalysedFile; the errno
    // of a failed opening; EWOULDBLOCK when another writer held the lock too
    // long or the length kept changing. Except for -1 the record is then the
    // analysis of the file as it is.
    // Throws TTagWriteError for an input or output failure while the file is
    // open: Unchanged leaves the record alone (the edits stay); NotConfirmed
    // and MayBeMixed come after the record was read again from the file.
    std::int32_t ChangeTag(const TTagEdit& edit);
    // ChangeTag with the file's fstat handed to `edit`, and, after a change
    // that returns 0, the fstat of the file as the change left it in
    // *after (when given), taken through the same descriptor.
    std::int32_t ChangeTagOfFile(const TTagEditOfFile& edit, struct stat* after = nullptr);

    // Template members.
    std::string ExpandTemplate(const std::string& templ) const;

    // --- Template expansion environment ------------------------------------
    // The current local time for the "CD" and "CT" macros; empty means the
    // system clock. Tests and batch runs set a fixed one. (FormatSettings above
    // supplies the date, time and number formats.)
    std::function<TDateTime()> Clock;

private:
    void RefreshMacroText();
    // How LoadFile analyses: by FileDetectionPrecision, with PumpHook.
    TAnalysisOptions AnalysisOptions() const;
    // Makes `found` the record; the template is expanded for it when the
    // analysis came to its end.
    void KeepAnalysis(TFileAnalysis&& found, bool completed);
    // Analyses the open file as it is now.
    std::int32_t Reload(const TPosixFile& file);
};
