// SaveTag and DeleteTag keep their result codes and record beside them why
// they ended as they did, so that a front end can say it without looking at
// the file again.

#include "AudioFixtures.h"
#include "TempFolder.h"
#include "WriteFaults.h"
#include "analysis/MPEGAudio.h"
#include "analysis/PosixFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sys/stat.h>
#include <system_error>

namespace {

using fixtures::Bytes;
using K = TOutcomeKind;

Bytes Audio() {
    return fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 20);
}

struct WriteCase {
    const char* Name;
    // Puts something in the way of the write, on the disk or through the
    // writer's options; the fault lasts as long as the guard it returns. An
    // empty guard with a reason in `skip` skips.
    std::function<std::shared_ptr<void>(fixtures::TempFolder& folder, const std::string& path,
                                        TMPEGAudio& audio, std::string& skip)>
        Fault;
    bool Throws;
    std::int32_t Result; // when it does not throw
    TOutcome Expected;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.Name;
}

std::shared_ptr<void> Nothing(fixtures::TempFolder&, const std::string&, TMPEGAudio&,
                              std::string&) {
    return std::make_shared<int>(0);
}

std::shared_ptr<void> Gone(fixtures::TempFolder&, const std::string& path, TMPEGAudio&,
                           std::string&) {
    return std::make_shared<fixtures::FileAway>(path, false);
}

std::shared_ptr<void> FolderInItsPlace(fixtures::TempFolder&, const std::string& path, TMPEGAudio&,
                                       std::string&) {
    return std::make_shared<fixtures::FileAway>(path, true);
}

// Another file under the same name: the one analysed lives on elsewhere.
std::shared_ptr<void> AnotherFileInItsPlace(fixtures::TempFolder& folder, const std::string& path,
                                            TMPEGAudio&, std::string&) {
    if (std::rename(path.c_str(), (path + ".moved").c_str()) != 0) return nullptr;
    folder.Write("x.mp3", Audio());
    return std::make_shared<int>(0);
}

// Another writer holds the file's lock for longer than this one waits.
std::shared_ptr<void> LockedElsewhere(fixtures::TempFolder&, const std::string& path,
                                      TMPEGAudio& audio, std::string&) {
    auto holder = std::make_shared<TPosixFile>();
    if (holder->Open(path, O_RDWR) != 0 || holder->TryLock() != 0) return nullptr;
    audio.WriteOptions.LockWait = std::chrono::milliseconds(20);
    return holder;
}

std::shared_ptr<void> FlushFails(fixtures::TempFolder&, const std::string&, TMPEGAudio& audio,
                                 std::string&) {
    audio.WriteOptions.Fault = [](TWriteStep step) { return step == TWriteStep::Flush ? EIO : 0; };
    return std::make_shared<int>(0);
}

std::shared_ptr<void> Unwritable(fixtures::TempFolder&, const std::string& path, TMPEGAudio&,
                                 std::string& skip) {
    auto guard = std::make_shared<fixtures::Unwritable>(path);
    if (guard->Active()) return guard;
    skip = guard->Reason();
    return nullptr;
}

// Room for no byte more: appending a tag fails with EFBIG, and is thrown.
std::shared_ptr<void> LimitAt(const std::string& path, std::uint64_t room) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return nullptr;
    return std::make_shared<fixtures::FileSizeLimit>(static_cast<std::uint64_t>(st.st_size) + room);
}

std::shared_ptr<void> NoRoomToGrow(fixtures::TempFolder&, const std::string& path, TMPEGAudio&,
                                   std::string&) {
    return LimitAt(path, 0);
}

// The append stops part of the way and its undo fails as well.
std::shared_ptr<void> StoppedAndNotUndone(fixtures::TempFolder&, const std::string& path,
                                          TMPEGAudio& audio, std::string&) {
    audio.WriteOptions.Fault = [](TWriteStep step) { return step == TWriteStep::Undo ? EIO : 0; };
    return LimitAt(path, 50);
}

class SaveTagOutcome : public testing::TestWithParam<WriteCase> {};

TEST_P(SaveTagOutcome, SaysWhy) {
    const WriteCase& c = GetParam();
    fixtures::TempFolder folder(0755); // searchable for "nobody"
    const std::string path = folder.Write("x.mp3", Audio());
    TMPEGAudio audio;
    audio.SetFileName(path);
    ASSERT_TRUE(audio.LoadOutcome.Ok());
    audio.SetTitle("Edited");

    std::string skip;
    const std::shared_ptr<void> fault = c.Fault(folder, path, audio, skip);
    if (!fault) GTEST_SKIP() << skip;
    bool threw = false;
    std::int32_t result = 0;
    try {
        result = audio.SaveTag();
    } catch (const std::system_error&) {
        threw = true;
    }
    EXPECT_EQ(threw, c.Throws);
    if (!c.Throws) {
        EXPECT_EQ(result, c.Result);
    }
    EXPECT_EQ(audio.WriteOutcome, c.Expected) << audio.WriteOutcome.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveTagOutcome,
    testing::Values(
        WriteCase{"Written", Nothing, false, 0, {}},
        WriteCase{"Gone", Gone, false, -1, {K::NotFound, 0}},
        WriteCase{"AFolderInItsPlace", FolderInItsPlace, false, -1, {K::NotRegular, 0}},
        WriteCase{"Unwritable", Unwritable, false, EACCES, {K::OpenFailed, EACCES}},
        WriteCase{"NoRoomToGrow", NoRoomToGrow, true, 0, {K::WriteFailed, EFBIG}},
        WriteCase{"FlushFails", FlushFails, true, 0, {K::NotConfirmed, EIO}},
        WriteCase{"StoppedAndNotUndone", StoppedAndNotUndone, true, 0, {K::MayBeMixed, EFBIG, EIO}},
        WriteCase{"LockedElsewhere", LockedElsewhere, false, EWOULDBLOCK, {K::InUse, 0}},
        WriteCase{"AnotherFileInItsPlace",
                  AnotherFileInItsPlace,
                  false,
                  ResultFileReplaced,
                  {K::Replaced, 0}}),
    [](const testing::TestParamInfo<WriteCase>& info) { return info.param.Name; });

// Each write says why afresh: a success after a failure is Done, and the
// analysis that follows a write keeps its own outcome.
TEST(WriteOutcome, IsTheLastWritesAndApartFromTheAnalysis) {
    fixtures::TempFolder folder;
    const std::string path = folder.Write("x.mp3", Audio());
    TMPEGAudio audio;
    audio.SetFileName(path);
    {
        const fixtures::FileAway away(path, true);
        EXPECT_EQ(audio.DeleteTag(), -1);
        EXPECT_EQ(audio.WriteOutcome, (TOutcome{K::NotRegular, 0}));
    }
    EXPECT_EQ(audio.DeleteTag(), 0);
    EXPECT_TRUE(audio.WriteOutcome.Ok());
    EXPECT_TRUE(audio.LoadOutcome.Ok());

    // A file the analysis cannot use is still written: the write succeeds
    // while the analysis after it says what the file is.
    const std::string junk = folder.Write("junk.mp3", fixtures::Filler(4000));
    audio.AutoLoad = false;
    audio.SetFileName(junk);
    EXPECT_EQ(audio.SaveTag(), 0);
    EXPECT_TRUE(audio.WriteOutcome.Ok());
    EXPECT_EQ(audio.LoadOutcome, (TOutcome{K::NoFramePair, 0}));
}

} // namespace
