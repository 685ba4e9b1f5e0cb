// Start-up, settings and shutdown of the main window.

#include "window/main/MainWindow.h"

#include "analysis/MPEGAudio.h"
#include "analysis/TagEncoding.h"
#include "editor/tag/TagEditor.h"
#include "editor/tagpair/ShownId3v2.h"
#include "window/bars/BarCombo.h"
#include "window/bars/BarManager.h"
#include "window/bars/Glyphs.h"
#include "window/common/DialogService.h"
#include "window/common/LibraryTexts.h"
#include "window/common/PosixPath.h"
#include "window/common/ScreenFit.h"
#include "window/inspector/Id3v2Reading.h"
#include "window/inspector/Inspector.h"
#include "window/settings/FormStore.h"
#include "window/settings/IniFile.h"
#include "window/settings/RecentFolders.h"
#include "window/settings/RememberedChoices.h"
#include "window/settings/Settings.h"
#include "window/shell/FileTags.h"
#include "window/shell/ShellCombo.h"
#include "window/shell/ShellLink.h"
#include "window/shell/ShellList.h"
#include "window/shell/ShellTree.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>

namespace {

// The nearest folder at or above path (lossless form) that still exists,
// or empty. By the path's text alone: QDir and QFileInfo would lose the
// bytes of a name that is not UTF-8, and bring back its parent instead.
QString ExistingFolderAtOrAbove(const QString& path) {
    if (!path.startsWith(QLatin1Char('/'))) return QString();
    QString folder = CleanAbsolutePath(path);
    for (;;) {
        if (IsFolder(folder)) return folder;
        if (folder == QLatin1String("/")) return QString();
        folder = ParentPath(folder);
    }
}

// The folder the settings file keeps, as its bytes: written escaped
// (RecentFolders.h), so that every byte of a name comes back.
QString StoredFolder(const QString& value) {
    return PathFromNative(PathBytesFromEscaped(value.trimmed()));
}

// How long a note about the command line's path stays over the status
// panels: long enough to be read after the window has come up.
constexpr int StartMessageTimeout = 20000;

std::optional<int> ToInt(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

TfmMain::TfmMain(const TMainEnvironment& environment, QWidget* parent)
    : QMainWindow(parent), SettingsFileName(environment.SettingsFileName),
      Environment(environment) {
    Q_ASSERT(Environment.Dialogs);
    CreateLayout();
    FormStorage = std::make_unique<TFormStorage>(this);
    AddStoredProps();
    FormCreate(this);
}

TfmMain::~TfmMain() {
    // A window destroyed without being closed still stores its settings.
    if (!Destroyed) FormDestroy(this);
    // A read that comes back from now on goes nowhere.
    delete Id3v2Reads;
    Id3v2Reads = nullptr;
    // Tearing down the widgets moves the focus and makes an open editor
    // commit its value; this window's members are gone by then.
    disconnect(MpegInspector, nullptr, this, nullptr);
    disconnect(ShellList, nullptr, this, nullptr);
}

void TfmMain::AddStoredProps() {
    FormStorage->IniSection = Settings::MainFormSection;
    FormStorage->AddStoredProp(
        QStringLiteral("ShellList.Path"),
        [this] { return EscapedPathBytes(ShellList->PathBytes()); },
        [this](const QString& value) {
            // A folder removed since shows its nearest remaining parent.
            const QString folder = ExistingFolderAtOrAbove(StoredFolder(value));
            if (!folder.isEmpty()) ShellLink->SetPath(folder);
        });
    FormStorage->AddStoredProp(
        QStringLiteral("ShellList.ViewStyle"),
        [this] { return QString::number(ShellList->ViewStyle()); },
        [this](const QString& value) {
            if (const auto style = ToInt(value)) ShellList->SetViewStyle(*style);
        });
    TBarCombo* fileMask = BarManager->Combo(QStringLiteral("bcFileMask"));
    FormStorage->AddStoredProp(
        QStringLiteral("bcFileMask.Text"), [fileMask] { return fileMask->Text(); },
        [fileMask](const QString& value) { fileMask->SetText(value); });
    FormStorage->AddStoredProp(
        QStringLiteral("ShellList.Filter"), [this] { return ShellList->Filter(); },
        [this](const QString& value) {
            // Set already when the folder was first read (ReadRememberedFolder).
            if (value != ShellList->Filter()) ShellList->SetFilter(value);
        });
    FormStorage->AddStoredProp(
        QStringLiteral("pnTree.Width"),
        [this] { return QString::number(ClientSplitter->sizes().at(0)); },
        [this](const QString& value) {
            if (const auto width = ToInt(value); width && *width > 0)
                SetPaneWidths(*width, InspectorWidth);
        });
    FormStorage->AddStoredProp(
        QStringLiteral("pnInspector.Width"),
        [this] { return QString::number(ClientSplitter->sizes().at(2)); },
        [this](const QString& value) {
            if (const auto width = ToInt(value); width && *width > 0)
                SetPaneWidths(TreeWidth, *width);
        });
    // The file list's report columns come after the window's first six.
    QAction* tagColumns = BarManager->Item(QStringLiteral("bbTagColumns"));
    FormStorage->AddStoredProp(
        QStringLiteral("ShellList.TagColumns"),
        [this] { return QString::number(ShellList->TagColumns() ? 1 : 0); },
        [this, tagColumns](const QString& value) {
            if (const auto on = ToInt(value)) {
                tagColumns->setChecked(*on != 0);
                ShellList->SetTagColumns(*on != 0);
            }
        });
    FormStorage->AddStoredProp(
        QStringLiteral("ShellList.ColumnWidths"), [this] { return ShellList->ColumnWidths(); },
        [this](const QString& value) { ShellList->SetColumnWidths(value); });
    // The sort order after the tag columns, which a tag column's sort needs.
    FormStorage->AddStoredProp(
        QStringLiteral("ShellList.SortColumn"),
        [this] { return QString::number(ShellList->SortColumn()); },
        [this](const QString& value) {
            if (const auto column = ToInt(value))
                ShellList->SetSort(*column, ShellList->SortOrder());
        });
    FormStorage->AddStoredProp(
        QStringLiteral("ShellList.SortOrder"),
        [this] { return QString::number(ShellList->SortOrder() == Qt::DescendingOrder ? 1 : 0); },
        [this](const QString& value) {
            if (const auto order = ToInt(value))
                ShellList->SetSort(ShellList->SortColumn(),
                                   *order != 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
        });
}

void TfmMain::FormCreate(QObject* /*Sender*/) {
    FormStorage->IniFileName = SettingsFileName;

    // Read once: the bar layout and the detection bound now, the placement
    // and the stored properties when the window is first shown. A file that
    // cannot be read counts as no file: the design layout applies.
    StartSettings = std::make_unique<TIniFile>();
    if (StartSettings->Load(SettingsFileName) == TIniFile::TLoadResult::Failed)
        StartSettings = std::make_unique<TIniFile>();
    BarManager->LoadLayout(*StartSettings, Settings::BarManagerSection);
    RecentFolders = ReadRecentFolders(*StartSettings);
    FillRecentFoldersMenu();
    Remembered = std::make_unique<TRememberedChoices>(ReadRememberedChoices(*StartSettings));

    TEditorSettings editor;
    editor.DetectionPrecision = ReadDetectionPrecision(*StartSettings);
    editor.Format = TFormatSettings::FromProcessLocale();
    editor.Encoding = ReadTagEncoding(*StartSettings);
    editor.Writes = Environment.TagWrites;
    // Every save and removal is an operation of the undo history.
    editor.JournalFolder = Environment.JournalFolder;
    // Paint and timer events go on while a file is read; clicks and keys
    // wait in the queue until the operation has returned.
    editor.Pump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    // The list's tag columns read the files as the inspector does.
    TFileTagReading tagReading;
    tagReading.Precision = editor.DetectionPrecision;
    tagReading.Encoding = std::make_shared<const TTagEncoding>(editor.Encoding);
    tagReading.Format = editor.Format;
    tagReading.Ascii = AsciiForm();
    ShellList->SetTagReading(tagReading);
    Editor = std::make_unique<TTagEditor>(std::move(editor));
    // The status bar and the keys follow every change of the edit state at
    // once.
    Editor->OnEditStateChanged([this] {
        UpdateStatusBar();
        UpdateCommandKeys();
    });
    ShownV2 = std::make_unique<TShownId3v2>();
    Id3v2Reads = new TId3v2Reading(
        [this](std::uint64_t ticket, TId3v2Tag tag) { Id3v2Read(ticket, std::move(tag)); },
        Environment.Background, this);
    CheckCodePageChoice();

    // Nothing is ever written to a medium that is read-only, an optical
    // disc, or cannot be examined.
    if (!SettingsStorageAllowed(SettingsFileName, Environment.VolumeQuery)) {
        Storing = false;
        FormStorage->Active = false;
        ShellList->Refresh();
    }
    ReadRememberedFolder();
}

void TfmMain::ReadRememberedFolder() {
    // The stored properties apply at the first show; the list starts
    // reading the folder they name now, so that its listing is there when
    // the window first paints.
    if (!FormStorage->Active) return;
    const QString filter = StartSettings->ReadString(
        Settings::MainFormSection, QStringLiteral("ShellList.Filter"), ShellList->Filter());
    const QString folder = ExistingFolderAtOrAbove(StoredFolder(StartSettings->ReadString(
        Settings::MainFormSection, QStringLiteral("ShellList.Path"), QString())));
    if (folder.isEmpty()) return;
    ShellList->SetFilter(filter);
    ShellLink->SetPath(folder);
}

void TfmMain::setVisible(bool visible) {
    const bool showing = visible && !isVisible();
    const bool first = showing && !Shown;
    if (first) {
        Shown = true;
        RestoreForm();
    }
    QMainWindow::setVisible(visible);
    if (first) {
        ApplyPaneWidths();
        // After the show: a status bar message hides only panels that are
        // visible by then.
        OpenStartTarget();
        // Once the window is up: a batch a crash cut short is offered to be
        // undone or completed.
        QTimer::singleShot(0, this, &TfmMain::RecoverInterruptedBatch);
    }
    if (showing) FormShow(this);
}

void TfmMain::RestoreForm() {
    bool placed = false;
    if (StartSettings && FormStorage->Active) placed = FormStorage->Restore(*StartSettings);
    StartSettings.reset();
    if (!placed) {
        // Centred on the screen, as a first start shows it, and no larger
        // than its free area (a large desktop font scales the design past
        // a small screen).
        const QList<QRect> areas = ScreenAreas();
        if (!areas.isEmpty()) {
            const QMargins margins = FrameMargins(*this);
            const QRect frame = CentredOn(size().grownBy(margins), areas.first());
            resize(frame.size().shrunkBy(margins));
            move(frame.topLeft());
        }
    }
    ShellList->setFocus();
}

void TfmMain::OpenStartTarget() {
    const TStartTarget& target = Environment.Start;
    switch (target.Kind) {
    case TStartTarget::stNone:
        return;
    case TStartTarget::stProblem:
        StatusBar->showMessage(target.Problem, StartMessageTimeout);
        return;
    case TStartTarget::stFolder:
    case TStartTarget::stFile:
        if (!ShellLink->SetPath(target.Folder)) {
            StatusBar->showMessage(tr("Cannot open \"%1\"").arg(ShownPath(target.Folder)),
                                   StartMessageTimeout);
            return;
        }
        RememberFolder(NativePath(target.Folder));
        // What of the command line was left out.
        if (!target.Problem.isEmpty()) StatusBar->showMessage(target.Problem, StartMessageTimeout);
        if (target.Kind == TStartTarget::stFile) FocusStartFiles(target.Folder, target.FileNames);
        return;
    }
}

void TfmMain::FocusStartFiles(const QString& folder, const QStringList& names) {
    // The list reads its folder in the background; its items can be
    // focused once the listing has arrived.
    if (!ShellList->IsLoaded()) {
        if (!StartFileWait)
            StartFileWait = connect(ShellList, &TShellList::Refreshed, this,
                                    [this, folder, names] { FocusStartFiles(folder, names); });
        return;
    }
    disconnect(StartFileWait);
    StartFileWait = {};
    // The user went elsewhere meanwhile.
    if (QDir::cleanPath(ShellList->Path()) != folder) return;
    QModelIndexList listed;
    QStringList hidden;
    for (const QString& name : names) {
        const QModelIndex index = ShellList->ItemIndex(name);
        if (index.isValid())
            listed << index;
        else
            hidden << name;
    }
    if (!hidden.isEmpty())
        StatusBar->showMessage(tr("\"%1\" is not listed under the file mask \"%2\"")
                                   .arg(ShownPath(hidden.first()), ShellList->Filter()),
                               StartMessageTimeout);
    if (listed.isEmpty()) return;
    // The first file given is the one focused and shown; the others are
    // selected beside it, ready for a command on all of them.
    QItemSelection selection;
    for (const QModelIndex& index : listed)
        selection.select(index, index);
    ShellList->Selection()->select(selection,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ShellList->Selection()->setCurrentIndex(listed.first(), QItemSelectionModel::NoUpdate);
    ShellList->CurrentView()->scrollTo(listed.first());
    ShellListClick(ShellList);
}

void TfmMain::FormShow(QObject* /*Sender*/) {
    UpdateStatusBar();
    UpdateUndoCommand();
}

void TfmMain::closeEvent(QCloseEvent* event) {
    // The analysis object must outlive its running operation; the window
    // closes as soon as it returns.
    if (AudioBusy()) {
        CloseWhenIdle = true;
        event->ignore();
        return;
    }
    // Typed edits are never lost without a word: Cancel, or a write that
    // fails, keeps the window open.
    if (!Destroyed && !SettleEdits()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    if (event->isAccepted() && !Destroyed) FormDestroy(this);
}

void TfmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && ImageList && BarManager) {
        ImageList->Render(palette().color(QPalette::Window));
        BarManager->RefreshGlyphs();
    }
}

void TfmMain::FormDestroy(QObject* /*Sender*/) {
    if (Destroyed) return;
    Destroyed = true;
    if (Storing) WriteSettings();
    Editor.reset();
}

void TfmMain::WriteSettings() {
    // The file is read again right before writing, so that whatever the
    // user or another program put into it meanwhile survives; only the
    // sections of this window are replaced. A file that exists but cannot
    // be read is not overwritten.
    TIniFile ini;
    QString reason;
    bool ok = MakeSettingsFolder(SettingsFileName, &reason) &&
              ini.Load(SettingsFileName, &reason) != TIniFile::TLoadResult::Failed;
    if (ok) {
        FormStorage->Save(ini);
        BarManager->SaveLayout(ini, Settings::BarManagerSection);
        WriteRecentFolders(ini, RecentFolders);
        WriteRememberedChoices(ini, *Remembered);
        // Only a code page chosen in the window: one typed into the file by
        // hand, which the window could not use, stays for the user to mend.
        if (CodePageChosen && Editor)
            ini.WriteString(Settings::Mp3Section, Settings::TagEncodingKey,
                            QString::fromStdString(Editor->Encoding().Name()));
        ok = ini.Save(SettingsFileName, &reason);
    }
    if (!ok)
        Environment.Dialogs->Error(this, tr("Unable to write to %1").arg(SettingsFileName) +
                                             QStringLiteral("\n\n") + reason);
}

TTagEncoding TfmMain::ReadTagEncoding(const TIniFile& settings) {
    const QString name = ReadTagEncodingName(settings);
    try {
        return TTagEncoding(name.toStdString());
    } catch (const std::exception& error) {
        // A code page typed by hand that iconv does not know: the texts are
        // shown and saved in the default one, and the user is told so.
        Environment.Dialogs->Warning(
            this, tr("The tag encoding \"%1\" in the settings file \"%2\" cannot be used: %3. "
                     "ID3 tags are read and written in %4.")
                      .arg(name, SettingsFileName, LibraryText(error.what()),
                           QString::fromLatin1(TTagEncoding::DefaultName)));
        return TTagEncoding();
    }
}
