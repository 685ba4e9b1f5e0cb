#include "TagEditor.h"

#include "Reasons.h"

#include <cerrno>
#include <sys/stat.h>
#include <system_error>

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

TInfoRowTexts TTagEditor::RecordRows() const {
    return FormatInfoRows(Audio, Settings.Format, Settings.Encoding);
}

TTagEditor::TRecord TTagEditor::Record() const {
    return {Audio.Info, Audio.HeaderPosition, Audio.MacroText};
}

TShowOutcome TTagEditor::Show(const std::string& path) {
    TShowOutcome outcome;
    if (Running) {
        outcome.Rows = ClearedInfoRows();
        outcome.Reason = BusyReason();
        return outcome;
    }
    Current = path;
    const std::optional<TFileIdentity> identity = IdentityOf(path);
    if (!identity) {
        outcome.Reason = ErrnoMessage(errno);
    } else if (identity->Type == S_IFDIR) {
        outcome.Reason = ErrnoMessage(EISDIR);
    } else {
        try {
            TRun run(*this);
            Audio.SetFileName(path);
            const std::int32_t result = Audio.LoadFile();
            if (result != 0 || !Audio.IsValid()) outcome.Reason = LoadFailureReason(result);
        } catch (const std::exception& error) {
            outcome.Reason = error.what();
        }
    }
    if (!outcome.Reason.empty()) {
        outcome.Rows = Clear();
        return outcome;
    }
    Identity = identity;
    outcome.Shown = true;
    SetEditState(StateOfRecord());
    outcome.Rows = RecordRows();
    return outcome;
}

TInfoRowTexts TTagEditor::Clear() {
    Identity.reset();
    SetEditState(esNone);
    return ClearedInfoRows();
}

std::optional<TInfoRowTexts> TTagEditor::Revert() {
    // With no file shown the record still holds the last file read; showing
    // it again would bring back a file the user left.
    if (Running || State == esNone) return std::nullopt;
    SetEditState(StateOfRecord());
    return RecordRows();
}

std::optional<TInfoRowTexts> TTagEditor::Undo() {
    if (!CanUndo()) return std::nullopt;
    return Revert();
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
    TTagReading reading = ReadTagTexts(TagTextsOf(rows), Settings.Encoding, TTagInput::Rows);
    if (!reading.Values) {
        TWriteOutcome outcome;
        outcome.Path = FileName();
        outcome.Status = TWriteStatus::Refused;
        outcome.RefusedRow = TagFieldDef(reading.RefusedField).Row;
        outcome.Reason = std::move(reading.Refusal);
        return outcome;
    }
    // The setters change the record before the file; a failed write puts
    // the record back, so that Undo and Refresh show the file's own tag.
    const TRecord before = Record();
    ApplyTagValues(Audio, *reading.Values);
    TWriteOutcome outcome = RunWrite(&TMPEGAudio::SaveTag, before);
    if (outcome.Status == TWriteStatus::Written) SetEditState(esTagged);
    return outcome;
}

TWriteOutcome TTagEditor::Remove() {
    if (std::optional<TWriteOutcome> stop = CannotStart(CanRemove())) return *stop;
    TWriteOutcome outcome = RunWrite(&TMPEGAudio::DeleteTag, Record());
    if (outcome.Status == TWriteStatus::Written) SetEditState(esUntagged);
    return outcome;
}

TWriteOutcome TTagEditor::RunWrite(std::int32_t (TMPEGAudio::*write)(), const TRecord& before) {
    TWriteOutcome outcome;
    outcome.Path = FileName();
    outcome.Status = TWriteStatus::Failed;
    try {
        TRun run(*this);
        const std::int32_t result = (Audio.*write)();
        if (result == 0) {
            outcome.Status = TWriteStatus::Written;
        } else if (result > 0) {
            outcome.Errno = result;
            outcome.Reason = ErrnoMessage(result);
        }
    } catch (const std::system_error& error) {
        outcome.WhileOpen = true;
        outcome.Errno = error.code().value();
        outcome.Reason = error.code().message();
    } catch (const std::exception& error) {
        outcome.WhileOpen = true;
        outcome.Reason = error.what();
    }
    if (outcome.Status == TWriteStatus::Written) {
        // The file the record now describes, should the write have made it anew.
        if (const auto now = IdentityOf(outcome.Path)) Identity = now;
    } else {
        Audio.Info = before.Info;
        Audio.HeaderPosition = before.HeaderPosition;
        Audio.MacroText = before.MacroText;
    }
    return outcome;
}

TShownFileChange TTagEditor::CheckShownFile() {
    if (Running || State == esNone || !Identity) return TShownFileChange::Same;
    const TLocated located = LocateFile(FileName(), *Identity);
    switch (located.Where) {
    case TWhereabouts::Moved:
        Current = located.Path;
        Audio.SetFileName(located.Path);
        return TShownFileChange::Followed;
    case TWhereabouts::Gone:
        Clear();
        return TShownFileChange::Gone;
    case TWhereabouts::Same:
    case TWhereabouts::Unsure:
        break;
    }
    return TShownFileChange::Same;
}

std::array<TTagTextFit, TagFieldCount> TTagEditor::FitRows(const TInfoRowTexts& rows) const {
    return FitTagTexts(TagTextsOf(rows), Settings.Encoding, TTagInput::Rows);
}
