#pragma once

#include "analysis/FormatSettings.h"
#include "analysis/TagEncoding.h"
#include "editor/batch/BatchOutcome.h"

#include <QDialog>

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTabWidget;
class TBatchGridModel;
class TDialogService;
class TRenamePreviewModel;

// What a batch dialog works with: the window's reading rules and code page,
// where the journal lives, the dialogs, and whom to tell which files it
// changed (their paths before and after, as file-system bytes).
struct TBatchContext {
    TTagEncoding Encoding;
    std::int32_t Precision = 2048;
    TFormatSettings Format;
    std::string JournalFolder;
    TDialogService* Dialogs = nullptr;
    std::function<void(const std::vector<std::string>& paths)> FilesChanged;
    // What a write or a rename did, in a line for the window's status bar
    // ("12 files renamed.").
    std::function<void(const QString& message)> Done;
    // The file name pattern and the rename template the dialog starts with
    // (the user's last ones); an empty template starts with the default.
    QString NamePattern;
    QString RenameTemplate;
};

// Tag Selected Files: the grid of the files (TBatchGridModel) with the
// fills, the case rules and ASCII as previews, "Write N tags", and the
// rename from tags with its preview. The widgets only; the rows, their
// checks and every rule are the editor's, and the work runs off the UI
// thread (RunBatchJob).
class TBatchDialog : public QDialog {
    Q_OBJECT

public:
    TBatchDialog(std::vector<std::string> paths, TBatchContext context, QWidget* parent = nullptr);
    ~TBatchDialog() override;

    // Reads the files into the grid (with progress); call before showing.
    void Load();

    TBatchGridModel* Grid() const { return GridModel; }
    // The pattern and the template as the user left them, to remember.
    QString NamePatternText() const;
    QString RenameTemplateText() const;
    TRenamePreviewModel* RenamePreview() const { return PreviewModel; }

    // The actions of the buttons, for the buttons and the tests.
    void SetValue();
    void FillFromNames();
    void FillFromId3v2();
    void ApplyCase();
    void ApplyAscii();
    // Transliterates what the code page cannot hold, in the selected cells
    // or, with none selected, in every cell.
    void FitToCodePage();
    void WriteTags();
    // The ID3v1 tags of the selected rows' files into their ID3v2 tags,
    // after the question that shows every frame that changes.
    void CopyToId3v2();
    void PreviewRenames();
    void RenameFiles();

    // Close, Escape and the close box: tags prepared but not written are
    // not dropped without a question (write them, let them go, or stay).
    void reject() override;

private:
    std::vector<std::string> Paths;
    TBatchContext Context;
    TBatchGridModel* GridModel;
    TRenamePreviewModel* PreviewModel;

    QTabWidget* Tabs = nullptr;
    QTableView* GridView = nullptr;
    QComboBox* SetField = nullptr;
    QLineEdit* SetText = nullptr;
    QCheckBox* SetSelectedOnly = nullptr;
    QLineEdit* NamePattern = nullptr;
    QComboBox* CaseRule = nullptr;
    QPushButton* WriteButton = nullptr;
    QLineEdit* RenameTemplate = nullptr;
    QTableView* PreviewView = nullptr;
    QPushButton* RenameButton = nullptr;

    QWidget* MakeTagsPage();
    QWidget* MakeRenamePage();
    void UpdateButtons();
    // The columns as wide as their texts, within bounds.
    void FitColumns();
    std::vector<int> SelectedRows() const;
    // Tells of the files not done, if any.
    void Report(const QString& headline, const TBatchOutcome& outcome);
    void Tell(const std::vector<std::string>& paths);
};
