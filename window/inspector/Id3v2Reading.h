#pragma once

#include "editor/tagpair/ShownId3v2.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

// Runs the reads of the shown file's ID3v2 tag off the window's thread and
// hands each result back on it, in the order they finish. A read of a file
// on a share that has stopped answering may never finish: it holds a thread
// of its own, never the window, and is not waited for when the window
// closes. A result that arrives once this object is gone goes nowhere.
class TId3v2Reading : public QObject {
    Q_OBJECT

public:
    // Called on this object's thread with what a read gave.
    using TDone = std::function<void(std::uint64_t ticket, TId3v2Tag tag)>;
    // Runs a job somewhere off this thread; empty: on a thread of its own.
    using TRunner = std::function<void(std::function<void()> job)>;

    TId3v2Reading(TDone done, TRunner run = {}, QObject* parent = nullptr);
    ~TId3v2Reading() override;

    void Start(TId3v2Request request);

private:
    struct TMailbox;
    std::shared_ptr<TMailbox> Mailbox;
    TDone Done;
    TRunner Run;
};
