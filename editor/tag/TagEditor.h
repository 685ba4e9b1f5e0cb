#pragma once

#include "analysis/FormatSettings.h"
#include "analysis/InfoRows.h"
#include "analysis/MPEGAudio.h"
#include "analysis/PosixFile.h"
#include "analysis/TagEncoding.h"
#include "analysis/TagFields.h"
#include "editor/tag/EditState.h"
#include "editor/tag/FileIdentity.h"
#include "editor/tag/ShownFile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

// The tag editor without widgets: one analysed file at a time, its rows,
// the edit state, and the save, removal and undo of its ID3v1 tag. A front
// end reads row texts from its widgets, asks its questions, calls in here
// and shows what comes back.
//
// It owns the one analysis object. Operations of that object let waiting
// events through (Pump); while one runs, every call that would start
// another, or read the half-filled record, does nothing (Busy()).
//
// Paths are file-system bytes as the system calls take them; row texts are
// UTF-8; tag texts are converted to and from the code page given.

// What the editor starts with; nothing is read from the process.
struct TEditorSettings {
    std::int32_t DetectionPrecision = 2048; // bytes searched for the first frame
    TFormatSettings Format;                 // the user's number, date and time formats
    TTagEncoding Encoding = TTagEncoding(); // the code page of the tag texts
    TPumpHook Pump;                         // called while a file is read
    TWriteOptions Writes; // how a write waits for another writer's lock and reaches the disk
    // The journal's folder (JournalFolder of editor/journal/JournalStore.h):
    // every save and removal is recorded there before it writes, to be
    // undone as a batch is. Empty: the writes are not journalled.
    std::string JournalFolder;
};

struct TShowOutcome {
    bool Shown = false;
    TInfoRowTexts Rows; // the file's rows when shown, else the cleared rows
    std::string Reason; // why it is not shown; empty when shown
};

enum class TWriteStatus {
    Skipped,   // nothing done: an operation runs, or the edit state does not call for it
    Written,   // the tag is written or removed, and the record read back from the file
    Refused,   // a row cannot be stored as it reads; nothing is written
    Gone,      // the file shown is no longer there; nothing is written, nothing is shown
    Failed,    // nothing is written; the record is again the file's as it was read
    Uncertain, // the write reached the file but did not end cleanly (not confirmed on disk,
               // or its undo failed); the record is the file read again, the state its tag's
};

struct TWriteOutcome {
    TWriteStatus Status = TWriteStatus::Skipped;
    std::string Path;                            // the file written or meant
    TInfoRowId RefusedRow = TInfoRowId::irTitle; // Refused: the row
    std::string Reason;                          // Refused, Gone, Failed, Uncertain: why
    TOutcome Write;         // Failed, Uncertain: the analysis' account, with the errno
    bool WhileOpen = false; // Failed, Uncertain: a failure on the open file, as opposed to
                            // a file that could not be opened, locked or was another one
    // Written, but its journal could not be completed or withdrawn: why.
    // The write then counts as a batch cut short, to be undone or completed.
    std::string JournalNote;
};

// The file a Show analysed, still open as it was read, for whoever reads
// more of it (the ID3v2 tag at its start) on another thread.
struct TShownOpening {
    std::shared_ptr<const TPosixFile> File;
    struct stat Stat {};
};

enum class TShownFileChange {
    Same,     // nothing to do (also when no file is shown or nothing can be known)
    Followed, // renamed within its folder: the editor now names the new path
    Gone,     // no longer there: the editor shows no file
};

class TTagEditor {
public:
    explicit TTagEditor(TEditorSettings settings);

    // --- What is shown --------------------------------------------------
    TEditState EditState() const { return State; }
    bool Busy() const { return Running; }
    // The path last asked to show, shown or not.
    const std::string& CurrentPath() const { return Current; }
    // The file the analysis record holds, as the questions name it.
    std::string FileName() const { return Audio.GetFileName(); }
    const TMPEGAudio& Analysis() const { return Audio; }
    const TTagEncoding& Encoding() const { return Settings.Encoding; }
    // Reads and writes the tag texts in another code page from now on; the
    // rows shown are made again from the record, unless they are being
    // edited (the typed texts are the user's, in no code page).
    void SetEncoding(TTagEncoding encoding);
    const std::string& JournalFolder() const { return Settings.JournalFolder; }
    const TFormatSettings& Format() const { return Settings.Format; }
    std::int32_t DetectionPrecision() const { return Settings.DetectionPrecision; }

    // Whether Save, Remove and Undo would act now.
    bool CanSave() const { return !Running && State == esModified; }
    bool CanRemove() const { return !Running && (State == esTagged || State == esModified); }
    bool CanUndo() const { return !Running && State == esModified; }
    // Whether the status bar marks the file "Modified", with `selected`
    // items selected in the list.
    bool ShowsModified(int selected) const { return selected != 0 && State == esModified; }

    // Called after every change of the edit state (never for an equal value).
    void OnEditStateChanged(std::function<void()> listener);
    // Sets the state; true when it changed.
    bool SetEditState(TEditState value);

    // --- Operations -----------------------------------------------------
    // Analyses the file at path: a folder, a path that cannot be examined,
    // a file the analysis rejects or whose record is not valid is not
    // shown (state esNone), the reason in the analysis' words (LoadOutcome,
    // with an empty file and the search's bound told, NoAudioReason);
    // otherwise the state follows the tag.
    TShowOutcome Show(const std::string& path);
    // No file shown: state esNone; the cleared rows. The record stays.
    TInfoRowTexts Clear();
    // The descriptor the last Show analysed the file through, handed over
    // once: the editor keeps no file open while it shows one (a removable
    // drive must stay free to unmount). Empty when that Show showed
    // nothing, or once taken, cleared or shown anew.
    std::optional<TShownOpening> TakeShownOpening();
    // The rows again from the record, the state from its tag; empty while
    // busy or when no file is shown. The file is not read. They become the
    // rows shown.
    std::optional<TInfoRowTexts> Revert();
    // Revert, when the rows are modified; else empty.
    std::optional<TInfoRowTexts> Undo();

    // Writes the seven tag rows of `rows` (the other entries are not read)
    // to the file shown, when modified, through the analysis' locked change
    // of the file it read. On success the state is esTagged; when Failed it
    // stays esModified. With a journal folder the write is an operation of
    // the journal's history (TagWriteJournal.h): a journal that cannot be
    // written fails the save, nothing written.
    TWriteOutcome Save(const TInfoRowTexts& rows);
    // What Save would refuse in `rows` before it writes anything (a track
    // of 300, a character the code page lacks): the Refused outcome with
    // the row and why, or nothing when the rows can be stored. A front end
    // asks this before it asks whether to write.
    std::optional<TWriteOutcome> RefusalOf(const TInfoRowTexts& rows) const;
    // Cuts the tag off the file shown, when tagged or modified, journalled
    // as Save is. On success the state is esUntagged.
    TWriteOutcome Remove();

    // --- The file shown, kept in step with the disk ---------------------
    // The rows a front end shows: those Show returned, or those of the
    // record as a write read it back or Revert and Undo gave it again;
    // empty while busy or when no file is shown.
    std::optional<TInfoRowTexts> ShownRows() const;
    // The folder and entry a front end watches for the file shown; empty
    // when no file is shown. It changes with Show, Clear and a followed
    // rename.
    TShownFileWatch ShownFileWatch() const;
    // Whether the file shown is still where it was: follows a rename within
    // its folder, and shows no file when it is gone.
    TShownFileChange CheckShownFile();
    // What a change of these entries of the watched folder means for the
    // file shown: CheckShownFile when one of them is the file's, else Same.
    // A change the watch cannot name entry by entry (the folder as a whole)
    // is a CheckShownFile.
    TShownFileChange ShownEntriesChanged(const std::vector<std::string>& names);

    // How the tag rows of `rows` fit their fields, indexed by TTagField.
    std::array<TTagTextFit, TagFieldCount> FitRows(const TInfoRowTexts& rows) const;
    // The rows of the record as they are now.
    TInfoRowTexts RecordRows() const;

private:
    TEditorSettings Settings;
    TMPEGAudio Audio;
    TEditState State = esNone;
    std::string Current;
    TShownFile Showing;
    std::optional<TShownOpening> Opening;
    bool Running = false;
    std::function<void()> StateChanged;

    class TRun;
    TEditState StateOfRecord() const;
    // Analyses the file at path into the record, through one opening of it
    // when it is a regular file (kept in Opening); true when the analysis
    // ran to its end.
    void Analyse(const std::string& path, const std::optional<TFileStamp>& stamp);
    // Why the file last analysed shows nothing (NoAudioReason).
    std::string NoAudioReason(const TOutcome& outcome) const;
    // A write's outcome when it cannot start: Skipped unless allowed, Gone
    // when the file shown is no longer there; empty when it may go on.
    std::optional<TWriteOutcome> CannotStart(bool allowed);
    // Writes `change` to the file shown through the journal; when nothing
    // was written the record is put back to `before`, the file as it was
    // read.
    TWriteOutcome RunWrite(const TTagChange& change, const TFileAnalysis& before);
};
