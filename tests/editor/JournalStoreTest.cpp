#include "editor/journal/JournalStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
    resumed.Session.reset();
    EXPECT_EQ(store.Status().State, TJournalState::Complete);

    // A complete batch gives way to the next.
    TJournalStore::TOpened next = store.Begin({TBatchKind::Tags, 6, 0}, {});
    ASSERT_TRUE(next.Session) << next.Error;
    EXPECT_EQ(next.Session->Undone(), "");
    next.Session.reset();
    status = store.Status();
    EXPECT_EQ(status.State, TJournalState::Undone);
    EXPECT_EQ(status.Journal->Header.Started, 6);
}

TEST(JournalStore, AnUnreadableJournalIsMovedAsideNotLost) {
    fixtures::TempFolder temp;
    TJournalStore store(temp.Path("korvid"));
    ASSERT_TRUE(store.Begin({}, OneEntry()).Session);
    fixtures::WriteFileBytes(store.JournalPath(), {'g', 'a', 'r', 'b', 'a', 'g', 'e'});

    const TJournalStatus status = store.Status();
    EXPECT_EQ(status.State, TJournalState::Unreadable);
    EXPECT_NE(status.Reason.find(store.JournalPath()), std::string::npos) << status.Reason;
    EXPECT_FALSE(store.Resume().Session);

    ASSERT_TRUE(store.Begin({}, OneEntry()).Session);
    EXPECT_EQ(fixtures::ReadFileBytes(store.Folder() + "/batch.journal.unreadable"),
              (std::vector<unsigned char>{'g', 'a', 'r', 'b', 'a', 'g', 'e'}));
    EXPECT_EQ(store.Status().State, TJournalState::Interrupted);
}

} // namespace
