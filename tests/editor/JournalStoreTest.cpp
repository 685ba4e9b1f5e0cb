#include "editor/journal/JournalStore.h"

#include "ChildProcess.h"
#include "TempFolder.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(JournalStore, TheFolderFollowsTheXdgRules) {
    struct Case {
        const char* state;
        const char* home;
        std::string folder;
    };
    const Case cases[] = {
        {"/var/state", "/home/u", "/var/state/korvid"},
        {nullptr, "/home/u", "/home/u/.local/state/korvid"},
        // A relative value is ignored, as an unset one.
        {"state", "/home/u", "/home/u/.local/state/korvid"},
        {"", "/home/u", "/home/u/.local/state/korvid"},
        {nullptr, nullptr, ""},
        {nullptr, "home", ""},
    };
    // A null pointer stands for an unset variable. It must not be streamed as text, so the message
    // puts a word in its place.
    for (const Case& c : cases)
        EXPECT_EQ(JournalFolder(c.state, c.home), c.folder)
            << (c.state ? c.state : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

std::vector<TJournalEntry> OneEntry() {
    TJournalEntry entry;
    entry.Path = "/music/a.mp3";
    entry.NewPath = "/music/b.mp3";
    return {entry};
}

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// A folder with the journal of one complete batch.
void OneCompleteBatch(const std::string& folder) {
    TJournalStore store(folder);
    TJournalStore::TOpened opened = store.Begin({}, OneEntry());
    ASSERT_TRUE(opened.Session) << opened.Error;
    ASSERT_EQ(opened.Session->Complete(false), "");
}

// What a store on `folder` makes of it: refused with `reason` (every way
// in: the state, a new batch, an undo), and the journal left as it was.
void ExpectRefused(const std::string& folder, const std::string& journal,
                   const std::string& reason) {
    struct stat before {};
    ASSERT_EQ(lstat(journal.c_str(), &before), 0) << journal;
    TJournalStore store(folder);
    const TJournalStatus status = store.Status();
    EXPECT_EQ(status.State, TJournalState::Refused);
    EXPECT_NE(status.Reason.find(reason), std::string::npos) << status.Reason;
    const TJournalStore::TOpened begun = store.Begin({}, OneEntry());
    EXPECT_FALSE(begun.Session);
    EXPECT_NE(begun.Error.find(reason), std::string::npos) << begun.Error;
    const TJournalStore::TOpened resumed = TJournalStore(folder).Resume();
    EXPECT_FALSE(resumed.Session);
    EXPECT_NE(resumed.Error.find(reason), std::string::npos) << resumed.Error;
    struct stat after {};
    ASSERT_EQ(lstat(journal.c_str(), &after), 0) << journal << " went";
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_FALSE(Exists(folder + "/batch.journal.unreadable"));
}

TEST(JournalStore, OneBatchAtATimeAndTheStatesOfTheLast) {
    fixtures::TempFolder temp;
    TJournalStore store(temp.Path("state/korvid"));
    EXPECT_EQ(store.Status().State, TJournalState::None);
    EXPECT_FALSE(Exists(temp.Path("state"))); // looking creates nothing

    TJournalStore::TOpened first = store.Begin({TBatchKind::Rename, 5, 0}, OneEntry());
    ASSERT_TRUE(first.Session) << first.Error;
    // The window and mirolta share the folder: the second program waits.
    TJournalStore other(store.Folder());
    EXPECT_EQ(other.Status().State, TJournalState::Running);
    // Begin is refused twice in this test for different reasons: here because the folder is in
    // use, later because the batch cut short still waits to be resumed.
    const TJournalStore::TOpened second = other.Begin({}, OneEntry());
    EXPECT_FALSE(second.Session);
    EXPECT_NE(second.Error.find("another batch"), std::string::npos) << second.Error;
    EXPECT_FALSE(other.Resume().Session);

    // Released without an end: the batch counts as cut short.
    first.Session.reset();
    TJournalStatus status = other.Status();
    EXPECT_EQ(status.State, TJournalState::Interrupted);
    ASSERT_TRUE(status.Journal);
    EXPECT_EQ(status.Journal->Header.Kind, TBatchKind::Rename);
    EXPECT_EQ(status.Journal->Header.Started, 5);
    EXPECT_EQ(status.Journal->Entries[0].NewPath, "/music/b.mp3");
    EXPECT_FALSE(other.Begin({}, OneEntry()).Session);

    TJournalStore::TOpened resumed = other.Resume();
    ASSERT_TRUE(resumed.Session) << resumed.Error;
    EXPECT_EQ(resumed.Session->Complete(false), "");
    // The session has to go before the status is read, as a held one shows as Running.
    resumed.Session.reset();
    EXPECT_EQ(store.Status().State, TJournalState::Complete);

    // A complete batch gives way to the next.
    TJournalStore::TOpened next = store.Begin({TBatchKind::Tags, 6, 0}, {});
    ASSERT_TRUE(next.Session) << next.Error;
    // The undone record alone settles the state; this batch is not marked complete first.
    EXPECT_EQ(next.Session->Undone(), "");
    next.Session.reset();
    status = store.Status();
    EXPECT_EQ(status.State, TJournalState::Undone);
    EXPECT_EQ(status.Journal->Header.Started, 6);
}

TEST(JournalStore, AnUnreadableJournalIsMovedAsideNotLost) {
    fixtures::TempFolder temp;
    TJournalStore store(temp.Path("korvid"));
    // The session dies with this statement, which leaves a journal without an end for the next
    // line to overwrite.
    ASSERT_TRUE(store.Begin({}, OneEntry()).Session);
    fixtures::WriteFileBytes(store.JournalPath(), {'g', 'a', 'r', 'b', 'a', 'g', 'e'});

    const TJournalStatus status = store.Status();
    EXPECT_EQ(status.State, TJournalState::Unreadable);
    EXPECT_NE(status.Reason.find(store.JournalPath()), std::string::npos) << status.Reason;
    EXPECT_FALSE(store.Resume().Session);

    // A journal that cannot be read does not block a new batch, whereas a readable one cut short
    // does. Its bytes are kept under another name.
    ASSERT_TRUE(store.Begin({}, OneEntry()).Session);
    EXPECT_EQ(fixtures::ReadFileBytes(store.Folder() + "/batch.journal.unreadable"),
              (std::vector<unsigned char>{'g', 'a', 'r', 'b', 'a', 'g', 'e'}));
    EXPECT_EQ(store.Status().State, TJournalState::Interrupted);
}

// The journal keeps the user's old tags and names; it is made for the user
// alone, whatever the umask lets through or takes away.
TEST(JournalStore, TheJournalIsTheUsersAloneWhateverTheUmask) {
    for (const mode_t mask : {0022, 0000, 0077, 0277}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        fixtures::TempFolder temp;
        const std::string folder = temp.Path("state/korvid");
        const mode_t old = umask(mask);
        {
            TJournalStore store(folder);
            TJournalStore::TOpened opened = store.Begin({}, OneEntry());
            EXPECT_TRUE(opened.Session) << opened.Error;
        }
        umask(old);
        EXPECT_EQ(ModeOf(folder + "/batch.journal"), 0600u);
        EXPECT_EQ(ModeOf(folder + "/lock"), 0600u);
        EXPECT_EQ(ModeOf(folder), 0700u);
        EXPECT_EQ(ModeOf(temp.Path("state")), 0700u);
        EXPECT_EQ(TJournalStore(folder).Status().State, TJournalState::Interrupted);
    }
}

// A journal tells an undo what to write where: one that someone else
// could have written is refused, with the reason, as ssh refuses a lax
// ~/.ssh, and left for the user to look at.
TEST(JournalStore, AFolderOrJournalOthersCouldWriteIsRefusedAndLeftAsItIs) {
    struct Case {
        const char* name;
        // Spoils the journal's folder "korvid" in `temp`; returns the folder
        // to give the store.
        std::function<std::string(const fixtures::TempFolder& temp)> spoil;
        std::string reason;
    };
    const auto chmodOf = [](const char* name, mode_t mode) {
        return [=](const fixtures::TempFolder& temp) {
            EXPECT_EQ(chmod(temp.Path(name).c_str(), mode), 0);
            return temp.Path("korvid");
        };
    };
    const Case cases[] = {
        {"folder its group may write", chmodOf("korvid", 0770),
         "korvid: not trusted as the journal's folder: its group may write to it (mode 0770)"},
        {"folder others may write", chmodOf("korvid", 0703),
         "korvid: not trusted as the journal's folder: others may write to it (mode 0703)"},
        {"link to a folder anyone may write",
         [](const fixtures::TempFolder& temp) {
             EXPECT_EQ(rename(temp.Path("korvid").c_str(), temp.Path("real").c_str()), 0);
             EXPECT_EQ(chmod(temp.Path("real").c_str(), 0777), 0);
             EXPECT_EQ(symlink("real", temp.Path("link").c_str()), 0);
             return temp.Path("link");
         },
         "link: not trusted as the journal's folder: its group and others may write to it "
         "(mode 0777)"},
        {"journal its group may write", chmodOf("korvid/batch.journal", 0620),
         "batch.journal: not trusted as the journal: its group may write to it (mode 0620)"},
        {"journal others may write", chmodOf("korvid/batch.journal", 0606),
         "batch.journal: not trusted as the journal: others may write to it (mode 0606)"},
        // A link could lead a write anywhere; the journal is never reached
        // through one, even one to a journal of the user's own.
        {"journal a link",
         [](const fixtures::TempFolder& temp) {
             const std::string journal = temp.Path("korvid/batch.journal");
             EXPECT_EQ(rename(journal.c_str(), temp.Path("elsewhere").c_str()), 0);
             EXPECT_EQ(symlink("../elsewhere", journal.c_str()), 0);
             return temp.Path("korvid");
         },
         "batch.journal: not trusted as the journal: it is a symbolic link"},
        // Opened without blocking, a FIFO neither hangs the store nor is read.
        {"journal a FIFO",
         [](const fixtures::TempFolder& temp) {
             const std::string journal = temp.Path("korvid/batch.journal");
             EXPECT_EQ(unlink(journal.c_str()), 0);
             EXPECT_EQ(mkfifo(journal.c_str(), 0600), 0);
             return temp.Path("korvid");
         },
         "batch.journal: not trusted as the journal: not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::TempFolder temp;
        OneCompleteBatch(temp.Path("korvid"));
        const std::string folder = c.spoil(temp);
        ExpectRefused(folder, folder + "/batch.journal", c.reason);
    }
}

// Links are followed to the folder: a state folder moved to another disk
// and linked back is the user's own still.
TEST(JournalStore, AFolderReachedThroughALinkOfTheUsersOwnIsUsed) {
    fixtures::TempFolder temp;
    OneCompleteBatch(temp.Path("real"));
    ASSERT_EQ(symlink("real", temp.Path("korvid").c_str()), 0);
    TJournalStore store(temp.Path("korvid"));
    EXPECT_EQ(store.Status().State, TJournalState::Complete);
    TJournalStore::TOpened next = store.Begin({}, OneEntry());
    EXPECT_TRUE(next.Session) << next.Error;
}

// Root's undo must not act on a journal a user planted, in the user's
// folder or in root's own.
TEST(JournalStore, AFolderOrJournalOfAnotherUserIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder or a file to another user";
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user \"nobody\" to give files to";
    const std::string owner =
        "it belongs to nobody (uid " + std::to_string(nobody->pw_uid) + "), not to root (uid 0)";
    for (const char* given : {"korvid", "korvid/batch.journal"}) {
        SCOPED_TRACE(given);
        fixtures::TempFolder temp;
        OneCompleteBatch(temp.Path("korvid"));
        ASSERT_EQ(chown(temp.Path(given).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        ExpectRefused(temp.Path("korvid"), temp.Path("korvid/batch.journal"), owner);
    }
}

// A journal that cannot be read may hold what an undo still needs: a new
// batch is refused rather than moving it aside. Root reads any file, so
// this runs as an ordinary user.
TEST(JournalStore, AJournalThatCannotBeReadIsKeptNotMovedAside) {
    const fixtures::ChildOutcome child = fixtures::RunUnprivileged([]() -> std::string {
        fixtures::TempFolder temp;
        const std::string folder = temp.Path("korvid");
        {
            TJournalStore store(folder);
            TJournalStore::TOpened opened = store.Begin({}, OneEntry());
            if (!opened.Session) return "no first batch: " + opened.Error;
        }
        const std::string journal = folder + "/batch.journal";
        if (chmod(journal.c_str(), 0200) != 0) return "cannot chmod the journal";
        TJournalStore store(folder);
        const TJournalStatus status = store.Status();
        std::string failures;
        if (status.State != TJournalState::Refused ||
            status.Reason.find("Permission denied") == std::string::npos)
            failures += "state " + std::to_string(int(status.State)) + ": " + status.Reason + "; ";
        const TJournalStore::TOpened next = store.Begin({}, OneEntry());
        if (next.Session) failures += "a new batch began; ";
        if (!Exists(journal) || Exists(folder + "/batch.journal.unreadable"))
            failures += "the journal was moved aside; ";
        chmod(journal.c_str(), 0600);
        if (TJournalStore(folder).Status().State != TJournalState::Interrupted)
            failures += "the journal changed; ";
        return failures;
    });
    if (!child.Ran) GTEST_SKIP() << child.Message;
    EXPECT_EQ(child.Message, "");
}

} // namespace

namespace {

// A complete operation that started at `started`, of one file.
void CompleteOperation(TJournalStore& store, std::int64_t started,
                       const std::vector<TJournalEntry>& entries = OneEntry()) {
    TJournalStore::TOpened opened = store.Begin({TBatchKind::Tags, started, 0}, entries);
    ASSERT_TRUE(opened.Session) << opened.Error;
    ASSERT_EQ(opened.Session->Complete(false), "");
}

std::vector<std::int64_t> StartsOf(const std::vector<TJournalOperation>& history) {
    std::vector<std::int64_t> starts;
    for (const TJournalOperation& operation : history)
        starts.push_back(operation.Status.Journal ? operation.Status.Journal->Header.Started : -1);
    return starts;
}

// Every operation stays to be undone after later ones: the last in the
// journal every version reads, the ones before it in the history, newest
// first, each the user's alone.
TEST(JournalStore, EveryOperationStaysInTheHistoryNewestFirst) {
    fixtures::TempFolder temp;
    const std::string folder = temp.Path("korvid");
    TJournalStore store(folder);
    EXPECT_TRUE(store.History().empty());
    const mode_t old = umask(0);
    for (const std::int64_t started : {10, 20, 30})
        CompleteOperation(store, started);
    umask(old);

    const std::vector<TJournalOperation> history = TJournalStore(folder).History();
    EXPECT_EQ(StartsOf(history), (std::vector<std::int64_t>{30, 20, 10}));
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].Name, LastJournalName);
    EXPECT_EQ(history[1].Name, "history/0000000002.journal");
    EXPECT_EQ(history[2].Name, "history/0000000001.journal");
    EXPECT_EQ(ModeOf(folder + "/history"), 0700u);
    for (const TJournalOperation& operation : history) {
        EXPECT_EQ(operation.Status.State, TJournalState::Complete) << operation.Name;
        EXPECT_EQ(ModeOf(folder + "/" + operation.Name), 0600u) << operation.Name;
    }

    // An operation before the last is resumed by its name, to be undone.
    TJournalStore::TOpened resumed = store.Resume(history[2].Name);
    ASSERT_TRUE(resumed.Session) << resumed.Error;
    EXPECT_EQ(resumed.Session->Journal().Header.Started, 10);
    EXPECT_EQ(resumed.Session->Undone(), "");
    resumed.Session.reset();
    EXPECT_EQ(store.History()[2].Status.State, TJournalState::Undone);
    // Only names the store gives are opened.
    for (const char* forged :
         {"history/../batch.journal", "../korvid/batch.journal", "history/1.journal", "lock"}) {
        const TJournalStore::TOpened refused = store.Resume(forged);
        EXPECT_FALSE(refused.Session) << forged;
        EXPECT_NE(refused.Error.find("no operation of the history"), std::string::npos)
            << refused.Error;
    }
}

// The history keeps its newest operations; an older one goes once it
// needs nothing more, but one an undo has left files of to put back stays.
TEST(JournalStore, TheHistoryKeepsItsNewestAndWhatIsStillToBePutBack) {
    fixtures::TempFolder temp;
    TJournalStore store(temp.Path("korvid"));
    TJournalEntry second = OneEntry().front();
    second.Path = "/music/c.mp3";
    second.NewPath = "/music/d.mp3";
    CompleteOperation(store, 1, {OneEntry().front(), second});
    {
        // One of its two files put back: the other waits, say on a drive
        // not mounted.
        TJournalStore::TOpened opened = store.Resume();
        ASSERT_TRUE(opened.Session) << opened.Error;
        ASSERT_EQ(opened.Session->EntryUndone(0), "");
        ASSERT_EQ(opened.Session->Sync(), "");
    }
    const std::size_t later = JournalHistoryLength + 5;
    for (std::size_t i = 0; i < later; ++i)
        CompleteOperation(store, static_cast<std::int64_t>(100 + i));

    const std::vector<TJournalOperation> history = store.History();
    ASSERT_EQ(history.size(), JournalHistoryLength + 1);
    for (std::size_t i = 0; i < JournalHistoryLength; ++i)
        EXPECT_EQ(history[i].Status.Journal->Header.Started,
                  static_cast<std::int64_t>(100 + later - 1 - i));
    EXPECT_EQ(history.back().Status.State, TJournalState::PartlyUndone);
    EXPECT_EQ(history.back().Status.Journal->Header.Started, 1);
}

// A write that changed nothing is withdrawn: the operation before it is
// the last again, as if the write had never begun.
TEST(JournalStore, AWithdrawnOperationLeavesTheOneBeforeItTheLast) {
    fixtures::TempFolder temp;
    TJournalStore store(temp.Path("korvid"));
    TJournalStore::TOpened lone = store.Begin({TBatchKind::Save, 5, 0}, OneEntry());
    ASSERT_TRUE(lone.Session) << lone.Error;
    EXPECT_EQ(store.Withdraw(std::move(lone.Session)), "");
    EXPECT_EQ(store.Status().State, TJournalState::None);
    EXPECT_FALSE(Exists(store.JournalPath()));

    CompleteOperation(store, 10);
    TJournalStore::TOpened next = store.Begin({TBatchKind::Save, 20, 0}, OneEntry());
    ASSERT_TRUE(next.Session) << next.Error;
    ASSERT_EQ(store.History().size(), 2u);
    EXPECT_EQ(store.Withdraw(std::move(next.Session)), "");
    const std::vector<TJournalOperation> history = store.History();
    EXPECT_EQ(StartsOf(history), (std::vector<std::int64_t>{10}));
    EXPECT_EQ(history[0].Name, LastJournalName);
    EXPECT_EQ(history[0].Status.State, TJournalState::Complete);
    // The lock went with the session.
    EXPECT_TRUE(TJournalStore(store.Folder()).Begin({}, OneEntry()).Session);
}

// The history is trusted as the journal is: a journal or folder there
// that others could write is listed with the reason, never acted on nor
// removed, and the last journal is not moved into such a folder.
TEST(JournalStore, AHistoryOthersCouldWriteIsRefusedAndLeftAsItIs) {
    fixtures::TempFolder temp;
    const std::string folder = temp.Path("korvid");
    TJournalStore store(folder);
    CompleteOperation(store, 10);
    CompleteOperation(store, 20);
    const std::string older = folder + "/history/0000000001.journal";

    ASSERT_EQ(chmod(older.c_str(), 0666), 0);
    std::vector<TJournalOperation> history = TJournalStore(folder).History();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].Status.State, TJournalState::Refused);
    EXPECT_NE(history[1].Status.Reason.find("0000000001.journal: not trusted as the journal: its "
                                            "group and others may write to it"),
              std::string::npos)
        << history[1].Status.Reason;
    EXPECT_FALSE(TJournalStore(folder).Resume(history[1].Name).Session);
    ASSERT_EQ(chmod(older.c_str(), 0600), 0);

    ASSERT_EQ(chmod((folder + "/history").c_str(), 0777), 0);
    history = TJournalStore(folder).History();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].Status.State, TJournalState::Refused);
    const TJournalStore::TOpened begun = TJournalStore(folder).Begin({}, OneEntry());
    EXPECT_FALSE(begun.Session);
    EXPECT_NE(begun.Error.find("history: not trusted as the journal's folder"), std::string::npos)
        << begun.Error;
    EXPECT_EQ(StartsOf(TJournalStore(folder).History()).front(), 20) << "the last stays";
    EXPECT_TRUE(Exists(older));
}

} // namespace
