#pragma once

#include "analysis/MacroEngine.h"
#include "analysis/TagEncoding.h"
#include "editor/export/ExportChoices.h"

#include <QDialog>

#include <atomic>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class TDialogService;

// File > Export List: the choices of TExportChoices in widgets, a preview
// of the document's first lines, and Export, which runs the export
// (RunExport) and closes the dialog once the document is written. The rules
// are the model's; this class only shows them and passes the user's input
// on.
class TExportDialog : public QDialog {
    Q_OBJECT

public:
    // What an export needs besides the choices.
    struct TContext {
        TDialogService* Dialogs = nullptr; // must outlive the dialog
        TMacroEnvironment Env;             // the formats
        TTagEncoding Encoding;             // the code page of the tag texts
    };

    // Files of the preview, and its lines.
    static constexpr std::size_t PreviewFiles = 10;
    static constexpr std::size_t PreviewLines = 20;

    TExportDialog(TExportChoices choices, TContext context, QWidget* parent = nullptr);
    ~TExportDialog() override;

    const TExportChoices& Choices() const { return Model; }
    // True while a preview is being made for the current choices.
    bool PreviewPending() const { return Pending; }

signals:
    // The preview shows the current choices.
    void PreviewShown();

private:
    TExportChoices Model;
    TContext Context;

    QRadioButton* SourceButtons[3] = {};
    QButtonGroup* SourceGroup = nullptr;
    QComboBox* TemplateBox = nullptr; // the presets, then "Template file"
    QLineEdit* TemplateFileEdit = nullptr;
    QPushButton* TemplateBrowse = nullptr;
    QLineEdit* OutputEdit = nullptr;
    QPushButton* OutputBrowse = nullptr;
    QPlainTextEdit* Preview = nullptr;
    QLabel* Problem = nullptr;
    QPushButton* ExportButton = nullptr;

    QTimer* PreviewTimer = nullptr;
    std::shared_ptr<std::atomic<bool>> PreviewCancel;
    unsigned PreviewGeneration = 0;
    bool Pending = false;

    void CreateWidgets();
    // The export the choices make; the files' ID3v2 texts are read when
    // the template asks for them.
    TExportJob JobOfChoices() const;
    // Writes the model's state into the widgets.
    void ShowChoices();
    void SourceClicked(int id);
    void TemplateChosen(int index);
    void ChooseTemplateFile();
    void TemplateFileEdited();
    void OutputEdited(const QString& text);
    void ChooseOutput();
    void ChoicesChanged();
    void StartPreview();
    void ShowPreview(unsigned generation, const TExportJobResult& result);
    void Export();
};
