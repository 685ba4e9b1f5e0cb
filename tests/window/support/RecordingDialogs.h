#pragma once

#include "window/common/DialogService.h"
#include "window/files/FileProperties.h"
#include "window/files/PermanentDelete.h"

#include <QStringList>
#include <QUrl>

#include <deque>
#include <vector>

// A dialog service for tests: records every dialog the window shows and
// answers confirmations from a queue (No once the queue is empty), name
// clashes from another (Skip once empty), and cancels a progress display
// after a set number of updates (0: before the work starts). File choices
// come from a queue too (none once it is empty).
class TRecordingDialogs : public TDialogService {
public:
    enum class TKind {
        Confirm,
        Warning,
        Error,
        Clash,
        PermanentDelete,
        Progress,
        Properties,
        Information,
        ChooseFile,
        InterruptedBatch,
        SaveChanges,
        UndoHistory,
        CodePage,
        AskText,
        OpenLink,
        AboutQt,
        TagCopy
    };
    struct TCall {
        TKind Kind;
        QString Text;
    };

    std::vector<TCall> Calls;
    std::deque<bool> Answers;
    std::deque<TClashChoice> ClashAnswers;
    std::vector<TFileProperties> Shown; // facts of every properties dialog
    std::deque<QString> FileAnswers;    // for ChooseOpenFile and ChooseSaveFile
    // Answers to the question about a batch cut short (Later once empty).
    std::deque<TInterruptedBatchChoice> BatchAnswers;
    // Answers to the question about changes not written yet (Cancel once
    // empty).
    std::deque<TSaveChoice> SaveAnswers;
    // Answers to the undo history (0: undo nothing, once empty), with the
    // rows of every history shown; to the code page detection (-1: none,
    // once empty), with the candidates shown; and to AskText (empty).
    std::deque<int> UndoDepthAnswers;
    std::vector<std::vector<TUndoHistoryRow>> Histories;
    std::deque<int> CodePageAnswers;
    std::vector<std::vector<TCodePageCandidate>> CodePageChoices;
    std::deque<QString> TextAnswers;
    // Whether a link handed over is taken by a program (the call records
    // the link as its text).
    bool LinkOpens = true;
    // The previews of every question before a copy into ID3v2 tags,
    // answered from Answers.
    std::vector<TTagCopyPreview> CopyPreviews;
    int CancelAfterUpdates = -1; // -1: never cancel
    int ProgressUpdates = 0;

    bool Confirm(QWidget*, const QString& text) override {
        Calls.push_back({TKind::Confirm, text});
        return Next();
    }
    void Warning(QWidget*, const QString& text) override {
        Calls.push_back({TKind::Warning, text});
    }
    void Error(QWidget*, const QString& text) override { Calls.push_back({TKind::Error, text}); }
    TClashChoice AskClash(QWidget*, const QString&, const QString& target, bool) override {
        Calls.push_back({TKind::Clash, target});
        if (ClashAnswers.empty()) return {};
        const TClashChoice answer = ClashAnswers.front();
        ClashAnswers.pop_front();
        return answer;
    }
    bool ConfirmPermanentDelete(QWidget*, const std::vector<TFileFailure>& items) override {
        Calls.push_back({TKind::PermanentDelete, PermanentDeleteText(items)});
        return Next();
    }
    std::unique_ptr<TProgress> StartProgress(QWidget*, const QString& caption) override {
        Calls.push_back({TKind::Progress, caption});
        return std::make_unique<TCountingProgress>(*this);
    }
    void ShowProperties(QWidget*, const TFileProperties& facts) override {
        Calls.push_back({TKind::Properties, facts.Name});
        Shown.push_back(facts);
    }

    void Information(QWidget*, const QString& text) override {
        Calls.push_back({TKind::Information, text});
    }
    QString ChooseOpenFile(QWidget*, const QString&, const QString& start,
                           const QString&) override {
        return NextFile(start);
    }
    QString ChooseSaveFile(QWidget*, const QString&, const QString& start,
                           const QString&) override {
        return NextFile(start);
    }
    TInterruptedBatchChoice AskInterruptedBatch(QWidget*, const QString& text) override {
        Calls.push_back({TKind::InterruptedBatch, text});
        if (BatchAnswers.empty()) return TInterruptedBatchChoice::Later;
        const TInterruptedBatchChoice answer = BatchAnswers.front();
        BatchAnswers.pop_front();
        return answer;
    }

    TSaveChoice AskSaveChanges(QWidget*, const QString& text) override {
        Calls.push_back({TKind::SaveChanges, text});
        if (SaveAnswers.empty()) return TSaveChoice::Cancel;
        const TSaveChoice answer = SaveAnswers.front();
        SaveAnswers.pop_front();
        return answer;
    }
    int ChooseUndoDepth(QWidget*, const std::vector<TUndoHistoryRow>& rows) override {
        Calls.push_back({TKind::UndoHistory, QString::number(rows.size())});
        Histories.push_back(rows);
        return Pop(UndoDepthAnswers, 0);
    }
    int ChooseCodePage(QWidget*, const QString& text,
                       const std::vector<TCodePageCandidate>& candidates) override {
        Calls.push_back({TKind::CodePage, text});
        CodePageChoices.push_back(candidates);
        return Pop(CodePageAnswers, -1);
    }
    QString AskText(QWidget*, const QString&, const QString& label, const QString&) override {
        Calls.push_back({TKind::AskText, label});
        return Pop(TextAnswers, QString());
    }
    bool OpenLink(QWidget*, const QUrl& url) override {
        Calls.push_back({TKind::OpenLink, url.toString()});
        return LinkOpens;
    }
    void AboutQt(QWidget*) override { Calls.push_back({TKind::AboutQt, QString()}); }
    bool ConfirmTagCopy(QWidget*, const TTagCopyPreview& preview) override {
        Calls.push_back({TKind::TagCopy, preview.Text()});
        CopyPreviews.push_back(preview);
        return Next();
    }

    // The calls of one kind.
    std::vector<TCall> Of(TKind kind) const {
        std::vector<TCall> calls;
        for (const TCall& call : Calls)
            if (call.Kind == kind) calls.push_back(call);
        return calls;
    }

private:
    class TCountingProgress : public TProgress {
    public:
        explicit TCountingProgress(TRecordingDialogs& owner) : Owner(owner) {}
        bool Update(qint64, qint64, const QString&) override {
            ++Owner.ProgressUpdates;
            return Owner.CancelAfterUpdates < 0 ||
                   Owner.ProgressUpdates <= Owner.CancelAfterUpdates;
        }

    private:
        TRecordingDialogs& Owner;
    };

    // A file dialog's call records where it started.
    QString NextFile(const QString& start) {
        Calls.push_back({TKind::ChooseFile, start});
        if (FileAnswers.empty()) return {};
        const QString answer = FileAnswers.front();
        FileAnswers.pop_front();
        return answer;
    }

    template <class T> static T Pop(std::deque<T>& answers, T otherwise) {
        if (answers.empty()) return otherwise;
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }

    bool Next() {
        if (Answers.empty()) return false;
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};
