/*
 * Edits the tags of many files in one grid and renames files from their tags, with previews before
 * anything reaches the disk. Grid edits, fills and text rules change only GridModel; writing,
 * copying to ID3v2 and renaming run through RunBatchJob with a journal and then hand their outcome
 * back to the models. Outcomes are matched to files by index, so the order of rows must hold
 * between taking a snapshot and applying its result. The constructor leaves the grid empty; Load
 * fills it. Changed files are passed on through the optional callbacks in Context.
 */
#include "window/batch/BatchDialog.h"

#include "editor/batch/BatchRunner.h"
#include "editor/batch/BatchWriter.h"
#include "editor/batch/Id3v2CopyBatch.h"
#include "editor/files/WorkThreads.h"
#include "editor/journal/JournalStore.h"
#include "editor/rename/RenameFiles.h"
#include "window/batch/BatchGridModel.h"
#include "window/batch/BatchJob.h"
#include "window/batch/BatchSummary.h"
#include "window/batch/CopyPreview.h"
#include "window/batch/RenamePreviewModel.h"
#include "window/common/DialogService.h"
#include "window/common/LibraryTexts.h"
#include "window/common/ReadableItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The template a rename starts with: '07 - Artist - Title.mp3'.
constexpr const char* DefaultRenameTemplate = "%TR,R,2,0% - %A,T% - %T,T%";
// Push buttons in a dialog are auto-default, so Enter in a line edit could press one of them.
// Turning that off keeps Enter in the value or pattern field from starting an action.
QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// Returns the widget with its own type, so that it can be created, named and stored in one
// expression.
template <class T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// GridModel is built from the member Context, as the parameter has been moved from. Members are
// initialised in the order the class declares them, so Context has to be declared before
// GridModel. Both models exist before the pages, whose views attach to them.
TBatchDialog::TBatchDialog(std::vector<std::string> paths, TBatchContext context, QWidget* parent)
    : QDialog(parent), Paths(std::move(paths)), Context(std::move(context)),
      GridModel(new TBatchGridModel(Context.Encoding, this)),
      PreviewModel(new TRenamePreviewModel(this)) {
    // The dialog service is used without further checks, while the callbacks Done and FilesChanged
    // may be empty and are tested before each call.
    Q_ASSERT(Context.Dialogs);
    setObjectName(QStringLiteral("BatchDialog"));
    setWindowTitle(tr("Tag Selected Files"));
    resize(900, 520);

    auto* layout = new QVBoxLayout(this);
    Tabs = Named(new QTabWidget(this), "BatchTabs");
    Tabs->addTab(MakeTagsPage(), tr("&Tags"));
    Tabs->addTab(MakeRenamePage(), tr("&Rename from Tags"));
    layout->addWidget(Tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // QDialog::reject is virtual, so the Close button arrives at the override below, which asks
    // about unwritten tags first.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // UpdateButtons uses WriteButton and RenameButton, so the signals are connected only after
    // both pages have made them. The direct call at the end gives the two buttons their first
    // captions, as they are created without any.
    connect(GridModel, &QAbstractItemModel::dataChanged, this, &TBatchDialog::UpdateButtons);
    connect(GridModel, &QAbstractItemModel::modelReset, this, &TBatchDialog::UpdateButtons);
    connect(PreviewModel, &QAbstractItemModel::modelReset, this, &TBatchDialog::UpdateButtons);
    UpdateButtons();
}

TBatchDialog::~TBatchDialog() = default;

QWidget* TBatchDialog::MakeTagsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);

    GridView = Named(new QTableView(page), "BatchGrid");
    GridView->setAccessibleName(tr("Tags of the selected files"));
    GridView->setModel(GridModel);
    // The marks of changed, warned and faulty cells read on any palette.
    GridView->setItemDelegate(new TReadableItemDelegate(GridView));
    // Single cells can be selected, which FitToCodePage needs; actions that work on whole files
    // reduce the selection with SelectedRows.
    GridView->setSelectionBehavior(QAbstractItemView::SelectItems);
    GridView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GridView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    GridView->verticalHeader()->setDefaultSectionSize(GridView->fontMetrics().height() + 6);
    GridView->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(GridView, 1);

    // A value for a whole column, or for the rows selected.
    auto* set = new QHBoxLayout;
    set->addWidget(new QLabel(tr("Set"), page));
    SetField = Named(new QComboBox(page), "SetField");
    // Each entry carries its field's enum value as data, so SetValue does not depend on the
    // translated caption or on the position in the list.
    for (const TBatchFieldRow& field : BatchFields())
        SetField->addItem(LibraryText(field.Column), static_cast<int>(field.Field));
    set->addWidget(SetField);
    set->addWidget(new QLabel(tr("to"), page));
    SetText = Named(new QLineEdit(page), "SetText");
    SetText->setAccessibleName(tr("Value"));
    set->addWidget(SetText, 1);
    SetSelectedOnly = Named(new QCheckBox(tr("Selected rows only"), page), "SetSelectedOnly");
    set->addWidget(SetSelectedOnly);
    QPushButton* setButton = Button(tr("&Set"), "SetButton", page);
    connect(setButton, &QPushButton::clicked, this, &TBatchDialog::SetValue);
    set->addWidget(setButton);
    layout->addLayout(set);

    // The fills and the text rules, each a preview in the grid.
    auto* fill = new QHBoxLayout;
    NamePattern = Named(new QLineEdit(Context.NamePattern, page), "NamePattern");
    NamePattern->setAccessibleName(tr("File name pattern"));
    NamePattern->setPlaceholderText(tr("%TR% - %A% - %T%   (empty: \"Artist - Title\")"));
    fill->addWidget(NamePattern, 1);
    QPushButton* names = Button(tr("Fill from &Names"), "FillFromNames", page);
    connect(names, &QPushButton::clicked, this, &TBatchDialog::FillFromNames);
    fill->addWidget(names);
    QPushButton* id3v2 = Button(tr("Fill from ID3v&2"), "FillFromId3v2", page);
    connect(id3v2, &QPushButton::clicked, this, &TBatchDialog::FillFromId3v2);
    fill->addWidget(id3v2);
    CaseRule = Named(new QComboBox(page), "CaseRule");
    // The entry shows the translated description but carries the rule's name, by which ApplyCase
    // finds the rule again. The name is converted with its length, so it needs no terminating
    // zero.
    for (const TCaseRule& rule : CaseRules())
        CaseRule->addItem(
            LibraryText(rule.Description),
            QString::fromLatin1(rule.Name.data(), static_cast<int>(rule.Name.size())));
    fill->addWidget(CaseRule);
    QPushButton* caseButton = Button(tr("&Case"), "ApplyCase", page);
    connect(caseButton, &QPushButton::clicked, this, &TBatchDialog::ApplyCase);
    fill->addWidget(caseButton);
    QPushButton* ascii = Button(tr("To &ASCII"), "ApplyAscii", page);
    connect(ascii, &QPushButton::clicked, this, &TBatchDialog::ApplyAscii);
    fill->addWidget(ascii);
    layout->addLayout(fill);

    auto* write = new QHBoxLayout;
    write->addWidget(
        new QLabel(tr("Tags in %1. Marked cells are cut or not written; their tooltips say why.")
                       .arg(QString::fromStdString(Context.Encoding.Name())),
                   page));
    write->addStretch(1);
    // Only the characters the code page lacks, so that a text keeps every
    // letter it can (To ASCII would take the ö of Motörhead too).
    QPushButton* fit =
        Button(tr("Trans&literate what the code page cannot hold"), "FitToCodePage", page);
    fit->setToolTip(tr("In the selected cells, or in every cell when none is selected"));
    connect(fit, &QPushButton::clicked, this, &TBatchDialog::FitToCodePage);
    write->addWidget(fit);
    QPushButton* copy = Button(tr("C&opy ID3v1 → ID3v2..."), "CopyToId3v2", page);
    copy->setToolTip(tr("Copies the ID3v1 tags of the selected files, as the files hold them, "
                        "into their ID3v2 tags"));
    connect(copy, &QPushButton::clicked, this, &TBatchDialog::CopyToId3v2);
    write->addWidget(copy);
    // The caption holds a count and is set by UpdateButtons.
    WriteButton = Button(QString(), "WriteTags", page);
    connect(WriteButton, &QPushButton::clicked, this, &TBatchDialog::WriteTags);
    write->addWidget(WriteButton);
    layout->addLayout(write);
    return page;
}

QWidget* TBatchDialog::MakeRenamePage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(tr("Template"), page));
    // A template from the context wins; the default stands in only when that one is empty.
    RenameTemplate = Named(new QLineEdit(Context.RenameTemplate.isEmpty()
                                             ? QString::fromLatin1(DefaultRenameTemplate)
                                             : Context.RenameTemplate,
                                         page),
                           "RenameTemplate");
    RenameTemplate->setAccessibleName(tr("Rename template"));
    line->addWidget(RenameTemplate, 1);
    QPushButton* preview = Button(tr("&Preview"), "PreviewRenames", page);
    connect(preview, &QPushButton::clicked, this, &TBatchDialog::PreviewRenames);
    line->addWidget(preview);
    layout->addLayout(line);
    layout->addWidget(new QLabel(
        tr("Names come from the tags as the files hold them; write the tags first. A name "
           "that is taken is never overwritten."),
        page));

    PreviewView = Named(new QTableView(page), "RenamePreview");
    PreviewView->setAccessibleName(tr("New names"));
    PreviewView->setModel(PreviewModel);
    PreviewView->setItemDelegate(new TReadableItemDelegate(PreviewView));
    // The new names are a result of the template and the tags, so the table is read-only.
    PreviewView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PreviewView->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(PreviewView, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    RenameButton = Button(QString(), "RenameFiles", page);
    connect(RenameButton, &QPushButton::clicked, this, &TBatchDialog::RenameFiles);
    bottom->addWidget(RenameButton);
    layout->addLayout(bottom);
    return page;
}

QString TBatchDialog::NamePatternText() const {
    return NamePattern->text();
}

QString TBatchDialog::RenameTemplateText() const {
    return RenameTemplate->text();
}

// The job fills a local variable by reference and the model takes it over afterwards. This relies
// on RunBatchJob returning only when the work has ended, as do the other jobs in this dialog.
void TBatchDialog::Load() {
    std::vector<TBatchRow> rows;
    RunBatchJob(this, *Context.Dialogs, tr("Reading the tags"),
                [&](const TBatchProgress& progress) {
                    rows = ReadRows(Paths, Context.Precision, progress);
                });
    GridModel->SetRows(std::move(rows));
    FitColumns();
}

void TBatchDialog::FitColumns() {
    GridView->resizeColumnsToContents();
    // Empty fields still get room to type in; long ones do not push the
    // others out of sight.
    const int least = GridView->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMM"));
    // Column 0 keeps the width its contents ask for. If eight Ms take 80 pixels, the other columns
    // end between 80 and 240: one of 30 grows to 80 and one of 500 shrinks to 240.
    for (int column = 1; column < GridModel->columnCount(); ++column)
        GridView->setColumnWidth(column,
                                 std::clamp(GridView->columnWidth(column), least, 3 * least));
}

// Both counts are asked from the models anew, so the captions and the enabled state cannot drift
// apart from each other.
void TBatchDialog::UpdateButtons() {
    const int writable = GridModel->WritableCount();
    WriteButton->setText(tr("Write %n tag(s)", nullptr, writable));
    WriteButton->setEnabled(writable > 0);
    const int ready = PreviewModel->ReadyCount();
    RenameButton->setText(tr("Rename %n file(s)", nullptr, ready));
    RenameButton->setEnabled(ready > 0);
}

std::vector<int> TBatchDialog::SelectedRows() const {
    std::vector<int> rows;
    // The selection lists one index per cell, so a row with several selected cells appears several
    // times: rows 4, 2, 4 become 2, 4. Sorting has to come first, because std::unique removes only
    // equal neighbours. The view shows GridModel directly, so its row numbers are also the
    // model's.
    for (const QModelIndex& index : GridView->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TBatchDialog::SetValue() {
    const auto field = static_cast<TTagField>(SetField->currentData().toInt());
    std::vector<int> rows;
    if (SetSelectedOnly->isChecked()) {
        rows = SelectedRows();
        // An empty list of rows stands for the whole column in the call below. Without this
        // return, ticking the box with nothing selected would set the value in every file.
        if (rows.empty()) return;
    }
    GridModel->SetValue(field, SetText->text(), rows);
}

void TBatchDialog::FillFromNames() {
    // An empty error means success. The columns are fitted in either case, before a warning opens.
    const QString error = GridModel->FillFromNames(NamePattern->text());
    FitColumns();
    if (!error.isEmpty())
        Context.Dialogs->Warning(this, tr("The pattern \"%1\" cannot be used: %2.")
                                           .arg(NamePattern->text(), LibraryText(error)));
}

void TBatchDialog::FillFromId3v2() {
    TBatchRecipe recipe;
    recipe.FromId3v2 = true;
    TBatchGridModel::TFill fill;
    // A copy of the rows, so the job does not read from the model; the grid stays as it is until
    // TakeFill.
    const std::vector<TBatchRow> rows = GridModel->Rows();
    RunBatchJob(this, *Context.Dialogs, tr("Reading the ID3v2 tags"),
                [&](const TBatchProgress& progress) {
                    fill = FillRows(rows, recipe, Context.Encoding, progress);
                });
    GridModel->TakeFill(std::move(fill));
    FitColumns();
}

void TBatchDialog::ApplyCase() {
    // Looks the rule up by the name stored in the combo box; when there is none of that name,
    // nothing happens.
    if (const TCaseRule* rule = FindCaseRule(CaseRule->currentData().toString().toStdString()))
        GridModel->ApplyCase(*rule);
}

void TBatchDialog::ApplyAscii() {
    // Returns an error text when the conversion fails, and an empty one otherwise.
    const QString error = GridModel->ApplyAscii();
    if (!error.isEmpty())
        Context.Dialogs->Error(
            this, tr("The texts cannot be turned into ASCII: %1").arg(LibraryText(error)));
}

void TBatchDialog::FitToCodePage() {
    std::vector<std::pair<int, TTagField>> cells;
    // Selected cells in a column that stands for no tag field give no field and are left out here.
    for (const QModelIndex& index : GridView->selectionModel()->selectedIndexes())
        if (const std::optional<TTagField> field = TBatchGridModel::FieldOfColumn(index.column()))
            cells.emplace_back(index.row(), *field);
    // A selection of file names alone stands for their rows.
    if (cells.empty())
        for (const int row : SelectedRows())
            for (const TBatchFieldRow& field : BatchFields())
                cells.emplace_back(row, field.Field);
    // With names alone selected in rows 2 and 5, the list now holds every field of those two rows.
    // With nothing selected at all it is still empty, which the model takes as every cell.
    const QString error = GridModel->FitToCodePage(cells);
    FitColumns();
    if (!error.isEmpty())
        Context.Dialogs->Error(
            this, tr("The texts cannot be transliterated: %1").arg(LibraryText(error)));
}

void TBatchDialog::WriteTags() {
    // The button is disabled in this case, but reject calls this method too, so the condition is
    // kept here as well.
    if (GridModel->WritableCount() == 0) return;
    // The outcome refers to files by their index in this copy, and the copy still gives the paths
    // after the grid has taken the result.
    const std::vector<TBatchRow> rows = GridModel->Rows();
    TBatchOutcome outcome;
    std::vector<TFileEnd> ends;
    RunBatchJob(this, *Context.Dialogs, tr("Writing the tags"),
                [&](const TBatchProgress& progress) {
                    // Journal and writer live only as long as the job, so both are closed again
                    // before the outcome is shown.
                    TJournalStore journal(Context.JournalFolder);
                    TLockedBlockWriter writer;
                    outcome = WriteTagBatch(rows, Context.Encoding, journal, writer, progress);
                    ends = WrittenEnds(rows, outcome);
                });
    // An error here concerns the batch as a whole: nothing was written, so the grid keeps its
    // pending cells and neither callback is called. Trouble with single files is found in the
    // status of each file instead.
    if (!outcome.Error.empty()) {
        Context.Dialogs->Error(this, tr("No tag was written: %1.").arg(LibraryText(outcome.Error)));
        return;
    }
    // Said before the grid forgets the cells: the fields each file kept.
    TBatchOutcome reported = outcome;
    // The outcome may cover fewer files than the snapshot, so the loop ends with the shorter of
    // the two.
    for (std::size_t i = 0; i < rows.size() && i < outcome.Files.size(); ++i) {
        if (outcome.Files[i].Status != TFileStatus::Done) continue;
        // Reads the cell marks while they still describe the values just written. The notes go
        // into the copy, so the outcome handed to the model stays as the writer returned it.
        const TRowCheck& check = GridModel->Check(static_cast<int>(i));
        for (const TBatchFieldRow& field : BatchFields())
            if (const TCellCheck& cell = At(check.Cells, field.Field);
                cell.Mark == TCellMark::Unencodable)
                reported.Notes.push_back(
                    tr("%1: %2 kept as it was: %3")
                        .arg(QFile::decodeName(QByteArray::fromStdString(rows[i].Path)),
                             LibraryText(field.Column), LibraryText(cell.Reason))
                        .toStdString());
    }
    // From here on the grid treats the written rows as up to date, which also changes the count
    // that reject looks at after saving.
    GridModel->TakeWritten(outcome, ends);
    std::vector<std::string> written;
    for (std::size_t i = 0; i < rows.size() && i < outcome.Files.size(); ++i)
        if (outcome.Files[i].Status == TFileStatus::Done) written.push_back(rows[i].Path);
    // Only files that were really written are announced, also after a cancelled run.
    Tell(written);
    const int done = static_cast<int>(outcome.Done);
    const QString headline = outcome.Cancelled ? tr("Cancelled: %n tag(s) written.", nullptr, done)
                                               : tr("%n tag(s) written.", nullptr, done);
    // The headline goes to the caller on every run that got this far, while Report opens a message
    // only when the summary has something to say.
    if (Context.Done) Context.Done(headline);
    Report(headline, reported);
}

// Works in stages that can each end it: a selection without pending changes, a reading pass, a
// preview to confirm, and then the copy itself. Nothing is changed on disk before the
// confirmation.
void TBatchDialog::CopyToId3v2() {
    const std::vector<int> selected = SelectedRows();
    if (selected.empty()) {
        Context.Dialogs->Warning(
            this, tr("Select the files whose ID3v1 tags are to be copied into their ID3v2 tags."));
        return;
    }
    // The copy takes the tags as the files hold them: cells not written yet
    // would not go with it.
    const auto pending = std::count_if(selected.begin(), selected.end(),
                                       [this](int row) { return GridModel->Check(row).Changes; });
    if (pending > 0) {
        Context.Dialogs->Warning(this, tr("Write the ID3v1 tags first: %1 of the selected have "
                                          "changes not written yet.")
                                           .arg(FileCount(pending)));
        return;
    }
    // Parallel to the selection: paths[i] belongs to grid row selected[i], and the loop after the
    // copy depends on this.
    std::vector<std::string> paths;
    for (int row : selected)
        paths.push_back(GridModel->Rows()[static_cast<std::size_t>(row)].Path);
    std::vector<TId3v2CopyRow> rows;
    RunBatchJob(this, *Context.Dialogs, tr("Reading the ID3v2 tags"),
                [&](const TBatchProgress& progress) {
                    // Fetched once for the whole job and shared by all rows.
                    const TAsciiRule ascii = AsciiRuleOrNone();
                    for (std::size_t i = 0; i < paths.size() && !progress.Cancelled(); ++i) {
                        rows.push_back(
                            ReadId3v2CopyRow(paths[i], Context.Precision, Context.Encoding, ascii));
                        progress.Report(i + 1, paths.size());
                    }
                });
    // The loop adds one row per path and stops early only on cancelling, so fewer rows mean the
    // user cancelled: 4 rows for 10 paths end here, with nothing copied.
    if (rows.size() < paths.size()) return;
    const TTagCopyPreview preview = CopyPreviewOf(rows);
    // Nothing would change in any file. If some files were refused, the preview's text is shown
    // instead, since the plain message would hide them.
    if (preview.Files == 0) {
        const QString headline = tr("The ID3v2 tags say what the ID3v1 tags say already.");
        if (preview.Refused.empty())
            Context.Dialogs->Information(this, headline);
        else
            Context.Dialogs->Warning(this, preview.Text());
        return;
    }
    if (!Context.Dialogs->ConfirmTagCopy(this, preview)) return;

    TBatchOutcome outcome;
    RunBatchJob(this, *Context.Dialogs, tr("Copying the tags into ID3v2"),
                [&](const TBatchProgress& progress) {
                    TJournalStore journal(Context.JournalFolder);
                    TId3v2CopyOptions options;
                    options.Jobs = DefaultJobs(rows.size(), false);
                    // The leading colons pick the free function; without them the name would find
                    // this method itself.
                    outcome = ::CopyToId3v2(rows, journal, progress, options);
                });
    if (!outcome.Error.empty()) {
        Context.Dialogs->Error(this, tr("No tag was copied: %1.").arg(LibraryText(outcome.Error)));
        return;
    }
    // The files copied are other files now (a new copy) or have a new
    // time: their rows are read again, so that a later write finds them.
    TBatchOutcome inGrid(GridModel->Rows().size());
    std::vector<std::string> copied;
    for (std::size_t i = 0; i < selected.size() && i < outcome.Files.size(); ++i)
        if (outcome.Files[i].Status == TFileStatus::Done) {
            // The outcome counts within the selection while the model counts grid rows, so the
            // index is translated: with rows 3 and 7 selected, file 1 of the outcome marks grid
            // row 7.
            inGrid.MarkDone(static_cast<std::size_t>(selected[i]));
            copied.push_back(paths[i]);
        }
    // The copied rows are passed off as written ones, which makes the model take their new file
    // ends just as after WriteTags.
    GridModel->TakeWritten(inGrid, WrittenEnds(GridModel->Rows(), inGrid));
    Tell(copied);
    const QString headline = outcome.Cancelled
                                 ? tr("Cancelled: %1 copied.").arg(FileCount(outcome.Done))
                                 : tr("%1 copied.").arg(FileCount(outcome.Done));
    Report(headline, outcome);
}

void TBatchDialog::PreviewRenames() {
    const std::string templ = RenameTemplate->text().toStdString();
    // The template is checked before the job starts, so a faulty one gives one message and leaves
    // the earlier preview in place.
    if (const std::string error = RenameTemplateError(templ); !error.empty()) {
        Context.Dialogs->Warning(this, tr("The template \"%1\" cannot be used: %2.")
                                           .arg(RenameTemplate->text(), LibraryText(error)));
        return;
    }
    // Takes every row of the grid, selected or not, in grid order. RenameFiles relies on this when
    // it uses the plan's index as the grid's row.
    std::vector<std::string> paths;
    for (const TBatchRow& row : GridModel->Rows())
        paths.push_back(row.Path);
    TRenamePlan plan;
    RunBatchJob(this, *Context.Dialogs, tr("Making the new names"),
                [&](const TBatchProgress& progress) {
                    plan = PlanRenamesFromTags(paths, templ, Context.Precision, Context.Format,
                                               Context.Encoding, progress);
                });
    PreviewModel->SetPlan(std::move(plan));
    PreviewView->resizeColumnsToContents();
}

void TBatchDialog::RenameFiles() {
    if (PreviewModel->ReadyCount() == 0) return;
    // A copy, because the model's plan is emptied below while its rows are still needed to apply
    // the outcome.
    const TRenamePlan plan = PreviewModel->Plan();
    TBatchOutcome outcome;
    RunBatchJob(this, *Context.Dialogs, tr("Renaming the files"),
                [&](const TBatchProgress& progress) {
                    TJournalStore journal(Context.JournalFolder);
                    outcome = RenameBatch(plan, journal, progress);
                });
    // The plan is spent: the names it was made from have changed.
    PreviewModel->SetPlan({});
    // The preview is already empty at this point, so even after an error a new one has to be made
    // before trying again.
    if (!outcome.Error.empty()) {
        Context.Dialogs->Error(this,
                               tr("No file was renamed: %1.").arg(LibraryText(outcome.Error)));
        return;
    }
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < plan.Rows.size() && i < outcome.Files.size(); ++i) {
        if (outcome.Files[i].Status != TFileStatus::Done) continue;
        const TRenameRow& row = plan.Rows[i];
        // The grid row follows the file to its new path, so that a later write or preview looks
        // for it there.
        GridModel->TakeRenamed(static_cast<int>(i), row.NewPath());
        // Both names are announced: the old path no longer holds the file and the new one now
        // does.
        changed.push_back(row.Path);
        changed.push_back(row.NewPath());
    }
    Tell(changed);
    const int done = static_cast<int>(outcome.Done);
    const QString headline = outcome.Cancelled ? tr("Cancelled: %n file(s) renamed.", nullptr, done)
                                               : tr("%n file(s) renamed.", nullptr, done);
    if (Context.Done) Context.Done(headline);
    Report(headline, outcome);
}

// Closing by the button, by Escape or by the window frame ends up here, as QDialog sends all of
// them through reject. Only unwritten tags hold the dialog open; a rename preview not carried out
// is dropped without a question.
void TBatchDialog::reject() {
    const int writable = GridModel->WritableCount();
    if (writable > 0) {
        const QString text = tr("%n tag(s) in the grid are not written yet.", nullptr, writable) +
                             QStringLiteral("\n\n") + tr("Write them to the files before closing?");
        switch (Context.Dialogs->AskSaveChanges(this, text)) {
        case TSaveChoice::Save:
            WriteTags();
            // What could not be written stays in the grid, with the report
            // of why, for the user to see.
            if (GridModel->WritableCount() > 0) return;
            break;
        // Leaves the switch and closes, and the pending cells go with the dialog.
        case TSaveChoice::Discard:
            break;
        case TSaveChoice::Cancel:
            // Returning without the base call is what keeps the dialog open.
            return;
        }
    }
    QDialog::reject();
}

// An empty summary means there is nothing to warn about, so a run without trouble opens no message
// box.
void TBatchDialog::Report(const QString& headline, const TBatchOutcome& outcome) {
    if (const QString text = BatchSummaryText(headline, outcome); !text.isEmpty())
        Context.Dialogs->Warning(this, text);
}

// The callback is optional, and it is not called with an empty list, for example when a run was
// cancelled before its first file was done.
void TBatchDialog::Tell(const std::vector<std::string>& paths) {
    if (!paths.empty() && Context.FilesChanged) Context.FilesChanged(paths);
}
