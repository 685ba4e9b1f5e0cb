// A tag change writes the file it analysed, under a lock that other writers
// wait for, and starts again when the file's length changed under it. The
// writer's seam runs a step between the analysis and the write, where a
// program sharing the folder or the file would do its worst.

#include "AudioFixtures.h"
#include "TagEdits.h"
#include "TempFolder.h"
#include "analysis/MPEGAudio.h"
#include "analysis/PosixFile.h"
#include "analysis/TagBlock.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

using fixtures::Bytes;
using fixtures::Concat;
using fixtures::ReadFileBytes;
using namespace std::chrono_literals;

Bytes Audio() {
    return fixtures::ConstantRateAudio(fixtures::FrameSpec{}, 20);
}

Bytes Tag(const std::string& title, const std::string& artist = "Old artist") {
    return fixtures::TagBlock(fixtures::TrackTag(title, artist, "", "", "", 1, 2));
}

Bytes Head(const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

TTagBlock AsBlock(const Bytes& bytes) {
    TTagBlock block{};
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

enum class Operation { Save, Delete };

std::int32_t RunOperation(TMPEGAudio& audio, Operation op) {
    return op == Operation::Save ? audio.SaveTag() : audio.DeleteTag();
}

void Cut(const std::string& path, std::size_t size) {
    if (truncate(path.c_str(), static_cast<off_t>(size)) != 0)
        throw std::runtime_error("cannot truncate " + path);
}

// Puts a symbolic link to `target` where the file at `path` was; the file
// itself lives on as `path`.moved.
void SwapForLink(const std::string& path, const std::string& target) {
    if (rename(path.c_str(), (path + ".moved").c_str()) != 0 ||
        symlink(target.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot swap " + path);
}

TEST(TagChange, TheFileWrittenIsTheFileAnalysed) {
    struct Case {
        const char* Name;
        Operation Op;
        bool SwapInsideTheChange; // else between the display's analysis and the call
        std::int32_t Result;
        Bytes Analysed; // the file first analysed, found afterwards as .moved
    };
    const Bytes tagged = Concat({Audio(), Tag("Old title")});
    const Bytes saved = Concat({Audio(), Tag("New title", "New artist")});
    const Case cases[] = {
        // The change reads the path again: another file there is refused.
        {"save after the swap", Operation::Save, false, ResultFileReplaced, tagged},
        {"remove after the swap", Operation::Delete, false, ResultFileReplaced, tagged},
        // Inside the change it writes through the descriptor it analysed.
        {"save during the swap", Operation::Save, true, 0, saved},
        {"remove during the swap", Operation::Delete, true, 0, Audio()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fixtures::TempFolder folder;
        const std::string path = folder.Write("a.mp3", tagged);
        // Audio too, so that no check of the content would save it.
        const Bytes other = Concat({Audio(), Tag("Someone else's")});
        const std::string victim = folder.Write("victim.mp3", other);
        TMPEGAudio audio;
        audio.SetFileName(path);
        ASSERT_TRUE(audio.IsValid());
        fixtures::EditFields(audio,
                             fixtures::TrackTag("New title", "New artist", "", "", "", 1, 2));
        if (c.SwapInsideTheChange)
            audio.WriteOptions.BeforeWrite = [&] { SwapForLink(path, victim); };
        else
            SwapForLink(path, victim);

        EXPECT_EQ(RunOperation(audio, c.Op), c.Result);
        EXPECT_EQ(ReadFileBytes(victim), other);
        EXPECT_EQ(ReadFileBytes(path + ".moved"), c.Analysed);
        // The record shows what it read last: the file the path leads to
        // when refused, the file written otherwise.
        EXPECT_EQ(audio.Info.Title,
                  c.Result == 0 ? (c.Op == Operation::Save ? "New title" : "") : "Someone else's");
    }
}

TEST(TagChange, ALengthChangedUnderTheWriteIsAnalysedAgain) {
    const Bytes audio = Audio();
    const Bytes tagged = Concat({audio, Tag("Old title")});
    const Bytes newTag = Tag("New title", "New artist");
    const Bytes junk = fixtures::Filler(100);
    struct Case {
        const char* Name;
        Operation Op;
        // What another program does to the file before the n-th write.
        std::function<void(const std::string& path, int call)> Meddle;
        std::int32_t Result;
        Bytes After;
        int Analyses; // of the change, before writing
    };
    const auto cutOnce = [&](std::size_t size) {
        return [size](const std::string& path, int call) {
            if (call == 0) Cut(path, size);
        };
    };
    const Case cases[] = {
        // Not grown back with zeros to the analysed length.
        {"save on a file cut inside its audio", Operation::Save, cutOnce(audio.size() - 1000), 0,
         Concat({Head(audio, audio.size() - 1000), newTag}), 2},
        {"remove on a file cut inside its audio", Operation::Delete, cutOnce(audio.size() - 1000),
         0, Head(audio, audio.size() - 1000), 2},
        // Bytes another program appended are not overwritten.
        {"save on a file grown at its end", Operation::Save,
         [&](const std::string& path, int call) {
             if (call == 0) fixtures::WriteFileBytes(path, Concat({tagged, junk}));
         },
         0, Concat({tagged, junk, newTag}), 2},
        // A file that never holds still is left alone.
        {"save on a file that keeps changing", Operation::Save,
         [&](const std::string& path, int call) {
             Cut(path, tagged.size() - 10 * static_cast<std::size_t>(call + 1));
         },
         EWOULDBLOCK, Head(tagged, tagged.size() - 30), TagChangeAttempts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fixtures::TempFolder folder;
        const std::string path = folder.Write("a.mp3", tagged);
        TMPEGAudio audio;
        audio.AutoLoad = false;
        audio.SetFileName(path);
        int calls = 0;
        audio.WriteOptions.BeforeWrite = [&] { c.Meddle(path, calls++); };
        int analyses = 0;
        const auto edit = [&](TMPEGAudio&, std::int32_t) {
            ++analyses;
            return c.Op == Operation::Save ? TTagChange::WriteBlock(AsBlock(newTag))
                                           : TTagChange::RemoveBlock();
        };
        EXPECT_EQ(audio.ChangeTag(edit), c.Result);
        EXPECT_EQ(ReadFileBytes(path), c.After);
        EXPECT_EQ(analyses, c.Analyses);
        EXPECT_EQ(audio.Info.FileLength, static_cast<std::int64_t>(c.After.size()));
    }
}

// Each writer changes one field of what it reads under the lock, as two
// `mirolta set` runs do; the second must see the first one's title.
TEST(TagChange, TwoWritersTakeTurns) {
    fixtures::TempFolder folder;
    const std::string path = folder.Write("a.mp3", Concat({Audio(), Tag("Old title")}));
    const auto setField = [](void (TMPEGAudio::*setter)(std::string_view), std::string text) {
        return [setter, text](TMPEGAudio& current, std::int32_t) {
            (current.*setter)(text);
            return TTagChange::WriteBlock(BuildTagBlock(current.Info));
        };
    };
    TMPEGAudio first, second;
    for (TMPEGAudio* audio : {&first, &second}) {
        audio->AutoLoad = false;
        audio->SetFileName(path);
    }
    std::atomic<bool> secondDone{false};
    std::thread other;
    first.WriteOptions.BeforeWrite = [&] {
        other = std::thread([&] {
            EXPECT_EQ(second.ChangeTag(setField(&TMPEGAudio::SetArtist, "Second artist")), 0);
            secondDone = true;
        });
        // Time for the second writer to get as far as it can.
        std::this_thread::sleep_for(200ms);
        EXPECT_FALSE(secondDone) << "the second writer did not wait for the first";
    };
    EXPECT_EQ(first.ChangeTag(setField(&TMPEGAudio::SetTitle, "First title")), 0);
    other.join();

    TMPEGAudio after;
    after.SetFileName(path);
    EXPECT_EQ(after.Info.Title, "First title");
    EXPECT_EQ(after.Info.Artist, "Second artist");
}

TEST(TagChange, ALockHeldElsewhereIsWaitedForABoundedTime) {
    struct Case {
        const char* Name;
        std::chrono::milliseconds HeldFor; // 0: for the whole wait
        std::int32_t Result;
    };
    const Case cases[] = {{"held throughout", 0ms, EWOULDBLOCK}, {"let go in time", 50ms, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fixtures::TempFolder folder;
        const Bytes before = Concat({Audio(), Tag("Old title")});
        const std::string path = folder.Write("a.mp3", before);
        TPosixFile holder;
        ASSERT_EQ(holder.Open(path, O_RDWR), 0);
        ASSERT_EQ(holder.TryLock(), 0);
        std::thread release;
        if (c.HeldFor > 0ms)
            release = std::thread([&] {
                std::this_thread::sleep_for(c.HeldFor);
                holder.Close();
            });

        TMPEGAudio audio;
        audio.SetFileName(path);
        fixtures::EditFields(audio,
                             fixtures::TrackTag("New title", "New artist", "", "", "", 1, 2));
        audio.WriteOptions.LockWait = c.HeldFor > 0ms ? 10s : 100ms;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(audio.SaveTag(), c.Result);
        if (release.joinable()) release.join();
        if (c.Result != 0) {
            EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
            EXPECT_EQ(ReadFileBytes(path), before);
            // Refused: the record shows the file's own tag, as for a file
            // that cannot be opened.
            EXPECT_EQ(audio.Info.Title, "Old title");
        } else {
            EXPECT_EQ(ReadFileBytes(path), Concat({Audio(), Tag("New title", "New artist")}));
        }
    }
}

// A writer that waited for the lock while another replaced the file (a
// copy renamed over its name) must not write into the file that has no name
// any more: the change would be lost with it.
TEST(TagChange, AFileReplacedDuringTheWaitForItsLockIsLeftAlone) {
    fixtures::TempFolder folder;
    const std::string path = folder.Write("a.mp3", Concat({Audio(), Tag("Old title")}));
    const Bytes replacement = Concat({Audio(), Tag("Replacement")});
    TPosixFile holder;
    ASSERT_EQ(holder.Open(path, O_RDWR), 0);
    ASSERT_EQ(holder.TryLock(), 0);
    TMPEGAudio audio;
    audio.SetFileName(path);
    audio.SetTitle("New title");
    audio.WriteOptions.LockWait = 10s;
    std::thread replace([&] {
        std::this_thread::sleep_for(50ms);
        const std::string fresh = folder.Write("fresh.mp3", replacement);
        ASSERT_EQ(rename(fresh.c_str(), path.c_str()), 0);
        holder.Close();
    });
    EXPECT_EQ(audio.SaveTag(), ResultFileReplaced);
    replace.join();
    EXPECT_EQ(ReadFileBytes(path), replacement);
}

// A batch that syncs the file system once at its end asks for no flush of
// each file: a flush that would fail is never made.
TEST(TagChange, ACallerThatSyncsItselfIsNotFlushedPerFile) {
    fixtures::TempFolder folder;
    const std::string path = folder.Write("a.mp3", Audio());
    TMPEGAudio audio;
    audio.SetFileName(path);
    audio.SetTitle("New title");
    audio.WriteOptions.Sync = TSyncMode::Caller;
    audio.WriteOptions.Fault = [](TWriteStep step) { return step == TWriteStep::Flush ? EIO : 0; };
    EXPECT_EQ(audio.SaveTag(), 0);
    EXPECT_TRUE(audio.HasTag());
    EXPECT_EQ(audio.Info.Title, "New title");
}

} // namespace
