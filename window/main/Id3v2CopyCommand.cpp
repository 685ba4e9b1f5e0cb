// Edit › Copy ID3v1 → ID3v2 for the file shown: the frames its copy
// changes shown first, then written as a batch of one file under the
// journal, so that Undo Last Batch gives the file back byte for byte. The
// work is the editor's (Id3v2Copy*); the question is the dialog service's.

#include "window/main/MainWindow.h"

#include "editor/batch/Id3v2CopyBatch.h"
#include "editor/journal/JournalStore.h"
#include "editor/tag/TagEditor.h"
#include "window/batch/BatchJob.h"
#include "window/batch/BatchSummary.h"
#include "window/batch/CopyPreview.h"
#include "window/common/DialogService.h"
#include "window/common/LibraryTexts.h"

void TfmMain::bbCopyToId3v2Click(QObject* /*Sender*/) {
    if (!Editor || Editor->Busy() || GetEditState() == esNone) return;
    TDialogService& dialogs = *Environment.Dialogs;
    const QString file = AudioFileName();
    if (Environment.JournalFolder.empty()) {
        dialogs.Error(this,
                      tr("Batches need a folder for their journal: set HOME or XDG_STATE_HOME."));
        return;
    }
    // The copy takes the tag the file holds; edits not saved would be left
    // behind in the rows while the ID3v2 tag said the old texts.
    if (GetEditState() == esModified) {
        dialogs.Warning(this, tr("Save or undo the changes to the ID3v1 tag of \"%1\" first: the "
                                 "copy takes the tag as the file holds it.")
                                  .arg(file));
        return;
    }
    const std::string path = Editor->FileName();
    const std::int32_t precision = Editor->DetectionPrecision();
    const TTagEncoding encoding = Editor->Encoding();
    TId3v2CopyRow row;
    RunBatchJob(this, dialogs, tr("Reading the ID3v2 tag"), [&](const TBatchProgress&) {
        row = ReadId3v2CopyRow(path, precision, encoding, AsciiRuleOrNone());
    });
    if (!row.Error.empty()) {
        dialogs.Warning(this, tr("The ID3v1 tag of \"%1\" cannot be copied into its ID3v2 tag: %2.")
                                  .arg(file, LibraryText(row.Error)));
        return;
    }
    if (!row.Changes()) {
        dialogs.Information(
            this, tr("The ID3v2 tag of \"%1\" says what its ID3v1 tag says already.").arg(file));
        return;
    }
    if (!dialogs.ConfirmTagCopy(this, CopyPreviewOf({row}))) return;

    TBatchOutcome outcome;
    const std::string folder = Environment.JournalFolder;
    RunBatchJob(this, dialogs, tr("Copying the tag into ID3v2"),
                [&](const TBatchProgress& progress) {
                    TJournalStore journal(folder);
                    outcome = CopyToId3v2({row}, journal, progress);
                });
    if (!outcome.Error.empty()) {
        dialogs.Error(this, tr("The ID3v1 tag of \"%1\" was not copied: %2.")
                                .arg(file, LibraryText(outcome.Error)));
        return;
    }
    // Written in place or as a new copy, the file is read again.
    BatchFilesChanged({path});
    const QString headline =
        outcome.Done == 1 ? tr("The ID3v1 tag of \"%1\" is copied into its ID3v2 tag.").arg(file)
                          : tr("The ID3v1 tag of \"%1\" was not copied.").arg(file);
    if (const QString report = BatchSummaryText(headline, outcome); !report.isEmpty())
        dialogs.Warning(this, report);
}
