#include "editor/tag/TagEditor.h"

#include "editor/tag/Reasons.h"
#include "editor/tag/TagWriteJournal.h"

#include "analysis/AnalysisReason.h"

#include <exception>
#include <fcntl.h>
#include <sys/stat.h>

// Marks the editor busy while one operation of the analysis object runs;
// the events it lets through find every other operation refused.
class TTagEditor::TRun {
public:
    explicit TRun(TTagEditor& editor) : Editor(editor) { Editor.Running = true; }
    ~TRun() { Editor.Running = false; }
    TRun(const TRun&) = delete;
    TRun& operator=(const TRun&) = delete;

private:
    TTagEditor& Editor;
};

namespace {

// The seven tag rows as texts for the field rules; every field is written,
// edited or not, from what its row shows.
TTagTexts TagTextsOf(const TInfoRowTexts& rows) {
    TTagTexts texts;
    for (const TTagFieldDef& def : TagFieldDefs)
        texts[static_cast<std::size_t>(def.Field)] = rows[static_cast<std::size_t>(def.Row)];
    return texts;
}

} // namespace

TTagEditor::TTagEditor(TEditorSettings settings) : Settings(std::move(settings)) {
    Audio.FileDetectionPrecision = Settings.DetectionPrecision;
    // The editor reads a file only when it is asked to show it.
    Audio.AutoLoad = false;
    Audio.FormatSettings = Settings.Format;
    Audio.PumpHook = Settings.Pump;
    Audio.WriteOptions = Settings.Writes;
}

void TTagEditor::OnEditStateChanged(std::function<void()> listener) {
    StateChanged = std::move(listener);
}

bool TTagEditor::SetEditState(TEditState value) {
    if (value == State) return false;
    State = value;
    if (StateChanged) StateChanged();
    return true;
}

TEditState TTagEditor::StateOfRecord() const {
    return Audio.HasTag() ? esTagged : esUntagged;
}

void TTagEditor::SetEncoding(TTagEncoding encoding) {
    Settings.Encoding = std::move(encoding);
    if (!Running && State != esNone && State != esModified) Showing.Update(RecordRows());
}

TInfoRowTexts TTagEditor::RecordRows() const {
    return FormatInfoRows(Audio, Settings.Format, Settings.Encoding);
}

TShowOutcome TTagEditor::Show(const std::string& path) {
    TShowOutcome outcome;
    if (Running) {
        outcome.Rows = ClearedInfoRows();
        outcome.Reason = BusyReason();
        return outcome;
    }
    Current = path;
    // Taken before the read: a file put in its place meanwhile is then
    // another file than the one shown, and never written.
    const std::optional<TFileStamp> identity = StampOf(path);
    Opening.reset();
    try {
        TRun run(*this);
        Analyse(path, identity);
        if (!Audio.LoadOutcome.Ok()) outcome.Reason = NoAudioReason(Audio.LoadOutcome);
    } catch (const std::exception& error) {
        // The analysis records what ended it (Interrupted).
        outcome.Reason = Audio.LoadOutcome.Ok() ? error.what() : Audio.LoadOutcome.Text();
    }
    if (!outcome.Reason.empty()) {
        outcome.Rows = Clear();
        Opening.reset();
        return outcome;
    }
    Showing.Show(Audio.GetFileName(), identity, RecordRows());
    outcome.Shown = true;
    SetEditState(StateOfRecord());
    outcome.Rows = Showing.Rows();
    return outcome;
}

void TTagEditor::Analyse(const std::string& path, const std::optional<TFileStamp>& stamp) {
    Audio.SetFileName(path);
    // Only a regular file is opened here, as the analysis itself opens only
    // such a file. Anything else, or a file that has gone or been replaced
    // since the stamp, is the analysis' to open and to say why.
    if (stamp && stamp->Type == S_IFREG) {
        auto file = std::make_shared<TPosixFile>();
        struct stat st {};
        if (file->Open(path, O_RDONLY) == 0 && file->Stat(st) == 0 && S_ISREG(st.st_mode) &&
            TFileIdentity::Of(st) == stamp->File) {
            Audio.LoadOpenFile(*file, st);
            Opening = TShownOpening{std::move(file), st};
            return;
        }
    }
    Audio.LoadFile();
}

std::optional<TShownOpening> TTagEditor::TakeShownOpening() {
    std::optional<TShownOpening> taken = std::move(Opening);
    Opening.reset();
    return taken;
}

TInfoRowTexts TTagEditor::Clear() {
    Opening.reset();
    Showing.Clear();
    SetEditState(esNone);
    return ClearedInfoRows();
}

std::optional<TInfoRowTexts> TTagEditor::Revert() {
    // With no file shown the record still holds the last file read; showing
    // it again would bring back a file the user left.
    if (Running || State == esNone) return std::nullopt;
    SetEditState(StateOfRecord());
    Showing.Update(RecordRows());
    return Showing.Rows();
}

std::optional<TInfoRowTexts> TTagEditor::ShownRows() const {
    if (Running || State == esNone) return std::nullopt;
    return Showing.Rows();
}

TShownFileWatch TTagEditor::ShownFileWatch() const {
    return State == esNone ? TShownFileWatch{} : Showing.Watch();
}

std::optional<TInfoRowTexts> TTagEditor::Undo() {
    if (!CanUndo()) return std::nullopt;
    return Revert();
}

std::string TTagEditor::NoAudioReason(const TOutcome& outcome) const {
    // A file of 5 bytes or fewer keeps no length in its record: its size is
    // asked of the file system, to tell an empty file from a short one.
    std::int64_t size = Audio.Info.FileLength;
    if (outcome.Kind == TOutcomeKind::TooShort) {
        struct stat st {};
        size = ::stat(Audio.GetFileName().c_str(), &st) == 0 ? st.st_size : 0;
    }
    return ::NoAudioReason(outcome, size, Settings.DetectionPrecision,
                           Settings.Format.ThousandSeparator);
}

std::optional<TWriteOutcome> TTagEditor::RefusalOf(const TInfoRowTexts& rows) const {
    TTagReading reading = ReadTagTexts(TagTextsOf(rows), Settings.Encoding, TTagInput::Rows);
    if (reading.Values) return std::nullopt;
    TWriteOutcome outcome;
    outcome.Path = FileName();
    outcome.Status = TWriteStatus::Refused;
    outcome.RefusedRow = TagFieldDef(reading.RefusedField).Row;
    outcome.Reason = std::move(reading.Refusal);
    return outcome;
}

std::optional<TWriteOutcome> TTagEditor::CannotStart(bool allowed) {
    TWriteOutcome outcome;
    outcome.Path = FileName();
    if (!allowed) return outcome;
    // Never write to a file other than the one the rows show.
    if (CheckShownFile() != TShownFileChange::Gone) return std::nullopt;
    outcome.Status = TWriteStatus::Gone;
    outcome.Reason = GoneReason();
    return outcome;
}

TWriteOutcome TTagEditor::Save(const TInfoRowTexts& rows) {
    if (std::optional<TWriteOutcome> stop = CannotStart(CanSave())) return *stop;
    // Nothing is written when a row cannot be stored as it reads; the
    // edits stay for the user to mend.
    if (std::optional<TWriteOutcome> refused = RefusalOf(rows)) return *refused;
    TTagReading reading = ReadTagTexts(TagTextsOf(rows), Settings.Encoding, TTagInput::Rows);
    // The setters change the record before the file; a failed write puts
    // the record back, so that Undo and Refresh show the file's own tag.
    const TFileAnalysis before = Audio.LastAnalysis();
    ApplyTagValues(Audio, *reading.Values);
    // Built before anything else: the record holds the edits now.
    return RunWrite(TTagChange::WriteBlock(BuildTagBlock(Audio.Info)), before);
}

TWriteOutcome TTagEditor::Remove() {
    if (std::optional<TWriteOutcome> stop = CannotStart(CanRemove())) return *stop;
    return RunWrite(TTagChange::RemoveBlock(), Audio.LastAnalysis());
}

TWriteOutcome TTagEditor::RunWrite(const TTagChange& change, const TFileAnalysis& before) {
    TWriteOutcome outcome;
    outcome.Path = FileName();
    outcome.Status = TWriteStatus::Failed;
    TTagWriteJournal journal(Settings.JournalFolder,
                             change.Kind == TTagChange::Write ? TBatchKind::Save
                                                              : TBatchKind::Remove,
                             Settings.DetectionPrecision);
    // The journal's lock before the file's, as every batch takes them; a
    // batch of another program is waited for as long as a file's writer is.
    if (std::string error = journal.Reserve(Settings.Writes.LockWait); !error.empty()) {
        outcome.Reason = JournalFailureReason(error);
        Audio.TakeAnalysis(before);
        return outcome;
    }
    const std::optional<TTagBlock> block =
        change.Kind == TTagChange::Write ? std::optional<TTagBlock>(change.Block) : std::nullopt;
    struct stat after {};
    bool begun = false;
    try {
        TRun run(*this);
        const std::int32_t result = Audio.ChangeTagOfFile(
            [&](TMPEGAudio& current, std::int32_t, const struct stat& st) {
                // Recorded and synced under the file's lock, as the write
                // finds the file, before a byte of it changes.
                if (std::string error = journal.Begin(outcome.Path, st, current.LastBytes, block);
                    !error.empty())
                    throw TJournalFailure(error);
                begun = true;
                return change;
            },
            &after);
        if (result == 0) outcome.Status = TWriteStatus::Written;
        outcome.Write = Audio.WriteOutcome;
    } catch (const TJournalFailure& error) {
        // Nothing was written: the record goes back below.
        outcome.Reason = JournalFailureReason(error.what());
        outcome.Write = {};
    } catch (const std::exception& error) {
        outcome.WhileOpen = true;
        outcome.Write = Audio.WriteOutcome;
        // A change in the file that did not end cleanly: the analysis has
        // read the file again, and that is what the record now shows.
        if (outcome.Write.Kind == TOutcomeKind::NotConfirmed ||
            outcome.Write.Kind == TOutcomeKind::MayBeMixed)
            outcome.Status = TWriteStatus::Uncertain;
        if (outcome.Write.Ok()) outcome.Reason = error.what();
    }
    if (outcome.Reason.empty()) outcome.Reason = outcome.Write.Text();
    if (begun) {
        // A write on disk completes the journal; one that did not end
        // cleanly leaves it open, as a batch cut short; else nothing was
        // written, and the operation is withdrawn.
        std::string note;
        if (outcome.Status == TWriteStatus::Written)
            note = journal.Done(after);
        else if (outcome.Status == TWriteStatus::Uncertain)
            journal.LeaveOpen();
        else
            note = journal.Withdraw();
        if (!note.empty()) outcome.JournalNote = note;
    }
    switch (outcome.Status) {
    case TWriteStatus::Written:
        // The file the record now describes, should the write have made it anew.
        Showing.Update(RecordRows(), StampOf(outcome.Path));
        SetEditState(StateOfRecord());
        break;
    case TWriteStatus::Uncertain:
        Showing.Update(RecordRows());
        SetEditState(StateOfRecord());
        break;
    default:
        // Nothing was written. The setters ran before the write, and a refusal
        // (locked, replaced) read the file as it is now; the record goes back to
        // the file shown as it was read, so Undo and Refresh show its own tag.
        Audio.TakeAnalysis(before);
        break;
    }
    return outcome;
}

TShownFileChange TTagEditor::CheckShownFile() {
    if (Running || State == esNone) return TShownFileChange::Same;
    const TLocated located = Showing.Locate();
    switch (located.Where) {
    case TWhereabouts::Moved: {
        // The same file under another name: a write still makes sure that
        // the file it opens is the one read.
        const TFileIdentity analysed = Audio.AnalysedFile;
        Current = located.Path;
        Audio.SetFileName(located.Path);
        Audio.AnalysedFile = analysed;
        Showing.MovedTo(located.Path);
        return TShownFileChange::Followed;
    }
    case TWhereabouts::Gone:
        Clear();
        return TShownFileChange::Gone;
    case TWhereabouts::Same:
    case TWhereabouts::Unsure:
        break;
    }
    return TShownFileChange::Same;
}

TShownFileChange TTagEditor::ShownEntriesChanged(const std::vector<std::string>& names) {
    return Showing.Concerns(names) ? CheckShownFile() : TShownFileChange::Same;
}

std::array<TTagTextFit, TagFieldCount> TTagEditor::FitRows(const TInfoRowTexts& rows) const {
    return FitTagTexts(TagTextsOf(rows), Settings.Encoding, TTagInput::Rows);
}
