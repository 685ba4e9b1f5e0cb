#pragma once

#include "EditState.h"
#include "MainEnvironment.h"

#include <QMainWindow>

#include <cstdint>
#include <memory>

class QLabel;
class QPainter;
class QSplitter;
class QStatusBar;
class QWidget;
class TBarManager;
class TFormStorage;
class TImageList;
class TIniFile;
class TInspector;
class TMPEGAudio;
class TTagEncoding;
class TShellCombo;
class TShellLink;
class TShellList;
class TShellOperations;
class TShellTree;

// The main window (fmMain): folder tree with its places box, file list,
// property inspector, status bar, menu bar and toolbars. It owns the one
// analysis object and the window's settings. The components are public
// under the names the rest of the program uses for them; the platform
// classes behind them know nothing of this window.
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
    TEditState GetEditState() const { return EditState; }
    const TMPEGAudio* GetMpegAudio() const { return MpegAudio.get(); }
    QString GetCurrentFileName() const { return CurrentFileName; }
    // The code page of the ID3v1 texts ("MP3" / "TagEncoding").
    const TTagEncoding& GetTagEncoding() const { return *TagEncoding; }
    // True while an analysis, save or removal of MpegAudio runs.
    bool AudioBusy() const { return AudioRunning; }

    // Start-up, first show and shutdown.
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormDestroy(QObject* Sender);

    // File information display and status bar.
    void ShellListClick(QObject* Sender);
    void ShowFileInfo();
    void ClearFileInfo();
    void UpdateStatusBar();
    void SetEditState(TEditState Value);
    void MpegInspectorKeyPress(QObject* Sender, QChar Key);
    void MpegInspectorEdited(QObject* Sender, int Row);
    void MpegInspectorDrawCaption(TInspector* Sender, QPainter* ACanvas, const QRect& ARect,
                                  int ARow, QFont& AFont, QColor& AColor, bool& ADone);

    // Tag editing.
    void bbSaveTagClick(QObject* Sender);
    void bbRemoveTagClick(QObject* Sender);
    void bbUndoTagEditClick(QObject* Sender);

    // File-manager commands.
    void bbCutClick(QObject* Sender);
    void bbCopyClick(QObject* Sender);
    void bbPasteClick(QObject* Sender);
    void bbDeleteClick(QObject* Sender);
    void bbPropertiesClick(QObject* Sender);
    void bbNewFolderClick(QObject* Sender);
    void bbUpFolderClick(QObject* Sender);
    void bbRefreshClick(QObject* Sender);
    void bbIconClick(QObject* Sender);
    void bbTagColumnsClick(QObject* Sender);
    void bbSelectAllClick(QObject* Sender);
    void bbInvertSelectionClick(QObject* Sender);
    void bcFileMaskChange(QObject* Sender);
    void bbCloseClick(QObject* Sender);
    void ShellTreeClick(QObject* Sender);
    void ShellLinkChange(QObject* Sender);
    void ShellListRefresh(QObject* Sender);
    void ShellListInvokeCommand(QObject* Sender, const QString& Verb);
    void ShellListKeyUp(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);

    // Help.
    void bbAboutClick(QObject* Sender);

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TMainEnvironment Environment;
    QString CurrentFileName;
    std::unique_ptr<TMPEGAudio> MpegAudio;
    TEditState EditState = esNone;
    std::unique_ptr<TTagEncoding> TagEncoding;

    // MpegAudio lets waiting paint and timer events through while it reads
    // a file; nothing handled then may start another of its operations or
    // read its half-filled record, and the window may not close under it.
    bool AudioRunning = false;
    bool CloseWhenIdle = false;
    class TAudioRun {
    public:
        explicit TAudioRun(TfmMain& window);
        ~TAudioRun();
        TAudioRun(const TAudioRun&) = delete;
        TAudioRun& operator=(const TAudioRun&) = delete;

    private:
        TfmMain& Window;
    };
    void ReadTagEncoding(const TIniFile& settings);
    // Reads the seven tag rows and marks those that the tag cannot hold
    // whole; no repaint.
    void MarkTagRowFit();
    // Runs SaveTag or DeleteTag with the re-entry guard up; on failure shows
    // failure with the reason (a warning for a result code, an error for a
    // thrown write failure) and returns false.
    bool RunTagWrite(std::int32_t (TMPEGAudio::*operation)(), const QString& failure);
    // The file MpegAudio holds, as the dialogs name it.
    QString AudioFileName() const;
    // Reads the file at path (encoded as the file system names it) into
    // MpegAudio with the re-entry guard up; false for a folder, a file that
    // cannot be read, or one that holds no MPEG audio.
    bool LoadAudio(const QByteArray& path);

    bool Storing = true;
    bool Destroyed = false;
    bool Shown = false;
    // The settings as read at start, kept until the first show restores
    // the placement and the stored properties from them.
    std::unique_ptr<TIniFile> StartSettings;

    // Opens the command line's folder or file (Environment.Start); a file
    // is focused and shown once the list has read its folder.
    void OpenStartTarget();
    void FocusStartFile(const QString& folder, const QString& name);
    QMetaObject::Connection StartFileWait;

    void CreateLayout();
    void CreateBars();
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
