#pragma once

#include "DialogService.h"

#include <QStringList>

#include <deque>
#include <vector>

// A dialog service for tests: records every dialog the window shows and
// answers confirmations from a queue (No once the queue is empty).
class TRecordingDialogs : public TDialogService {
public:
    enum class TKind { Confirm, Warning, Error };
    struct TCall {
        TKind Kind;
        QString Text;
    };

    std::vector<TCall> Calls;
    std::deque<bool> Answers;

    bool Confirm(QWidget*, const QString& text) override {
        Calls.push_back({TKind::Confirm, text});
        if (Answers.empty()) return false;
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void Warning(QWidget*, const QString& text) override {
        Calls.push_back({TKind::Warning, text});
    }
    void Error(QWidget*, const QString& text) override { Calls.push_back({TKind::Error, text}); }
};
