#include "window/inspector/Id3v2Reading.h"

#include <mutex>
#include <thread>

// What a reading thread posts its result to: the object while it lives,
// nothing afterwards.
struct TId3v2Reading::TMailbox {
    std::mutex Lock;
    TId3v2Reading* Owner = nullptr;
};

TId3v2Reading::TId3v2Reading(TDone done, TRunner run, QObject* parent)
    : QObject(parent), Mailbox(std::make_shared<TMailbox>()), Done(std::move(done)),
      Run(std::move(run)) {
    Mailbox->Owner = this;
}

TId3v2Reading::~TId3v2Reading() {
    std::lock_guard<std::mutex> guard(Mailbox->Lock);
    Mailbox->Owner = nullptr;
}

void TId3v2Reading::Start(TId3v2Request request) {
    auto job = [mailbox = Mailbox, request = std::move(request)]() mutable {
        auto tag = std::make_shared<TId3v2Tag>(RunId3v2Request(request));
        const std::uint64_t ticket = request.Ticket;
        // The descriptor closes here, on this thread, once the read is done.
        request.File.reset();
        std::lock_guard<std::mutex> guard(mailbox->Lock);
        if (TId3v2Reading* owner = mailbox->Owner)
            QMetaObject::invokeMethod(
                owner,
                [mailbox, ticket, tag] {
                    if (TId3v2Reading* self = mailbox->Owner) self->Done(ticket, std::move(*tag));
                },
                Qt::QueuedConnection);
    };
    if (Run) {
        Run(std::move(job));
        return;
    }
    // A thread of its own rather than one of a pool: a pool waits for its
    // threads when it goes, and a read that never returns would hold the
    // window's close for ever.
    std::thread(std::move(job)).detach();
}
