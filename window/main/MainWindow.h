#pragma once

#include "analysis/InfoRows.h"
#include "editor/tag/EditState.h"
#include "window/main/MainEnvironment.h"

#include <QByteArrayList>
#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QActionGroup;
class QLabel;
class QMenu;
class QPainter;
class QSplitter;
class QStatusBar;
class QWidget;
class TBarManager;
class TFolderWatch;
class TFormStorage;
class TImageList;
class TIniFile;
class TInspector;
class TListFilterBar;
class TLocationField;
class TMPEGAudio;
class TTagEditor;
class TShownId3v2;
class TId3v2Reading;
struct TShownOpening;
struct TId3v2Tag;
struct TRememberedChoices;
enum class TShownFileChange;
struct TWriteOutcome;
struct TOperationKey;
class TTagEncoding;
class TShellCombo;
class TShellLink;
class TShellList;
class TShellOperations;
class TShellTree;

// The main window (fmMain): folder tree with its places box, file list,
// property inspector, status bar, menu bar and toolbars. It owns the editor
// core (and through it the one analysis object) and the window's settings;
// what showing, saving, removing and undoing do is the core's, the widgets,
// questions and reports are the window's. The components are public under
// the names the rest of the program uses for them; the platform classes
// behind them know nothing of this window.
class TfmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfmMain(const TMainEnvironment& environment, QWidget* parent = nullptr);
    ~TfmMain() override;

    // The components.
    TBarManager* BarManager = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusPanels[4] = {};
    QSplitter* ClientSplitter = nullptr; // pnTree | pnList | pnInspector
    QWidget* pnInspector = nullptr;
    TInspector* MpegInspector = nullptr;
    QWidget* pnTree = nullptr;
    QWidget* ShellDriveSpeedBar = nullptr;
    TShellCombo* ShellDrive = nullptr;
    TShellTree* ShellTree = nullptr;
    QWidget* pnList = nullptr;
    // Over the list: the path to type or paste, and the filter.
    TLocationField* LocationField = nullptr;
    TListFilterBar* ListFilterBar = nullptr;
    TShellList* ShellList = nullptr;
    TShellLink* ShellLink = nullptr;
    TShellOperations* ShellOperations = nullptr; // the verbs of list and tree
    std::unique_ptr<TImageList> ImageList;
    std::unique_ptr<TFormStorage> FormStorage;

    // The settings file this window reads and writes.
    const QString SettingsFileName;
    // Whether the settings may be written (the drive test may switch it
    // off at start; nothing switches it on again).
    bool StoringSettings() const { return Storing; }
    TEditState GetEditState() const;
    // The core's analysis object; null once the window is destroyed.
    const TMPEGAudio* GetMpegAudio() const;
    // The path of the list item last shown (or asked to be shown).
    QString GetCurrentFileName() const;
    // The code page of the ID3v1 texts ("MP3" / "TagEncoding").
    const TTagEncoding& GetTagEncoding() const;
    // True while an analysis, save or removal of the analysis object runs.
    bool AudioBusy() const;

    // Start-up, first show and shutdown.
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormDestroy(QObject* Sender);

    // File information display and status bar.
    void ShellListClick(QObject* Sender);
    void ShowFileInfo();
    void ClearFileInfo();
    void UpdateStatusBar();
    // The last panel: why the file clicked shows nothing; empty for none.
    void ShowFileNote(const QString& note);
    void SetEditState(TEditState Value);
    void MpegInspectorKeyPress(QObject* Sender, QChar Key);
    void MpegInspectorEdited(QObject* Sender, int Row);
    void MpegInspectorDrawCaption(TInspector* Sender, QPainter* ACanvas, const QRect& ARect,
                                  int ARow, QFont& AFont, QColor& AColor, bool& ADone);

    // Tag editing.
    void bbSaveTagClick(QObject* Sender);
    void bbRemoveTagClick(QObject* Sender);
    void bbUndoTagEditClick(QObject* Sender);
    // Fills the seven ID3v1 rows from the shown file's ID3v2 tag.
    void bbCopyId3v2ToId3v1Click(QObject* Sender);
    // The shown file's ID3v2 tag: read, not read yet, or none; null once the
    // window is destroyed.
    const TShownId3v2* GetShownId3v2() const { return ShownV2.get(); }
    // The context menu of an inspector row, not yet shown (a child of the
    // window); null for a row without one.
    QMenu* MpegInspectorMenu(int row);

    // File-manager commands.
    void bbCutClick(QObject* Sender);
    void bbCopyClick(QObject* Sender);
    void bbPasteClick(QObject* Sender);
    void bbDeleteClick(QObject* Sender);
    void bbRenameClick(QObject* Sender);
    void bbPropertiesClick(QObject* Sender);
    void bbNewFolderClick(QObject* Sender);
    void bbUpFolderClick(QObject* Sender);
    void bbRefreshClick(QObject* Sender);
    void bbIconClick(QObject* Sender);
    void bbTagColumnsClick(QObject* Sender);
    void bbSelectAllClick(QObject* Sender);
    void bbInvertSelectionClick(QObject* Sender);
    void bcFileMaskChange(QObject* Sender);
    void bbExportListClick(QObject* Sender);
    void bbLocationClick(QObject* Sender);
    void bbFilterClick(QObject* Sender);
    void bbCloseClick(QObject* Sender);
    void ShellTreeClick(QObject* Sender);
    void ShellLinkChange(QObject* Sender);
    void ShellListRefresh(QObject* Sender);
    void ShellListInvokeCommand(QObject* Sender, const QString& Verb);
    void ShellListKeyUp(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);

    // Batches of many files: the grid of the selected files, the undo of the
    // newest operation and of the history down to a chosen one, and at start
    // a batch a crash cut short.
    void bbTagFilesClick(QObject* Sender);
    // The shown file's ID3v1 tag into its ID3v2 tag, as a batch of one.
    void bbCopyToId3v2Click(QObject* Sender);
    void bbUndoBatchClick(QObject* Sender);
    void bbUndoHistoryClick(QObject* Sender);
    void RecoverInterruptedBatch();

    // The code page of the ID3v1 texts: one of the menu's, another that
    // iconv knows, or one the detection ranks for the folder or selection.
    void bbOtherCodePageClick(QObject* Sender);
    void bbDetectCodePageClick(QObject* Sender);
    // Reads and writes the tags in this code page from now on, everywhere
    // the window shows or writes them, and keeps it in the settings file.
    void SetTagCodePage(const TTagEncoding& encoding);

    // Help: the handbook in the desktop's browser, the About window and
    // Qt's own.
    void bbHandbookClick(QObject* Sender);
    void bbAboutClick(QObject* Sender);
    void bbAboutQtClick(QObject* Sender);

    // The folders of File › Recent Folders, newest first, as file-system
    // bytes.
    const QByteArrayList& GetRecentFolders() const { return RecentFolders; }

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A palette that changes (the desktop switched to a dark scheme) gets
    // glyphs drawn for it.
    void changeEvent(QEvent* event) override;

private:
    TMainEnvironment Environment;
    std::unique_ptr<TTagEditor> Editor;
    // The ID3v2 tag of the file shown, read off this thread (ShownId3v2.h).
    std::unique_ptr<TShownId3v2> ShownV2;
    TId3v2Reading* Id3v2Reads = nullptr;
    // ICU's ASCII rules for the comparison of the two tags, built the first
    // time a text needs them; shared with the list's tag columns.
    std::function<std::string(std::string_view)> Ascii;
    // Starts the read of the tag of a file just shown.
    void StartId3v2Read(TShownOpening opening);
    // A read came back: shown when it is for the file shown.
    void Id3v2Read(std::uint64_t ticket, TId3v2Tag tag);
    // Writes the ID3v2 rows and their marks against the ID3v1 rows as they
    // now stand; no repaint.
    void WriteId3v2();
    // ICU's ASCII form of a text, for the comparison and the copy.
    std::function<std::string(std::string_view)> AsciiForm();
    // The context menu of the inspector's ID3v2 rows.
    void MpegInspectorContextMenu(const QPoint& at);
    // Says over the status panels what a copy of the ID3v2 tag did not do,
    // taking back the last such note (empty: only that).
    void ShowCopyNote(const QString& note);
    QString CopyNote;

    // The core lets waiting paint and timer events through while it reads
    // or writes a file, and refuses whatever would start another operation
    // meanwhile; the window may not close under it either. A close asked
    // for then happens once the operation has returned.
    bool CloseWhenIdle = false;
    class TAudioRun {
    public:
        explicit TAudioRun(TfmMain& window) : Window(window) {}
        ~TAudioRun();
        TAudioRun(const TAudioRun&) = delete;
        TAudioRun& operator=(const TAudioRun&) = delete;

    private:
        TfmMain& Window;
    };
    TTagEncoding ReadTagEncoding(const TIniFile& settings);
    // Writes every row's text and opens or locks the tag rows; no repaint.
    void WriteRows(const TInfoRowTexts& texts, bool tagRowsOpen);
    // The texts of the inspector's rows, as the core reads them.
    TInfoRowTexts ReadRows() const;
    // Reads the seven tag rows and marks those that the tag cannot hold
    // whole; no repaint.
    void MarkTagRowFit();
    // Tells the user how a Save or Remove ended (`failure` names the file as
    // %1) and shows the rows that follow from it.
    void ShowWriteOutcome(const TWriteOutcome& outcome, const QString& failure);
    // Writes the rows to the file shown: a row the tag cannot hold is
    // reported (and nothing asked), then with `ask` the user is asked. True
    // when the tag was written.
    bool WriteShownTag(bool ask);
    // Says which row was refused and why, and puts the focus on it.
    void ReportRefusal(const TWriteOutcome& outcome);
    // After a tag command chosen from a menu or toolbar: the focus back in
    // the list.
    void BackToListAfter(QObject* sender);

public:
    // Before the file shown is left with edits not written yet (the window
    // closes, another folder is chosen, a batch is started): asks whether
    // to write them, let them go or stay. True when the way is clear
    // (nothing unsaved, written, or let go); false keeps everything as it
    // is, the edits too.
    bool SettleEdits();

private:
    // The file the core holds, as the dialogs name it.
    QString AudioFileName() const;
    // The focused list item's path as the file system names it: the one
    // place where the window asks the list for a path.
    QByteArray FocusedItemPath() const;
    // The selected items' paths and the folder the list shows, as the file
    // system names them; with FocusedItemPath what every command takes its
    // paths from, so a name that is not UTF-8 reaches it unchanged.
    QByteArrayList SelectedItemPaths() const;
    QByteArray CurrentFolderPath() const;

    // The location field's text: a folder to go to, or a file to go to and
    // select; what cannot be opened is said in the status bar.
    void GoToLocation(const QString& typed);
    // The keyboard back in the file list.
    void FocusList();
    // Says what a command did over the status panels for a while.
    void Say(const QString& message);

    // Watches what the core names for the file shown (its folder), so that
    // the rows follow a rename and clear when the file is deleted or moved
    // away (by this window or another program).
    TFolderWatch* ShownFileWatcher = nullptr;
    void WatchShownFile();
    // Asks the core where the file shown is; clears the rows when it is
    // gone. False when no file is shown afterwards.
    bool FollowShownFile();
    // Shows what the core found of the file shown.
    void ShowShownFileChange(TShownFileChange change);

    // The list and the inspector after a batch changed these files (paths
    // before and after, as file-system bytes).
    void BatchFilesChanged(const std::vector<std::string>& paths);
    // Undoes the newest `steps` operations of the history (they must still
    // be those `expected` names), or completes the last batch, with
    // progress, and reports what was refused.
    void RunHistoryUndo(std::size_t steps, const std::vector<TOperationKey>& expected);
    void RunCompletion();
    // Names in the Edit menu's Undo what it will undo.
    void UpdateUndoCommand();

    // The Tag Code Page menu's choices, one a code page of the catalogue.
    QActionGroup* CodePageChoices = nullptr;
    void CreateCodePageMenu();
    // Checks the menu's choice of the code page in use (none for another).
    void CheckCodePageChoice();
    // The code page was chosen in this session: it is written to the
    // settings file at the end.
    bool CodePageChosen = false;

    bool Storing = true;
    bool Destroyed = false;
    bool Shown = false;
    // The settings as read at start, kept until the first show restores
    // the placement and the stored properties from them.
    std::unique_ptr<TIniFile> StartSettings;

    // Opens the command line's folder or files (Environment.Start); the
    // files are selected, and the first focused and shown, once the list
    // has read their folder.
    void OpenStartTarget();
    void FocusStartFiles(const QString& folder, const QStringList& names);
    QMetaObject::Connection StartFileWait;

    // File › Recent Folders: the folders where a file was shown or that the
    // desktop handed over, newest first, as the file system names them
    // (RecentFolders.h); read at start, written with the other settings.
    QByteArrayList RecentFolders;
    // The dialogs' last choices (the batch's pattern and template, the
    // export's), read at start and written with the other settings.
    std::unique_ptr<TRememberedChoices> Remembered;
    void RememberFolder(const QByteArray& folder);
    void FillRecentFoldersMenu();
    void OpenRecentFolder(const QByteArray& folder);

    void CreateLayout();
    void CreateBars();
    // Gives the commands whose keys belong to the files to the list and the
    // tree (after both exist).
    void BindFileKeys();
    // Gives the keys shared between the tag's edits and the newest write to
    // the command they act on now (MainCommands' WhileTagEdited).
    void UpdateCommandKeys();
    bool KeysForEditedTag = false;
    void CreateStatusBar();
    void CreateInspector();
    void BindEvents();
    void AddStoredProps();
    void ReadRememberedFolder();
    void RestoreForm();
    void WriteSettings();
    void SetPaneWidths(int tree, int inspector);
    void ApplyPaneWidths();
    int TreeWidth = 0;
    int InspectorWidth = 0;
    // The design's pixels times this fit the desktop's font (DesignScale).
    double Scale = 1.0;
};
