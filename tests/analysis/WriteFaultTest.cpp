// A failed tag write must lose nothing, and say what it left. Each case
// analyses a file, puts a fault in the way of the save or the removal, and
// then checks the error, the bytes on disk, the record, and that the same
// object saves again once the fault has gone.

#include "AudioFixtures.h"
#include "TagEdits.h"
#include "TempFolder.h"
#include "WriteFaults.h"
#include "analysis/MPEGAudio.h"
#include "analysis/TagWriter.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

using fixtures::Bytes;
using fixtures::Concat;

Bytes Audio() {
    return fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 20);
}

Bytes OldTag() {
    fixtures::TagSpec tag;
    tag.Title = "Old title";
    tag.Genre = 3;
    return fixtures::TagBlock(tag);
}

fixtures::TagSpec NewShape() {
    return fixtures::TrackTag("New title", "New artist", "", "", "", 4, 8);
}

Bytes NewTag() {
    return fixtures::TagBlock(NewShape());
}

void Edit(TMPEGAudio& audio) {
    fixtures::EditFields(audio, NewShape());
}

Bytes Head(const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

Bytes Tail(const Bytes& bytes, std::size_t from) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end());
}

enum class Operation { Save, Delete };

// How the operation ends: a result code, or an error thrown with its errno
// and what it says the file holds.
struct Outcome {
    bool Throws = false;
    int Value = 0;
    TWriteState State = TWriteState::Unchanged;
    int UndoError = 0;
};
Outcome Returns(int result) {
    return {false, result};
}
Outcome Throws(int error, TWriteState state = TWriteState::Unchanged, int undoError = 0) {
    return {true, error, state, undoError};
}

using Guard = std::shared_ptr<void>;

struct FaultCase {
    const char* Name;
    Operation Op;
    Bytes Before;
    // Sets the fault up on the analysed file; the fault lasts as long as the
    // guard it returns. An empty guard with a reason in `skip` skips the case.
    std::function<Guard(const std::string& path, std::string& skip)> Inject;
    Outcome Expected;
    Bytes After; // the file once the fault has gone
    // The record's title afterwards: the edit when no analysis ran since,
    // else what the file holds.
    const char* Title;
    // A fault at a step of the write itself, through the writer's seam.
    std::function<int(TWriteStep)> StepFault = nullptr;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.Name;
}

Guard SizeLimit(std::int64_t bytes) {
    return std::make_shared<fixtures::FileSizeLimit>(static_cast<std::uint64_t>(bytes));
}

auto LimitAt(std::int64_t fromEnd) {
    return [fromEnd](const std::string& path, std::string&) -> Guard {
        struct stat st {};
        if (stat(path.c_str(), &st) != 0) throw std::runtime_error("cannot stat " + path);
        return SizeLimit(st.st_size + fromEnd);
    };
}

Guard MakeUnwritable(const std::string& path, std::string& skip) {
    auto guard = std::make_shared<fixtures::Unwritable>(path);
    if (guard->Active()) return guard;
    skip = guard->Reason();
    return nullptr;
}

auto Away(bool folder) {
    return [folder](const std::string& path, std::string&) -> Guard {
        return std::make_shared<fixtures::FileAway>(path, folder);
    };
}

auto NoFault(const std::string&, std::string&) -> Guard {
    return std::make_shared<int>(0);
}

// Fails one step of the write with `error`.
std::function<int(TWriteStep)> FailStep(TWriteStep step, int error) {
    return [step, error](TWriteStep now) { return now == step ? error : 0; };
}

auto CutTo(std::size_t size) {
    return [size](const std::string& path, std::string&) -> Guard {
        if (truncate(path.c_str(), static_cast<off_t>(size)) != 0)
            throw std::runtime_error("cannot truncate " + path);
        return std::make_shared<int>(0);
    };
}

class WriteFault : public testing::TestWithParam<FaultCase> {};

TEST_P(WriteFault, LosesNothingAndTheObjectCarriesOn) {
    const FaultCase& c = GetParam();
    // Searchable by "nobody", for the case that becomes it.
    fixtures::TempFolder folder(0755);
    const std::string path = folder.Write("x.mp3", c.Before);
    TMPEGAudio audio;
    audio.SetFileName(path);
    ASSERT_TRUE(audio.IsValid());
    Edit(audio);

    std::optional<Outcome> got;
    std::string message;
    {
        std::string skip;
        const Guard fault = c.Inject(path, skip);
        if (!fault) {
            GTEST_SKIP() << skip;
        }
        audio.WriteOptions.Fault = c.StepFault;
        try {
            got = Returns(c.Op == Operation::Save ? audio.SaveTag() : audio.DeleteTag());
        } catch (const TTagWriteError& e) {
            got = Throws(e.code().value(), e.State(), e.UndoError());
            message = e.what();
        }
        audio.WriteOptions.Fault = nullptr;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Throws, c.Expected.Throws);
    EXPECT_EQ(got->Value, c.Expected.Value) << message;
    EXPECT_EQ(got->State, c.Expected.State) << message;
    EXPECT_EQ(got->UndoError, c.Expected.UndoError) << message;
    if (got->Throws) {
        EXPECT_NE(message.find(path), std::string::npos) << message;
    }
    EXPECT_EQ(fixtures::ReadFileBytes(path), c.After);
    EXPECT_EQ(audio.Info.Title, c.Title);
    // Kept from the analysis before, or read again: either way the length
    // of what the file holds, since the record must not lie about the file.
    EXPECT_EQ(audio.Info.FileLength, static_cast<std::int64_t>(c.After.size()));

    // The same object analyses and saves once the fault is gone.
    ASSERT_EQ(audio.LoadFile(), 0);
    ASSERT_TRUE(audio.IsValid());
    Edit(audio);
    ASSERT_EQ(audio.SaveTag(), 0);
    const Bytes after = c.After;
    const bool tagged = after.size() > 128 && std::equal(after.end() - 128, after.end() - 125,
                                                         std::string("TAG").begin());
    EXPECT_EQ(fixtures::ReadFileBytes(path),
              Concat({tagged ? Head(after, after.size() - 128) : after, NewTag()}));
    EXPECT_TRUE(audio.HasTag());
    EXPECT_EQ(audio.Info.Title, "New title");
}

const Bytes Untagged = Audio();
const Bytes Tagged = Concat({Audio(), OldTag()});
const auto UntaggedSize = static_cast<std::int64_t>(Audio().size());

INSTANTIATE_TEST_SUITE_P(
    Faults, WriteFault,
    testing::Values(
        // A file-size limit stops the append: at once, or part of the way
        // (the kernel writes up to the limit, then fails).
        FaultCase{"AppendAtTheSizeLimit", Operation::Save, Untagged, LimitAt(0), Throws(EFBIG),
                  Untagged, "New title"},
        FaultCase{"AppendStoppedInsideTheBlock", Operation::Save, Untagged, LimitAt(50),
                  Throws(EFBIG), Untagged, "New title"},
        FaultCase{"AppendStoppedOneByteShort", Operation::Save, Untagged, LimitAt(127),
                  Throws(EFBIG), Untagged, "New title"},
        // A limit below the size of the file stops even the overwrite of an
        // old tag half-way: the old block must come back whole.
        FaultCase{"OverwriteStoppedInsideTheOldTag", Operation::Save, Tagged, LimitAt(-64),
                  Throws(EFBIG), Tagged, "New title"},
        // Replacing a tag does not grow the file, and removing one shrinks it.
        FaultCase{"OverwriteAtTheSizeLimit", Operation::Save, Tagged, LimitAt(0), Returns(0),
                  Concat({Untagged, NewTag()}), "New title"},
        FaultCase{"RemoveBelowTheSizeLimit", Operation::Delete, Tagged,
                  [](const std::string&, std::string&) { return SizeLimit(UntaggedSize / 2); },
                  Returns(0), Untagged, ""},
        // Gone, or something else in its place, between analysis and save.
        FaultCase{"SaveOnADeletedFile", Operation::Save, Tagged, Away(false), Returns(-1), Tagged,
                  "New title"},
        FaultCase{"RemoveOnADeletedFile", Operation::Delete, Tagged, Away(false), Returns(-1),
                  Tagged, "New title"},
        FaultCase{"SaveOnAFolder", Operation::Save, Tagged, Away(true), Returns(-1), Tagged,
                  "New title"},
        FaultCase{"RemoveOnAFolder", Operation::Delete, Tagged, Away(true), Returns(-1), Tagged,
                  "New title"},
        FaultCase{"SaveOnAFileMadeUnwritable", Operation::Save, Tagged, MakeUnwritable,
                  Returns(EACCES), Tagged, "Old title"},
        FaultCase{"RemoveOnAFileMadeUnwritable", Operation::Delete, Tagged, MakeUnwritable,
                  Returns(EACCES), Tagged, "Old title"},
        // Shortened behind the analysis' back: what is there now is kept, and
        // the block goes behind it (a cut block is no longer a tag).
        FaultCase{"SaveOnAFileWhoseTagWasCut", Operation::Save, Tagged, CutTo(Untagged.size()),
                  Returns(0), Concat({Untagged, NewTag()}), "New title"},
        FaultCase{"SaveOnAFileCutInsideItsTag", Operation::Save, Tagged, CutTo(Tagged.size() - 10),
                  Returns(0), Concat({Head(Tagged, Tagged.size() - 10), NewTag()}), "New title"},
        FaultCase{"SaveOnAFileCutInsideItsAudio", Operation::Save, Tagged,
                  CutTo(Untagged.size() - 1000), Returns(0),
                  Concat({Head(Untagged, Untagged.size() - 1000), NewTag()}), "New title"},
        FaultCase{"RemoveOnAFileCutInsideItsTag", Operation::Delete, Tagged,
                  CutTo(Tagged.size() - 10), Returns(0), Head(Tagged, Tagged.size() - 10), ""},
        // The disk does not confirm a change already in the file: it says
        // so, and the record shows the file as it now is.
        FaultCase{"SaveWhoseFlushFails", Operation::Save, Untagged, NoFault,
                  Throws(EIO, TWriteState::NotConfirmed), Concat({Untagged, NewTag()}), "New title",
                  FailStep(TWriteStep::Flush, EIO)},
        FaultCase{"RemoveWhoseFlushFails", Operation::Delete, Tagged, NoFault,
                  Throws(EDQUOT, TWriteState::NotConfirmed), Untagged, "",
                  FailStep(TWriteStep::Flush, EDQUOT)},
        // A write that fails and cannot be undone either: part of the new
        // block stays, and the record shows that.
        FaultCase{"AppendStoppedAndNotUndone", Operation::Save, Untagged, LimitAt(50),
                  Throws(EFBIG, TWriteState::MayBeMixed, EIO),
                  Concat({Untagged, Head(NewTag(), 50)}), "", FailStep(TWriteStep::Undo, EIO)},
        FaultCase{"OverwriteStoppedAndNotUndone", Operation::Save, Tagged, LimitAt(-64),
                  Throws(EFBIG, TWriteState::MayBeMixed, EIO),
                  Concat({Untagged, Head(NewTag(), 64), Tail(OldTag(), 64)}), "New title",
                  FailStep(TWriteStep::Undo, EIO)},
        // A write refused before a byte went: nothing to undo.
        FaultCase{"WriteRefusedAtOnce", Operation::Save, Tagged, NoFault, Throws(EIO), Tagged,
                  "New title", FailStep(TWriteStep::Write, EIO)}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.Name; });

// A full file system, where the machine lets us mount a small tmpfs. The
// audio file is made to end at a page boundary, or `room` bytes before one,
// so that the append finds no page or only part of one; replacing an old tag
// needs no new page and succeeds even on the full file system.
TEST(WriteFault, AFullFileSystemLosesNothing) {
    struct Case {
        const char* Name;
        bool Tagged;
        std::size_t Room; // free bytes in the file's last page
        bool Fails;
    };
    const Case cases[] = {{"no room", false, 0, true},
                          {"room for 50 bytes", false, 50, true},
                          {"old tag replaced in place", true, 0, false}};
    constexpr std::size_t Page = 4096;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fixtures::TempFolder folder;
        const std::string root = folder.Path();
        const fixtures::ChildOutcome outcome =
            fixtures::RunOnSmallFileSystem(root, 16 * Page, [&]() -> std::string {
                // Junk after the frames is still audio data the save must keep.
                Bytes before = Audio();
                before.resize(2 * Page - c.Room - (c.Tagged ? 128 : 0), 0x20);
                if (c.Tagged) before = Concat({before, OldTag()});
                const std::string path = root + "/x.mp3";
                fixtures::WriteFileBytes(path, before);
                TMPEGAudio audio;
                audio.SetFileName(path);
                if (!audio.IsValid()) return "the file was not analysed";
                fixtures::FillFileSystem(root + "/filler");
                Edit(audio);
                try {
                    if (audio.SaveTag() != 0) return "SaveTag gave a result code";
                    if (c.Fails) return "SaveTag succeeded on a full file system";
                } catch (const std::system_error& e) {
                    if (!c.Fails) return std::string("SaveTag threw: ") + e.what();
                    if (e.code().value() != ENOSPC)
                        return std::string("SaveTag threw another error: ") + e.what();
                }
                const Bytes expected =
                    c.Fails ? before : Concat({Head(before, before.size() - 128), NewTag()});
                if (fixtures::ReadFileBytes(path) != expected) return "the file changed";
                // Room again: the same object saves.
                if (unlink((root + "/filler").c_str()) != 0) return "cannot remove the filler";
                if (audio.LoadFile() != 0) return "the file no longer analyses";
                Edit(audio);
                if (audio.SaveTag() != 0) return "SaveTag failed with room on the disk";
                const Bytes untagged = c.Tagged ? Head(before, before.size() - 128) : before;
                if (fixtures::ReadFileBytes(path) != Concat({untagged, NewTag()}))
                    return "the second save wrote something else";
                return {};
            });
        if (!outcome.Ran) {
            GTEST_SKIP() << outcome.Message;
        }
        EXPECT_EQ(outcome.Message, "");
    }
}

} // namespace
