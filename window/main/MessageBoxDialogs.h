/*
 * Implements the TDialogService interface with real Qt windows, so that code holding only the
 * interface can ask the user something and get a plain value back. The class has no fields of its
 * own, so its calls share no state and need no particular order.
 */
#pragma once

#include "window/common/DialogService.h"

// The dialogs of the desktop: QMessageBox with the standard caption (the
// application's name) and the icon of each kind; links go to the desktop's
// program for them (QDesktopServices).
class TMessageBoxDialogs : public TDialogService {
public:
    bool Confirm(QWidget* parent, const QString& text) override;
    void Warning(QWidget* parent, const QString& text) override;
    void Error(QWidget* parent, const QString& text) override;
    // Set several when more clashes may follow: only then is "Apply to all" offered, and only then
    // can ApplyToAll come back true.
    TClashChoice AskClash(QWidget* parent, const QString& source, const QString& target,
                          bool several) override;
    bool ConfirmPermanentDelete(QWidget* parent, const std::vector<TFileFailure>& items) override;
    // The result has to be kept for as long as the progress should last; dropping it destroys the
    // box.
    std::unique_ptr<TProgress> StartProgress(QWidget* parent, const QString& caption) override;
    void ShowProperties(QWidget* parent, const TFileProperties& facts) override;
    void Information(QWidget* parent, const QString& text) override;
    QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& start,
                           const QString& filter) override;
    QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& start,
                           const QString& filter) override;
    TInterruptedBatchChoice AskInterruptedBatch(QWidget* parent, const QString& text) override;
    TSaveChoice AskSaveChanges(QWidget* parent, const QString& text) override;
    int ChooseUndoDepth(QWidget* parent, const std::vector<TUndoHistoryRow>& rows) override;
    int ChooseCodePage(QWidget* parent, const QString& text,
                       const std::vector<TCodePageCandidate>& candidates) override;
    QString AskText(QWidget* parent, const QString& caption, const QString& label,
                    const QString& start) override;
    bool OpenLink(QWidget* parent, const QUrl& url) override;
    void AboutQt(QWidget* parent) override;
    bool ConfirmTagCopy(QWidget* parent, const TTagCopyPreview& preview) override;
};
