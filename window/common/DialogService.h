#pragma once

#include "window/common/FileQuestions.h"
#include "window/common/TagCopyPreview.h"
#include "window/common/WorkProgress.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QUrl;
class QWidget;

// What to do with a batch that a crash cut short.
enum class TInterruptedBatchChoice { Later, Undo, Complete };
// What to do with changes not written yet when they are about to be left.
enum class TSaveChoice { Save, Discard, Cancel };
struct TFileProperties;

// One operation of the undo history as its dialog lists it.
struct TUndoHistoryRow {
    QString What;   // "the tags of 12 files"
    QString Files;  // "12 files"
    QString Folder; // the folder that holds them, for people to read
    QString When;   // when it started, in the user's format
    QString State;  // "", "undone", "cut short", ...
};

// One code page as the detection offers it: its name, how plausible the
// texts read in it are, and the texts so read, row for row with the other
// candidates'.
struct TCodePageCandidate {
    QString Name;    // as iconv knows it
    QString Caption; // for people: "Cyrillic (WINDOWS-1251)"
    int Score = 0;   // 0 to 100
    QStringList Texts;
};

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

    // Changes not written yet are about to be left (the text says which):
    // write them first, let them go, or stay where the user was. The base
    // answers Cancel, which keeps everything as it is.
    virtual TSaveChoice AskSaveChanges(QWidget* parent, const QString& text);

    // The questions of the undo history and of the tag code page; the base
    // chooses nothing.

    // The history, newest first: how many of the newest operations to undo
    // (the one chosen and every newer one); 0 for none.
    virtual int ChooseUndoDepth(QWidget* parent, const std::vector<TUndoHistoryRow>& rows);
    // The best candidates of the code page detection side by side, best
    // first: the index of the one chosen, or -1 for none.
    virtual int ChooseCodePage(QWidget* parent, const QString& text,
                               const std::vector<TCodePageCandidate>& candidates);
    // A line of text (the name of a code page), starting with `start`; empty
    // when cancelled.
    virtual QString AskText(QWidget* parent, const QString& caption, const QString& label,
                            const QString& start);

    // Help; the base opens nothing and shows nothing.

    // Hands url (the handbook) to the desktop's program for it; false when
    // none took it.
    virtual bool OpenLink(QWidget* parent, const QUrl& url);
    // Qt's own About box.
    virtual void AboutQt(QWidget* parent);

    // The frames a copy of ID3v1 tags into ID3v2 tags will change: copy
    // them? True to copy; the base copies nothing.
    virtual bool ConfirmTagCopy(QWidget* parent, const TTagCopyPreview& preview);
};
