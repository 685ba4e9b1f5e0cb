#pragma once

#include "window/common/FileQuestions.h"
#include "window/common/TagCopyPreview.h"
#include "window/common/WorkProgress.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QWidget;

// What to do with a batch that a crash cut short.
enum class TInterruptedBatchChoice { Later, Undo, Complete };
struct TFileProperties;

// The modal message dialogs of the main window. Every question and every
// report of the window goes through one of these, so that tests answer them
// without a person (see tests/window/support/RecordingDialogs.h).
class TDialogService {
public:
    virtual ~TDialogService();

    // A confirmation with the buttons Yes and No; true when Yes is chosen.
    // Closing the dialog otherwise counts as No.
    virtual bool Confirm(QWidget* parent, const QString& text) = 0;
    // A warning with the button OK.
    virtual void Warning(QWidget* parent, const QString& text) = 0;
    // An error report with the button OK.
    virtual void Error(QWidget* parent, const QString& text) = 0;

    // The questions of the file commands. The base answers them in the way
    // that changes nothing (Cancel, No, a display that never cancels, no
    // dialog), so services made only for the tag commands stay safe.

    // An item of the target folder has the incoming item's name: Replace,
    // Skip, Keep both or Cancel, with "apply to all" when more items follow.
    virtual TClashChoice AskClash(QWidget* parent, const QString& source, const QString& target,
                                  bool several);
    // No trash can hold these items, each for the reason given with it:
    // delete them for good? True for Yes.
    virtual bool ConfirmPermanentDelete(QWidget* parent, const std::vector<TFileFailure>& items);
    // A progress display for work with the given caption.
    virtual std::unique_ptr<TProgress> StartProgress(QWidget* parent, const QString& caption);
    // The properties of the selected items, modally.
    virtual void ShowProperties(QWidget* parent, const TFileProperties& facts);

    // The questions and reports of Export List; the base chooses no file
    // and shows nothing.

    // A report with the button OK.
    virtual void Information(QWidget* parent, const QString& text);
    // A file to read, starting in `start` (a folder or a file); empty when
    // none is chosen. `filter` as QFileDialog takes it.
    virtual QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& start,
                                   const QString& filter);
    // A file to write, starting at `start`; empty when none is chosen. No
    // question about an existing file: the caller asks when it writes.
    virtual QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& start,
                                   const QString& filter);
    // A batch was cut short (the text says which): undo it, complete it, or
    // ask again at the next start.
    virtual TInterruptedBatchChoice AskInterruptedBatch(QWidget* parent, const QString& text);

    // The frames a copy of ID3v1 tags into ID3v2 tags will change: copy
    // them? True to copy; the base copies nothing.
    virtual bool ConfirmTagCopy(QWidget* parent, const TTagCopyPreview& preview);
};
