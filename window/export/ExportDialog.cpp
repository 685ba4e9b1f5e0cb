/*
 * Turns the user's input into changes of Model, writes the model back into the widgets and keeps a
 * preview made off the UI thread in step with it. Handlers that change a choice end in
 * ChoicesChanged, which refreshes the widgets and starts a preview at once; typing the output's
 * name goes through PreviewTimer instead. A preview works on copies and comes back through a
 * future watcher to ShowPreview, which accepts only the newest generation. Export hands the same
 * kind of job to RunExport and closes the dialog only when the document was written.
 */
#include "window/export/ExportDialog.h"

#include "editor/tagpair/WholeTexts.h"
#include "window/common/DialogService.h"
#include "window/common/LibraryTexts.h"
#include "window/common/PosixPath.h"
#include "window/export/ExportRun.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The paths in the edits keep every byte (see PosixPath.h): a folder whose
// name is not UTF-8 stays the same folder when the user edits the name after
// it.
QString Shown(const std::string& path) {
    return PathFromNative(QByteArray::fromStdString(path));
}

std::string Bytes(const QString& path) {
    return NativePath(path).toStdString();
}

// The radio buttons in the order of TExportSource.
constexpr TExportSource Sources[] = {TExportSource::SelectedFiles, TExportSource::Folder,
                                     TExportSource::FolderAndSubfolders};

// A form label whose access letter moves the focus to `field`: a row that
// holds a layout (an edit and its Browse button) gets no buddy by itself.
QLabel* Buddy(const QString& text, QWidget* field) {
    auto* label = new QLabel(text, field->parentWidget());
    label->setBuddy(field);
    return label;
}

// Typing the output's name should not start a preview for every key.
constexpr int PreviewDelayMs = 200;

} // namespace

// CreateWidgets has to come first, since the other two calls use the widgets without a check. When
// the choices allow no export, StartPreview emits PreviewShown from inside this constructor,
// before a caller can have connected to it; Choices and PreviewPending give the state afterwards.
TExportDialog::TExportDialog(TExportChoices choices, TContext context, QWidget* parent)
    : QDialog(parent), Model(std::move(choices)), Context(std::move(context)) {
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(tr("Export List"));
    CreateWidgets();
    ShowChoices();
    StartPreview();
}

TExportDialog::~TExportDialog() {
    // A preview still running stops early; it holds nothing of the dialog.
    if (PreviewCancel) *PreviewCancel = true;
}

// Both the preview and the export take their job from here, so the two work from the same choices
// and formats.
TExportJob TExportDialog::JobOfChoices() const {
    TExportJob job = Model.Job(Context.Env);
    job.WithId3v2 = AnalyseWithId3v2Texts;
    return job;
}

void TExportDialog::CreateWidgets() {
    auto* layout = new QVBoxLayout(this);

    auto* sourceBox = new QGroupBox(tr("Files"), this);
    auto* sourceLayout = new QVBoxLayout(sourceBox);
    SourceGroup = new QButtonGroup(this);
    const char* const names[] = {"rbSelectedFiles", "rbFolder", "rbFolderAndSubfolders"};
    const QString captions[] = {tr("&Selected files"), tr("Current &folder"),
                                tr("Current folder and s&ubfolders")};
    // The index serves as the button's id, and SourceClicked looks that id up in Sources. Names,
    // captions and Sources must therefore keep one order.
    for (int i = 0; i < 3; ++i) {
        SourceButtons[i] = new QRadioButton(captions[i], sourceBox);
        SourceButtons[i]->setObjectName(QString::fromLatin1(names[i]));
        SourceGroup->addButton(SourceButtons[i], i);
        sourceLayout->addWidget(SourceButtons[i]);
    }
    layout->addWidget(sourceBox);

    auto* form = new QFormLayout;
    TemplateBox = new QComboBox(this);
    TemplateBox->setObjectName(QStringLiteral("cbTemplate"));
    TemplateBox->setAccessibleName(tr("Template"));
    for (const TExportPreset& preset : ExportPresets)
        TemplateBox->addItem(LibraryText(preset.Description));
    // This entry comes right after the presets, so its index equals ExportPresets.size().
    // ShowChoices and TemplateChosen tell a file from a preset by that.
    TemplateBox->addItem(tr("Template file"));
    form->addRow(Buddy(tr("&Template:"), TemplateBox), TemplateBox);

    auto* fileRow = new QHBoxLayout;
    TemplateFileEdit = new QLineEdit(this);
    TemplateFileEdit->setObjectName(QStringLiteral("edTemplateFile"));
    TemplateFileEdit->setAccessibleName(tr("Template file"));
    TemplateBrowse = new QPushButton(tr("&Browse..."), this);
    TemplateBrowse->setObjectName(QStringLiteral("btTemplateBrowse"));
    TemplateBrowse->setAccessibleName(tr("Browse for a template file"));
    fileRow->addWidget(TemplateFileEdit);
    fileRow->addWidget(TemplateBrowse);
    form->addRow(Buddy(tr("Template &file:"), TemplateFileEdit), fileRow);

    auto* outputRow = new QHBoxLayout;
    OutputEdit = new QLineEdit(this);
    OutputEdit->setObjectName(QStringLiteral("edOutput"));
    OutputEdit->setAccessibleName(tr("Output file"));
    OutputBrowse = new QPushButton(tr("B&rowse..."), this);
    OutputBrowse->setObjectName(QStringLiteral("btOutputBrowse"));
    OutputBrowse->setAccessibleName(tr("Browse for the output file"));
    outputRow->addWidget(OutputEdit);
    outputRow->addWidget(OutputBrowse);
    form->addRow(Buddy(tr("&Output file:"), OutputEdit), outputRow);
    layout->addLayout(form);

    auto* previewLabel = new QLabel(
        tr("&Preview (the first %n file(s)):", nullptr, static_cast<int>(PreviewFiles)), this);
    Preview = new QPlainTextEdit(this);
    Preview->setObjectName(QStringLiteral("mePreview"));
    Preview->setReadOnly(true);
    Preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    Preview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    previewLabel->setBuddy(Preview);
    layout->addWidget(previewLabel);
    layout->addWidget(Preview, 1);

    Problem = new QLabel(this);
    Problem->setObjectName(QStringLiteral("lbProblem"));
    Problem->setWordWrap(true);
    // Plain text keeps a message that holds "<" or "&" from being read as markup.
    Problem->setTextFormat(Qt::PlainText);
    layout->addWidget(Problem);

    auto* buttons = new QDialogButtonBox(this);
    ExportButton = buttons->addButton(tr("&Export"), QDialogButtonBox::AcceptRole);
    ExportButton->setObjectName(QStringLiteral("btExport"));
    ExportButton->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("btCancel"));
    layout->addWidget(buttons);
    resize(640, 520);

    PreviewTimer = new QTimer(this);
    PreviewTimer->setSingleShot(true);
    PreviewTimer->setInterval(PreviewDelayMs);

    // The source, template and output signals come from the user's actions and not from
    // setChecked, setCurrentIndex or setText. ShowChoices can thus write the widgets without
    // setting off these handlers again.
    connect(SourceGroup, &QButtonGroup::idClicked, this, &TExportDialog::SourceClicked);
    connect(TemplateBox, QOverload<int>::of(&QComboBox::activated), this,
            &TExportDialog::TemplateChosen);
    connect(TemplateBrowse, &QPushButton::clicked, this, &TExportDialog::ChooseTemplateFile);
    connect(TemplateFileEdit, &QLineEdit::editingFinished, this,
            &TExportDialog::TemplateFileEdited);
    connect(OutputEdit, &QLineEdit::textEdited, this, &TExportDialog::OutputEdited);
    connect(OutputBrowse, &QPushButton::clicked, this, &TExportDialog::ChooseOutput);
    connect(PreviewTimer, &QTimer::timeout, this, &TExportDialog::StartPreview);
    // The button leads to Export rather than to accept(), because an export that fails or is
    // cancelled must leave the dialog open.
    connect(ExportButton, &QPushButton::clicked, this, &TExportDialog::Export);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TExportDialog::ShowChoices() {
    SourceButtons[0]->setEnabled(Model.CanExportSelected());
    // The group is exclusive: checking the new button unchecks the old one, and setChecked(false)
    // on the one still checked has no effect. The order in which the loop meets them does not
    // matter.
    for (int i = 0; i < 3; ++i)
        SourceButtons[i]->setChecked(Sources[i] == Model.Source());

    const bool file = Model.Preset() == nullptr;
    // Subtracting the array's start gives the preset's index, 2 for the third one. This holds only
    // while Preset() points into ExportPresets itself and not at a copy.
    TemplateBox->setCurrentIndex(file ? static_cast<int>(ExportPresets.size())
                                      : static_cast<int>(Model.Preset() - ExportPresets.data()));
    TemplateFileEdit->setEnabled(file);
    if (file) TemplateFileEdit->setText(Shown(Model.TemplateFile()));
    // The text being typed is left alone; only a change from elsewhere
    // (another template's extension) is written.
    if (Bytes(OutputEdit->text()) != Model.Output()) OutputEdit->setText(Shown(Model.Output()));
    // This also replaces the message about the output being an input that an earlier preview may
    // have left; the next preview puts it back if it still applies.
    Problem->setText(LibraryText(Model.TemplateError()));
    ExportButton->setEnabled(Model.CanExport());
}

void TExportDialog::SourceClicked(int id) {
    Model.SetSource(Sources[id]);
    ChoicesChanged();
}

// The box reports a choice even when the entry was current already. Choosing "Template file" again
// while a file is in use therefore opens no file dialog.
void TExportDialog::TemplateChosen(int index) {
    if (index < static_cast<int>(ExportPresets.size())) {
        Model.SetPreset(ExportPresets[static_cast<std::size_t>(index)]);
    } else if (Model.Preset() != nullptr) {
        // "Template file" without a file yet asks for one.
        ChooseTemplateFile();
        // A preset still set here means that no file was picked, so the model gets an empty path
        // instead.
        if (Model.Preset() != nullptr) Model.SetTemplateFile({});
    }
    ChoicesChanged();
}

void TExportDialog::ChooseTemplateFile() {
    // The file dialog starts at the present template file, or at the output's path while there is
    // none.
    const QString start =
        Model.TemplateFile().empty() ? Shown(Model.Output()) : Shown(Model.TemplateFile());
    const QString path =
        Context.Dialogs->ChooseOpenFile(this, tr("Template File"), start, tr("All files (*)"));
    if (path.isEmpty()) return;
    Model.SetTemplateFile(Bytes(path));
    ChoicesChanged();
}

void TExportDialog::TemplateFileEdited() {
    const std::string path = Bytes(TemplateFileEdit->text());
    // Leaving the edit also ends editing, with or without a change. Without this check, moving the
    // focus through it would start a new preview.
    if (path == Model.TemplateFile()) return;
    Model.SetTemplateFile(path);
    ChoicesChanged();
}

// The model and the Export button follow each key at once, while the preview waits for the timer,
// which every further key restarts. Six keys typed less than 200 ms apart lead to one start of the
// timer's preview, after the last.
void TExportDialog::OutputEdited(const QString& text) {
    Model.SetOutput(Bytes(text));
    ExportButton->setEnabled(Model.CanExport());
    Pending = true;
    PreviewTimer->start();
}

void TExportDialog::ChooseOutput() {
    const QString path = Context.Dialogs->ChooseSaveFile(
        this, tr("Output File"), Shown(Model.Output()), tr("All files (*)"));
    if (path.isEmpty()) return;
    Model.SetOutput(Bytes(path));
    ChoicesChanged();
}

void TExportDialog::ChoicesChanged() {
    ShowChoices();
    // The preview starts right below, so a timer still running from typing would only make a
    // second one for the same choices.
    PreviewTimer->stop();
    StartPreview();
}

void TExportDialog::StartPreview() {
    if (PreviewCancel) *PreviewCancel = true;
    // The number goes up even when nothing can be exported, so that a run still under way cannot
    // fill the cleared preview when it ends. Setting the cancel flag alone would not do, as that
    // run may already have finished with its result on the way.
    const unsigned generation = ++PreviewGeneration;
    if (!Model.CanExport()) {
        Pending = false;
        Preview->clear();
        emit PreviewShown();
        return;
    }
    Pending = true;
    // Each run has a flag of its own, shared with the work. The raw pointer passed to
    // PreviewExportJob stays valid after PreviewCancel moves on to a later run or the dialog is
    // destroyed.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    PreviewCancel = cancel;
    // The work gets copies of everything: it may outlive the dialog.
    auto* watcher = new QFutureWatcher<TExportJobResult>(this);
    // Connected before setFuture, so that the end of a very short run is not missed. The watcher
    // lives in the dialog's thread, where the widgets may be touched, and as the dialog's child it
    // delivers nothing once the dialog is gone.
    connect(watcher, &QFutureWatcher<TExportJobResult>::finished, this,
            [this, watcher, generation] {
                ShowPreview(generation, watcher->result());
                // The watcher is still emitting its signal here, so it must not be deleted
                // directly.
                watcher->deleteLater();
            });
    watcher->setFuture(
        QtConcurrent::run([job = JobOfChoices(), encoding = Context.Encoding, cancel] {
            return PreviewExportJob(job, encoding, PreviewFiles, PreviewLines, cancel.get());
        }));
}

void TExportDialog::ShowPreview(unsigned generation, const TExportJobResult& result) {
    // A later choice has started a preview of its own.
    if (generation != PreviewGeneration) return;
    Pending = false;
    if (result.End == TExportJobEnd::OutputIsInput) {
        Preview->clear();
        Problem->setText(tr("The output file is one of the files to list."));
    } else {
        Preview->setPlainText(QString::fromStdString(result.Text));
        Problem->setText(LibraryText(Model.TemplateError()));
    }
    emit PreviewShown();
}

void TExportDialog::Export() {
    // Reloading can change whether an export is possible, so the widgets are refreshed and
    // CanExport is asked again before anything runs.
    Model.ReloadTemplate();
    ShowChoices();
    if (!Model.CanExport()) return;
    const TExportRunEnd end = RunExport(this, *Context.Dialogs, JobOfChoices(), Context.Encoding);
    if (end == TExportRunEnd::Written) accept();
}
