/*
 * Checks batch renaming on real files, from the plan to the undo. PlanRenames judges a list of
 * wanted names and gives one row per request plus an order for the rows that can go ahead.
 * RenameBatch carries the plan out and records it in a journal, from which UndoLastBatch later
 * gives the old names back without seeing the plan. Since each file's bytes are its first name,
 * reading a file after a step tells which one ended up there. The journal lives in a temporary
 * folder of its own, apart from the files being renamed.
 */
#include "editor/rename/RenamePlan.h"

#include "TempFolder.h"
#include "editor/batch/BatchUndo.h"
#include "editor/batch/BatchWriter.h"
#include "editor/files/SafeRename.h"
#include "editor/rename/RenameFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace {

using Status = TRenameStatus;

// A folder of small files, each holding its own name, so a test can tell
// after renaming which file has which name.
struct TNamedFiles {
    explicit TNamedFiles(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            Folder.Write(name, Contents(name));
    }
    static std::vector<unsigned char> Contents(const std::string& name) {
        return {name.begin(), name.end()};
    }
    std::string Path(const std::string& name) const { return Folder.Path(name); }
    // The file now at `name` is the one first written as `original`.
    void ExpectAt(const std::string& name, const std::string& original) const {
        EXPECT_EQ(fixtures::ReadFileBytes(Path(name)), Contents(original)) << name;
    }
    // Uses lstat, so a symbolic link counts as existing even when its target is gone: what matters
    // is whether the name is taken.
    bool Exists(const std::string& name) const {
        struct stat st {};
        return lstat(Path(name).c_str(), &st) == 0;
    }

    fixtures::TempFolder Folder;
};

// Builds one request per pair, in the order given, so that a row's index in the plan can be traced
// back to its pair. An empty new name stands for a template that failed, and the request then
// carries an error instead of a name.
std::vector<TRenameRequest>
Requests(const TNamedFiles& files, const std::vector<std::pair<std::string, std::string>>& moves) {
    std::vector<TRenameRequest> requests;
    for (const auto& [from, to] : moves) {
        TNewName name;
        if (to.empty())
            name.Error = "the template gives an empty name";
        else
            name.Name = to;
        requests.push_back({files.Path(from), name});
    }
    return requests;
}

TEST(RenamePlan, ClashesAreFoundAndFreedNamesOrdered) {
    // gone.mp3 is left out on purpose: its request must fail because the source is missing.
    // existing.mp3 is there but has no request, so nothing will free its name.
    const TNamedFiles files({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3", "f.mp3", "h.mp3", "i.mp3",
                             "j.mp3", "k.mp3", "existing.mp3"});
    const TRenamePlan plan = PlanRenames(Requests(files, {
                                                             {"a.mp3", "x.mp3"},
                                                             {"b.mp3", "x.mp3"},
                                                             {"c.mp3", "existing.mp3"},
                                                             {"d.mp3", "d.mp3"},
                                                             {"e.mp3", "f.mp3"},
                                                             {"f.mp3", "g.mp3"},
                                                             {"h.mp3", "i.mp3"},
                                                             {"i.mp3", "h.mp3"},
                                                             {"j.mp3", "k.mp3"},
                                                             {"k.mp3", ""},
                                                             {"gone.mp3", "z.mp3"},
                                                         }));
    struct Expect {
        Status status;
        std::string reason;
    };
    // One entry per request, matched by index. Neither a nor b wins x.mp3; both are refused. h and
    // i want each other's names, so no order of single renames could free either one. j cannot
    // have k.mp3 because k's own request has an error, and k therefore stays where it is.
    const Expect expected[] = {
        {Status::Clash, "'x.mp3' is also the new name of 'b.mp3'"},
        {Status::Clash, "'x.mp3' is also the new name of 'a.mp3'"},
        {Status::Clash, "'existing.mp3' exists"},
        {Status::Unchanged, ""},
        // f.mp3 is free once f goes to g.mp3.
        {Status::Ready, ""},
        {Status::Ready, ""},
        {Status::Clash, "leads back"},
        {Status::Clash, "leads back"},
        {Status::Clash, "'k.mp3' exists and is not renamed"},
        {Status::Error, "empty name"},
        {Status::Error, "No such file"},
    };
    // Stops the test on a wrong count, since the loop uses the same index for both lists.
    ASSERT_EQ(plan.Rows.size(), std::size(expected));
    for (std::size_t i = 0; i < plan.Rows.size(); ++i) {
        EXPECT_EQ(plan.Rows[i].Status, expected[i].status) << plan.Rows[i].Path;
        EXPECT_NE(plan.Rows[i].Reason.find(expected[i].reason), std::string::npos)
            << plan.Rows[i].Path << ": " << plan.Rows[i].Reason;
    }
    // Holds indexes into Rows, and only those of the Ready ones: row 5 moves f.mp3 to g.mp3 first,
    // which frees the name that row 4 then gives to e.mp3.
    EXPECT_EQ(plan.Order, (std::vector<std::size_t>{5, 4}));
    EXPECT_EQ(plan.Rows[4].NewPath(), files.Path("f.mp3"));
}

TEST(RenamePlan, RenamesInOrderAndUndoGivesTheNamesBack) {
    TNamedFiles files({"1.mp3", "2.mp3", "3.mp3", "taken.mp3"});
    // 2.mp3 has to move to two.mp3 before 1.mp3 can take its name, although it is requested
    // second. The request for 3.mp3 clashes with a file that stays, and is reported as a failure
    // while the other two still go through.
    const TRenamePlan plan = PlanRenames(
        Requests(files, {{"1.mp3", "2.mp3"}, {"2.mp3", "two.mp3"}, {"3.mp3", "taken.mp3"}}));
    fixtures::TempFolder state;
    TJournalStore journal(state.Path("korvid"));
    const TBatchOutcome outcome = RenameBatch(plan, journal, {});
    EXPECT_EQ(outcome.Error, "");
    EXPECT_EQ(outcome.Done, 2u);
    ASSERT_EQ(outcome.Failures.size(), 1u);
    EXPECT_EQ(outcome.Failures[0].Path, files.Path("3.mp3"));
    files.ExpectAt("2.mp3", "1.mp3");
    files.ExpectAt("two.mp3", "2.mp3");
    files.ExpectAt("3.mp3", "3.mp3");
    files.ExpectAt("taken.mp3", "taken.mp3");
    EXPECT_FALSE(files.Exists("1.mp3"));
    EXPECT_EQ(journal.Status().State, TJournalState::Complete);

    TLockedBlockWriter writer;
    // The undo has to work backwards: 2.mp3 now holds the first file, which must return to 1.mp3
    // before two.mp3 can become 2.mp3 again.
    const TBatchOutcome undone = UndoLastBatch(journal, writer, {});
    EXPECT_EQ(undone.Done, 2u);
    EXPECT_TRUE(undone.Failures.empty());
    files.ExpectAt("1.mp3", "1.mp3");
    files.ExpectAt("2.mp3", "2.mp3");
    EXPECT_FALSE(files.Exists("two.mp3"));
}

// Names taken between the preview and the renaming, or before the undo, are
// never overwritten: the file that has the name keeps it.
TEST(RenamePlan, ANameTakenMeanwhileIsNeverOverwritten) {
    TNamedFiles files({"a.mp3", "b.mp3"});
    const TRenamePlan plan =
        PlanRenames(Requests(files, {{"a.mp3", "new-a.mp3"}, {"b.mp3", "new-b.mp3"}}));
    // Written after the plan was made, so the plan cannot know of it and the clash has to be
    // caught during the renaming itself. The failure must not keep b.mp3 from being renamed.
    files.Folder.Write("new-a.mp3", TNamedFiles::Contents("intruder"));
    fixtures::TempFolder state;
    TJournalStore journal(state.Path("korvid"));
    const TBatchOutcome outcome = RenameBatch(plan, journal, {});
    EXPECT_EQ(outcome.Done, 1u);
    ASSERT_EQ(outcome.Failures.size(), 1u);
    EXPECT_NE(outcome.Failures[0].Reason.find("taken"), std::string::npos)
        << outcome.Failures[0].Reason;
    files.ExpectAt("a.mp3", "a.mp3");
    files.ExpectAt("new-a.mp3", "intruder");
    files.ExpectAt("new-b.mp3", "b.mp3");

    // The name b.mp3 became free when its file moved to new-b.mp3. With a new file there, the undo
    // must report a failure and leave the renamed file at new-b.mp3.
    files.Folder.Write("b.mp3", TNamedFiles::Contents("second intruder"));
    TLockedBlockWriter writer;
    const TBatchOutcome undone = UndoLastBatch(journal, writer, {});
    EXPECT_EQ(undone.Done, 0u);
    EXPECT_EQ(undone.Unchanged, 1u); // a.mp3 was never renamed
    ASSERT_EQ(undone.Failures.size(), 1u);
    EXPECT_NE(undone.Failures[0].Reason.find("old name could not be given back"), std::string::npos)
        << undone.Failures[0].Reason;
    files.ExpectAt("b.mp3", "second intruder");
    files.ExpectAt("new-b.mp3", "b.mp3");
}

TEST(RenamePlan, RenameNoReplaceRefusesATakenName) {
    TNamedFiles files({"a.mp3", "b.mp3"});
    // The result is an errno value, with 0 for success. A plain rename() would silently replace
    // b.mp3 here. As the refused call leaves a.mp3 in place, the second call can move the same
    // file to a free name.
    EXPECT_EQ(RenameNoReplace(files.Path("a.mp3"), files.Path("b.mp3")), EEXIST);
    files.ExpectAt("a.mp3", "a.mp3");
    files.ExpectAt("b.mp3", "b.mp3");
    EXPECT_EQ(RenameNoReplace(files.Path("a.mp3"), files.Path("c.mp3")), 0);
    files.ExpectAt("c.mp3", "a.mp3");
}

} // namespace
