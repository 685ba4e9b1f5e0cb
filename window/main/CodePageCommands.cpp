// The code page of the ID3v1 texts in the window: View › Tag Code Page with
// the catalogue's pages, Other... for any page iconv knows, and Detect...,
// which ranks the pages for the folder or the selection and lets the user
// choose. The ranking is the editor's (CodePageGuess); the choice applies
// to everything the window shows and writes, and is kept in the settings
// file ("MP3" / "TagEncoding").

#include "window/main/MainWindow.h"

#include "analysis/TagEncoding.h"
#include "editor/batch/CodePageGuess.h"
#include "editor/tag/TagEditor.h"
#include "window/bars/BarManager.h"
#include "window/batch/BatchJob.h"
#include "window/common/DialogService.h"
#include "window/common/LibraryTexts.h"
#include "window/common/PosixPath.h"
#include "window/inspector/Id3v2Rows.h"
#include "window/inspector/Inspector.h"
#include "window/settings/CodePages.h"
#include "window/shell/FileTags.h"
#include "window/shell/FolderModel.h"
#include "window/shell/ShellList.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QStatusBar>

#include <sys/stat.h>

namespace {

// How many of the best pages the detection shows side by side.
constexpr std::size_t ShownCandidates = 3;
// How long the status bar tells of a new code page.
constexpr int CodePageMessageTimeout = 8000;

QString CaptionOf(const std::string& name) {
    const TCodePage* page = FindCodePage(QString::fromStdString(name));
    return page ? CodePageCaption(*page) : QString::fromStdString(name);
}

} // namespace

void TfmMain::CreateCodePageMenu() {
    QMenu* menu = BarManager->Menu(QStringLiteral("bbTagCodePage"));
    if (!menu) return;
    CodePageChoices = new QActionGroup(this);
    CodePageChoices->setExclusive(true);
    QAction* first = menu->actions().value(0);
    for (std::size_t i = 0; i < CodePages().size(); ++i) {
        const TCodePage& page = CodePages()[i];
        auto* choice =
            new QAction(QCoreApplication::translate("TCodePages", page.Caption), CodePageChoices);
        choice->setObjectName(QStringLiteral("CodePage_") + QString::fromLatin1(page.Name));
        choice->setCheckable(true);
        choice->setData(QString::fromLatin1(page.Name));
        menu->insertAction(first, choice);
        connect(choice, &QAction::triggered, this, [this, name = std::string(page.Name)] {
            try {
                if (Editor && Editor->Encoding().Name() != name) SetTagCodePage(TTagEncoding(name));
            } catch (const std::exception& error) {
                // An iconv built without the page.
                Environment.Dialogs->Warning(
                    this, tr("The code page \"%1\" cannot be used: %2.")
                              .arg(QString::fromStdString(name), LibraryText(error.what())));
            }
            CheckCodePageChoice();
        });
    }
    if (first) menu->insertSeparator(first);
}

void TfmMain::CheckCodePageChoice() {
    if (!CodePageChoices || !Editor) return;
    const QString name = QString::fromStdString(Editor->Encoding().Name());
    const TCodePage* page = FindCodePage(name);
    for (QAction* choice : CodePageChoices->actions())
        choice->setChecked(page && choice->data().toString() == QLatin1String(page->Name));
}

void TfmMain::SetTagCodePage(const TTagEncoding& encoding) {
    if (!Editor || Editor->Busy()) return;
    Editor->SetEncoding(encoding);
    // The list's tag columns read their files again in it.
    TFileTagReading tagReading;
    tagReading.Precision = Editor->DetectionPrecision();
    tagReading.Encoding = std::make_shared<const TTagEncoding>(encoding);
    tagReading.Format = Editor->Format();
    tagReading.Ascii = AsciiForm();
    ShellList->SetTagReading(tagReading);
    CodePageChosen = true;
    CheckCodePageChoice();
    // Rows being edited keep what was typed; the others read the tag anew.
    if (GetEditState() != esNone && GetEditState() != esModified) ShowFileInfo();
    // What the ID3v1 rows hold of the ID3v2 texts follows the code page.
    WriteId3v2();
    MpegInspector->RepaintRows(Id3v2InspectorIndex(TId3v2RowId::irID3v2Info),
                               Id3v2InspectorIndex(TId3v2RowId::irV2OtherFrames));
    StatusBar->showMessage(
        tr("ID3 tags are read and written in %1").arg(CaptionOf(encoding.Name())),
        CodePageMessageTimeout);
}

void TfmMain::bbOtherCodePageClick(QObject* /*Sender*/) {
    if (!Editor || Editor->Busy()) return;
    const QString name = Environment.Dialogs
                             ->AskText(this, tr("Tag Code Page"),
                                       tr("The name of a code page that iconv knows, such as "
                                          "CP866 or ISO-8859-5:"),
                                       QString::fromStdString(Editor->Encoding().Name()))
                             .trimmed();
    if (name.isEmpty()) return;
    try {
        SetTagCodePage(TTagEncoding(name.toStdString()));
    } catch (const std::exception& error) {
        Environment.Dialogs->Warning(
            this,
            tr("The code page \"%1\" cannot be used: %2.").arg(name, LibraryText(error.what())));
        CheckCodePageChoice();
    }
}

void TfmMain::bbDetectCodePageClick(QObject* /*Sender*/) {
    if (!Editor || Editor->Busy()) return;
    // The selection when it is more than the focused file, else the folder.
    std::vector<std::string> paths;
    if (ShellList->SelectedCount() > 1) {
        for (const QByteArray& path : SelectedItemPaths()) {
            struct stat st {};
            if (stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))
                paths.push_back(path.toStdString());
        }
    } else {
        const TFolderModel* model = ShellList->Model();
        for (int row = 0; row < model->Count(); ++row)
            if (model->EntryAt(row).RegularFile) paths.push_back(model->PathAt(row).toStdString());
    }
    const QString where =
        ShellList->SelectedCount() > 1 ? tr("the selected files") : tr("the files of this folder");
    if (paths.empty()) {
        Environment.Dialogs->Information(this, tr("There are no files to detect the code page "
                                                  "of."));
        return;
    }
    std::vector<std::string> texts;
    const bool cancelled = RunBatchJob(
        this, *Environment.Dialogs, tr("Reading the tags"),
        [&](const TBatchProgress& progress) { texts = CollectTagTexts(paths, progress); });
    if (cancelled) return;
    std::vector<std::string> names;
    for (const TCodePage& page : CodePages())
        names.emplace_back(page.Name);
    const std::string current = Editor->Encoding().Name();
    if (!FindCodePage(QString::fromStdString(current))) names.push_back(current);
    const TCodePageGuess guess = GuessCodePage(texts, names);
    if (guess.Telling == 0 || guess.Ranks.empty()) {
        Environment.Dialogs->Information(
            this, tr("The ID3 tags of %1 hold no letters beyond ASCII: every code page reads "
                     "them alike.")
                      .arg(where));
        return;
    }
    std::vector<TCodePageCandidate> candidates;
    for (std::size_t i = 0; i < guess.Ranks.size() && i < ShownCandidates; ++i) {
        const TCodePageRank& rank = guess.Ranks[i];
        const TTagEncoding encoding(rank.Name);
        TCodePageCandidate candidate;
        candidate.Name = QString::fromStdString(rank.Name);
        candidate.Caption = CaptionOf(rank.Name);
        candidate.Score = rank.Score;
        for (const std::string& sample : guess.Samples)
            candidate.Texts << QString::fromStdString(encoding.Decode(sample));
        candidates.push_back(std::move(candidate));
    }
    const QString text =
        tr("The ID3 tags of %1 read best in %2. Choose the code page they were written in; "
           "nothing changes until you do.")
            .arg(where, candidates.front().Caption);
    const int chosen = Environment.Dialogs->ChooseCodePage(this, text, candidates);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= candidates.size()) return;
    const std::string name = candidates[static_cast<std::size_t>(chosen)].Name.toStdString();
    if (name != Editor->Encoding().Name()) SetTagCodePage(TTagEncoding(name));
}
