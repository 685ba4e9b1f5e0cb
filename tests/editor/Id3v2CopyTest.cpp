// Copying ID3v1 tags into ID3v2 tags on real files: tags written by TagLib,
// the result read back by mutagen, which parses every frame without TagLib.
// Every frame but those written is kept, those are what the preview said,
// pictures are the same bytes, v2.3 stays v2.3 and v2.4 v2.4, the audio is
// untouched, whether the tag is written in place or the file replaced; and
// the undo gives back the old file byte for byte, also after a crash at any
// step (made in a child process that ends itself there).

#include "editor/batch/AsciiText.h"
#include "editor/batch/BatchUndo.h"
#include "editor/batch/BatchWriter.h"
#include "editor/batch/Id3v2CopyBatch.h"

#include "AudioFixtures.h"
#include "ChildProcess.h"
#include "MutagenRead.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/privateframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/uniquefileidentifierframe.h>
#include <taglib/unsynchronizedlyricsframe.h>

#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using namespace fixtures;
using Json = nlohmann::json;

const std::string LongTitle = "A Title That Runs On Well Past Thirty Bytes";

Bytes Audio() {
    return ConstantRateAudio(FrameSpec{}, 40);
}

// What the ID3v1 tag holds: the ID3v2 title cut to 30 bytes, the artist in
// ASCII, the same album, year and genre, another track and a longer
// comment, so that two frames change and five stay.
TagSpec Id3v1() {
    // The ID3v2 tag in TagLibFile has track 5 and "Old comment", so track 6 and this comment are
    // the two that differ. The comment has exactly 28 bytes, as many as fit beside a track number.
    return TrackTag(LongTitle.substr(0, 30), "Motorhead", "Ace of Spades", "1980",
                    "A comment longer than before", 6, 17);
}

// Cuts the padding off the tag TagLib wrote, so that a tag that grows
// cannot fit.
void CutPadding(const std::string& path) {
    Bytes bytes = ReadFileBytes(path);
    // The size in an ID3v2 header is syncsafe, seven bits to a byte, and leaves out the 10 bytes
    // of the header: 00 00 02 01 means 2 * 128 + 1 = 257.
    const std::size_t size = (std::size_t{bytes[6]} << 21) | (std::size_t{bytes[7]} << 14) |
                             (std::size_t{bytes[8]} << 7) | bytes[9];
    // The offset just past the tag, padding included. The loop walks back from there over the
    // zeros and stops at the header at the latest.
    std::size_t end = 10 + size;
    while (end > 10 && bytes[end - 1] == 0)
        --end;
    // A frame's last byte may be a zero of its own: a text's terminator.
    end += 1;
    bytes.erase(bytes.begin() + static_cast<long>(end),
                bytes.begin() + 10 + static_cast<long>(size));
    // The header has to state the new size, or a reader would take the first audio bytes for the
    // tag's. A body of 300 bytes is written as 00 00 02 2C, since 2 * 128 + 44 = 300.
    const std::size_t body = end - 10;
    bytes[6] = (body >> 21) & 0x7F;
    bytes[7] = (body >> 14) & 0x7F;
    bytes[8] = (body >> 7) & 0x7F;
    bytes[9] = body & 0x7F;
    WriteFileBytes(path, bytes);
}

// A file with the ID3v1 tag above and, for major 3 or 4, an ID3v2 tag as
// TagLib writes one for a collection: the seven frames, a described
// comment, a picture, lyrics, user texts, a private frame, a file id.
std::string TagLibFile(const TempFolder& dir, const std::string& name, int major, bool room) {
    // The ID3v1 block goes at the very end of the file, after the audio. With major 0 this is the
    // whole file.
    const std::string path = dir.Write(name, Concat({Audio(), TagBlock(Id3v1())}));
    if (major == 0) return path;
    {
        // The block around the TagLib file closes it before CutPadding reads and rewrites the same
        // path. The second argument skips reading the audio properties.
        TagLib::MPEG::File file(path.c_str(), false);
        TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
        tag->setTitle(LongTitle);
        tag->setArtist(TagLib::String("Motörhead", TagLib::String::UTF8));
        tag->setAlbum("Ace of Spades");
        tag->setYear(1980);
        tag->setTrack(5);
        tag->setGenre("Rock");
        tag->setComment("Old comment");
        // This comment shares the id COMM with "Old comment" and differs by its description, so a
        // copy that replaced every COMM frame would lose it. The tag owns each frame after
        // addFrame, so none is deleted here.
        auto* normalised = new TagLib::ID3v2::CommentsFrame(TagLib::String::Latin1);
        normalised->setDescription("iTunNORM");
        normalised->setText(" 0000012F 00000130");
        tag->addFrame(normalised);
        auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
        picture->setMimeType("image/png");
        picture->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
        TagLib::ByteVector image;
        // The low byte of i * 7 runs through all 256 values, as 7 is odd, so the picture holds
        // zeros and FF bytes (i = 73 gives 511, FF), which a careless rewrite would end at or
        // escape.
        for (int i = 0; i < 5000; ++i)
            image.append(static_cast<char>(i * 7));
        picture->setPicture(image);
        tag->addFrame(picture);
        auto* lyrics = new TagLib::ID3v2::UnsynchronizedLyricsFrame(TagLib::String::UTF16);
        lyrics->setText(TagLib::String("Шёл дождь\nall night", TagLib::String::UTF8));
        tag->addFrame(lyrics);
        auto* user = new TagLib::ID3v2::UserTextIdentificationFrame(TagLib::String::Latin1);
        user->setDescription("MusicBrainz Album Id");
        user->setText("4f2b5a8e");
        tag->addFrame(user);
        auto* composer = new TagLib::ID3v2::TextIdentificationFrame("TCOM", TagLib::String::Latin1);
        composer->setText("Kilmister");
        tag->addFrame(composer);
        auto* priv = new TagLib::ID3v2::PrivateFrame;
        priv->setOwner("korvid.test");
        // The length is given because the data begins with a zero byte, where a C string would
        // end.
        priv->setData(TagLib::ByteVector("\x00\x01\x02\xFF", 4));
        tag->addFrame(priv);
        tag->addFrame(
            new TagLib::ID3v2::UniqueFileIdentifierFrame("http://musicbrainz.org", "abc-123"));
        // Only the ID3v2 tag is saved, and StripNone leaves the ID3v1 block in place, which the
        // copy reads later.
        file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone,
                  major == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4);
    }
    if (!room) CutPadding(path);
    return path;
}

// On failure the test is marked failed and an empty object comes back, so that a caller asking for
// "tag" with a default gets false instead of a parse error.
Json ReadWithMutagen(const std::string& path) {
    std::string error;
    const std::string text = MutagenTag(path, error);
    if (text.empty()) {
        ADD_FAILURE() << error;
        return Json::object();
    }
    return Json::parse(text);
}

TAsciiRule IcuAscii() {
    // Held by a shared pointer, so that copies of the rule use one transliterator and it lives as
    // long as the last of them.
    auto rules = std::make_shared<TAsciiTransliterator>();
    return [rules](std::string_view text) { return rules->ToAscii(text); };
}

// The size counts the 10-byte header, and a file that does not begin with "ID3" gives 0, so
// AudioOf then returns the whole file.
std::size_t TagSize(const Bytes& file) {
    if (file.size() < 10 || file[0] != 'I' || file[1] != 'D' || file[2] != '3') return 0;
    return 10 + ((std::size_t{file[6]} << 21) | (std::size_t{file[7]} << 14) |
                 (std::size_t{file[8]} << 7) | file[9]);
}

// Everything behind the ID3v2 tag, the ID3v1 block at the end included: comparing it shows that
// the copy's source was not changed either.
Bytes AudioOf(const Bytes& file) {
    return Bytes(file.begin() + static_cast<long>(TagSize(file)), file.end());
}

TFileTime ModifiedOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return {st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

void SetOldTime(const std::string& path) {
    // A time long past, with nanoseconds that are not round: an undo that left the time of its own
    // write, or dropped the nanoseconds, would show.
    const timespec times[2] = {{1000000000, 123456789}, {1000000000, 123456789}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// The tests read rows, run the batch on them and then undo it, all against one journal inside the
// temporary folder. Dir is declared before Journal because the journal's path is taken from it.
class Id3v2Copy : public testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!MutagenAvailable(why)) GTEST_SKIP() << why;
    }

    // The row carries the plan and the way of writing before anything is written; the tests use it
    // as the preview to hold the result against.
    TId3v2CopyRow Read(const std::string& path) {
        return ReadId3v2CopyRow(path, 2048, Encoding, Ascii);
    }
    // Reads each row just before the batch. A test that has to change a file between the two
    // builds its rows itself and calls CopyToId3v2.
    TBatchOutcome Copy(const std::vector<std::string>& paths,
                       const TId3v2CopyOptions& options = {}) {
        std::vector<TId3v2CopyRow> rows;
        for (const std::string& path : paths)
            rows.push_back(Read(path));
        return CopyToId3v2(rows, Journal, {}, options);
    }
    TBatchOutcome Undo() {
        TLockedBlockWriter writer;
        return UndoLastBatch(Journal, writer, {});
    }
    TBatchOutcome Complete() {
        TLockedBlockWriter writer;
        return CompleteLastBatch(Journal, writer, {});
    }

    TempFolder Dir;
    TJournalStore Journal{Dir.Path("state/korvid")};
    TTagEncoding Encoding;
    TAsciiRule Ascii = IcuAscii();
};

// Room says whether the tag keeps its padding, and Way is what reading the file must then decide
// on.
struct Shape {
    const char* Name;
    int Major; // 0: no ID3v2 tag
    bool Room;
    TId3v2CopyWay Way;
};

class Id3v2CopyShapes : public Id3v2Copy, public testing::WithParamInterface<Shape> {};

TEST_P(Id3v2CopyShapes, KeepsEveryOtherFrameWritesThePreviewAndUndoesByteForByte) {
    const Shape& shape = GetParam();
    const std::string path = TagLibFile(Dir, "song.mp3", shape.Major, shape.Room);
    // Set before the bytes and the time are noted, so that the undo is measured against this old
    // time.
    SetOldTime(path);
    const Bytes before = ReadFileBytes(path);
    const TFileTime modified = ModifiedOf(path);
    const Json old = ReadWithMutagen(path);

    const TId3v2CopyRow row = Read(path);
    ASSERT_EQ(row.Error, "");
    // The way is settled when the row is read, before the batch runs.
    EXPECT_EQ(row.Way, shape.Way);
    std::vector<std::string> changed;
    for (const TId3v2FrameChange& change : row.Plan.Changes)
        changed.push_back(change.FrameId);
    // Title and artist differ in the two tags too, but the ID3v1 forms are a cut and an ASCII form
    // of the longer ones, so they bring no change. The vector also fixes the order, track before
    // comment.
    if (shape.Major != 0)
        EXPECT_EQ(changed, (std::vector<std::string>{"TRCK", "COMM"}));
    else
        EXPECT_EQ(changed.size(), 7u);

    const TBatchOutcome outcome = CopyToId3v2({row}, Journal, {});
    ASSERT_EQ(outcome.Error, "");
    ASSERT_EQ(outcome.Done, 1u) << (outcome.Failures.empty() ? "" : outcome.Failures[0].Reason);
    const Json now = ReadWithMutagen(path);
    ASSERT_TRUE(now.value("tag", false));
    // A file without a tag gets a v2.3 one, so only major 4 leads to 2.4.
    EXPECT_EQ(now["version"], shape.Major == 4 ? "2.4" : "2.3");
    // The frames written read as the preview said; every other frame is
    // what it was, in every field and byte.
    for (const TId3v2FrameChange& change : row.Plan.Changes)
        EXPECT_EQ(now["texts"][change.FrameId], Json::array({change.New})) << change.FrameId;
    // Mutagen's key for a comment holds its description between the colons. "COMM::" is the plain
    // comment that the copy writes, while the one described as iTunNORM has another key and must
    // stay as it was.
    auto written = [&](const std::string& key) {
        for (const std::string& id : changed)
            if (key == id || (id == "COMM" && key.rfind("COMM::", 0) == 0)) return true;
        return false;
    };
    if (shape.Major != 0) {
        for (const auto& [key, frame] : old["frames"].items()) {
            if (written(key)) continue;
            // A frame that was lost reads as null here and so differs from the old one.
            EXPECT_EQ(now["frames"].value(key, Json()), frame) << key;
        }
        // The other direction: the loop above would not notice a frame that the copy added.
        for (const auto& [key, frame] : now["frames"].items())
            EXPECT_TRUE(written(key) || old["frames"].contains(key)) << "a frame more: " << key;
        EXPECT_EQ(now["pictures"], old["pictures"]);
        // Two empty lists would be equal as well, so the count makes sure that a picture was read
        // at all.
        EXPECT_EQ(now["pictures"].size(), 1u);
        EXPECT_EQ(now["unknown"], old["unknown"]);
        // The longer forms are still there, although the block offers 30 bytes of the title and an
        // ASCII artist.
        EXPECT_EQ(now["texts"]["TIT2"], Json::array({LongTitle}));
        EXPECT_EQ(now["texts"]["TPE1"], Json::array({"Motörhead"}));
    }
    const Bytes after = ReadFileBytes(path);
    EXPECT_EQ(AudioOf(after), AudioOf(before));

    const TBatchOutcome undo = Undo();
    ASSERT_EQ(undo.Error, "");
    EXPECT_EQ(undo.Done, 1u) << (undo.Failures.empty() ? "" : undo.Failures[0].Reason);
    // The whole file is compared, so the padding and the tag's header must come back as well, not
    // just the frames' values.
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(ModifiedOf(path), modified);
    EXPECT_EQ(Journal.Status().State, TJournalState::Undone);
}

// The comment grows from 11 to 28 bytes. With padding the tag takes that up in place; without it
// the audio would have to move, so the file is replaced, as it is when there is no tag to write
// into.
INSTANTIATE_TEST_SUITE_P(TagLibTags, Id3v2CopyShapes,
                         testing::Values(Shape{"v23_with_room", 3, true, TId3v2CopyWay::InPlace},
                                         Shape{"v24_with_room", 4, true, TId3v2CopyWay::InPlace},
                                         Shape{"v23_grown", 3, false, TId3v2CopyWay::Replaced},
                                         Shape{"v24_grown", 4, false, TId3v2CopyWay::Replaced},
                                         Shape{"no_tag", 0, false, TId3v2CopyWay::Replaced}),
                         [](const testing::TestParamInfo<Shape>& info) { return info.param.Name; });

// An ACL that gives "nobody" read access, as Linux holds it in the
// attribute system.posix_acl_access (the mask r--, as mode 0640 says).
std::string AclWithNamedUser() {
    // The attribute is a 4-byte version followed by entries of 8 bytes: tag, permissions, id. Five
    // entries make 4 + 5 * 8 = 44 bytes.
    std::string acl;
    auto add = [&](const void* value, std::size_t size) {
        acl.append(static_cast<const char*>(value), size);
    };
    // Entries that name no user or group carry the id FFFFFFFF.
    const std::uint32_t version = 2, none = 0xFFFFFFFF, nobody = 65534;
    add(&version, 4);
    auto entry = [&](std::uint16_t tag, std::uint16_t permissions, std::uint32_t id) {
        add(&tag, 2);
        add(&permissions, 2);
        add(&id, 4);
    };
    // The kernel wants the entries in this order, and a mask as soon as a user is named. Owner 6,
    // mask 4 and other 0 agree with the mode 0640, so setting the ACL does not alter the mode.
    entry(0x01, 6, none);   // user::rw-
    entry(0x02, 4, nobody); // user:nobody:r--
    entry(0x04, 4, none);   // group::r--
    entry(0x10, 4, none);   // mask::r--
    entry(0x20, 0, none);   // other::---
    return acl;
}

TEST_F(Id3v2Copy, ANewCopyKeepsModeAttributesAndAclsAndTheLinkToIt) {
    // Without room the file is replaced by a new one, which has none of the old file's mode, owner
    // or attributes unless the batch carries them over.
    const std::string real = TagLibFile(Dir, "real.mp3", 3, false);
    const std::string link = Dir.Path("link.mp3");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    // Root may give the new copy another user's ownership, as an in-place
    // write would have kept it.
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() == 0 && nobody) {
        ASSERT_EQ(chown(real.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    // The value has a zero in the middle, so a copy that treated it as a C string would keep one
    // byte of the three. A folder that cannot hold such attributes skips this check, not the whole
    // test.
    const bool attributes = setxattr(real.c_str(), "user.origin", "x\0y", 3, 0) == 0;
    if (!attributes) std::printf("the temporary folder keeps no user attributes; not tried\n");
    const std::string acl = AclWithNamedUser();
    const bool acls =
        setxattr(real.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
    if (!acls) std::printf("the temporary folder keeps no ACLs; not tried\n");
    struct stat before {};
    ASSERT_EQ(stat(real.c_str(), &before), 0);

    // The batch is given the link, not the file: a rename onto the link's own name would put a
    // regular file there and leave the real one as it was.
    const TBatchOutcome outcome = Copy({link});
    ASSERT_EQ(outcome.Done, 1u) << (outcome.Failures.empty() ? "" : outcome.Failures[0].Reason);
    struct stat linked {
    }, now{};
    // lstat looks at the link itself, while the stat below follows it to the file.
    ASSERT_EQ(lstat(link.c_str(), &linked), 0);
    EXPECT_TRUE(S_ISLNK(linked.st_mode)) << "the link was replaced, not the file";
    ASSERT_EQ(stat(real.c_str(), &now), 0);
    // The old file still exists while its successor is made, so a new inode number shows that the
    // file was replaced and that the checks below concern the new one.
    EXPECT_NE(now.st_ino, before.st_ino) << "the grown tag should have taken a new copy";
    EXPECT_EQ(now.st_mode & 07777, 0640u);
    EXPECT_EQ(now.st_uid, before.st_uid);
    EXPECT_EQ(now.st_gid, before.st_gid);
    if (attributes) {
        char value[8] = {};
        EXPECT_EQ(getxattr(real.c_str(), "user.origin", value, sizeof value), 3);
        EXPECT_EQ(std::string(value, 3), std::string("x\0y", 3));
    }
    if (acls) {
        // Room for two entries more than were set, so that an ACL which gained one is read and
        // found different instead of failing for lack of space.
        std::string held(acl.size() + 16, '\0');
        const ssize_t size =
            getxattr(real.c_str(), "system.posix_acl_access", held.data(), held.size());
        ASSERT_GT(size, 0);
        held.resize(static_cast<std::size_t>(size));
        EXPECT_EQ(held, acl);
    }
    // No temporary copy is left beside it.
    std::size_t entries = 0;
    for (const char* name : {"real.mp3", "link.mp3", "state"})
        entries += access(Dir.Path(name).c_str(), F_OK) == 0;
    EXPECT_EQ(entries, 3u);
}

TEST_F(Id3v2Copy, RefusesWhatItMustNotWrite) {
    const std::string linked = TagLibFile(Dir, "linked.mp3", 3, false);
    // With a second hard link, a new copy renamed over one name would leave the old content under
    // the other, so the batch has to refuse the file.
    ASSERT_EQ(link(linked.c_str(), Dir.Path("other-name.mp3").c_str()), 0);
    const std::string changed = TagLibFile(Dir, "changed.mp3", 4, true);
    const std::string locked = TagLibFile(Dir, "locked.mp3", 4, true);
    // All three are read before the changes below, so the row of the second file describes bytes
    // that are no longer there.
    std::vector<TId3v2CopyRow> rows = {Read(linked), Read(changed), Read(locked)};
    // Another program writes one file after it was read, and holds
    // another's lock.
    Bytes edited = ReadFileBytes(changed);
    // One bit is flipped and the file keeps its length, so its size cannot give the change away.
    edited[20] ^= 1;
    {
        std::FILE* file = std::fopen(changed.c_str(), "r+b");
        ASSERT_NE(file, nullptr);
        std::fseek(file, 20, SEEK_SET);
        std::fputc(edited[20], file);
        std::fclose(file);
    }
    // The lock is taken through a second opening of the file in this same process, so it must
    // belong to the opening and not to the process to keep the batch out. It is held until the
    // test ends.
    TPosixFile holder;
    ASSERT_EQ(holder.Open(locked, O_RDWR), 0);
    ASSERT_EQ(holder.TryLock(), 0);
    const Bytes lockedBefore = ReadFileBytes(locked);
    const Bytes linkedBefore = ReadFileBytes(linked);
    TId3v2CopyOptions options;
    // A short wait, because the lock is not released while the batch runs.
    options.Writes.LockWait = std::chrono::milliseconds(100);

    const TBatchOutcome outcome = CopyToId3v2(rows, Journal, {}, options);
    // One refusal does not end the batch: each file gets its own reason, and Files follows the
    // order of the rows.
    ASSERT_EQ(outcome.Failures.size(), 3u);
    EXPECT_NE(outcome.Files[0].Reason.find("hard links"), std::string::npos)
        << outcome.Files[0].Reason;
    EXPECT_NE(outcome.Files[1].Reason.find("changed since it was read"), std::string::npos)
        << outcome.Files[1].Reason;
    EXPECT_EQ(outcome.Files[2].Reason, "in use by another program");
    EXPECT_EQ(ReadFileBytes(linked), linkedBefore);
    EXPECT_EQ(ReadFileBytes(locked), lockedBefore);
    // The file holds the other program's edit, not the bytes that were read for the row.
    EXPECT_EQ(ReadFileBytes(changed), edited);
}

TEST_F(Id3v2Copy, RefusesAReadOnlyFileWithItsReason) {
    const std::string path = TagLibFile(Dir, "read-only.mp3", 3, true);
    // The child runs as another user and has to get into the folder. The file itself stays
    // readable but not writable, so reading the row works and only the write is refused.
    ASSERT_EQ(chmod(Dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const Bytes before = ReadFileBytes(path);
    // A journal folder of nobody's own, as the journal's trust asks.
    const std::string state = Dir.Path("nobody-state");
    ASSERT_EQ(mkdir(state.c_str(), 0700), 0);
    if (const passwd* nobody = getpwnam("nobody"); nobody && geteuid() == 0) {
        ASSERT_EQ(chown(state.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    // Run without privileges because root may write a file of mode 0444. The child reports by its
    // text, empty for success, since a failed expectation inside it would not reach the parent's
    // results.
    const ChildOutcome child = RunUnprivileged([&]() -> std::string {
        TJournalStore journal(state + "/korvid");
        const TBatchOutcome outcome = CopyToId3v2({Read(path)}, journal, {});
        // An error of the batch as a whole, such as a journal it cannot use, is told apart from
        // the refusal of the one file that is looked for.
        if (!outcome.Error.empty()) return "the batch did not start: " + outcome.Error;
        if (outcome.Failures.size() != 1) return "the read-only file was not refused";
        return outcome.Failures[0].Reason == "Permission denied"
                   ? std::string()
                   : "refused for another reason: " + outcome.Failures[0].Reason;
    });
    if (!child.Ran) GTEST_SKIP() << child.Message;
    EXPECT_EQ(child.Message, "");
    EXPECT_EQ(ReadFileBytes(path), before);
}

// The step at which a child process ends itself, as a crash would end the
// batch there: the n-th time the step is reached.
TId3v2CopyOptions CrashAt(const char* step, int nth) {
    TId3v2CopyOptions options;
    // Shared by pointer, so that copies of the function go on with one count. Only a matching step
    // is counted: with "rename" and 2 the first rename goes through and the process ends at the
    // second.
    auto count = std::make_shared<int>(0);
    options.Fault = [step, nth, count](const char* now) {
        // _exit runs no destructors and flushes nothing, so no cleanup happens that a crash would
        // not do. Returning 0 lets the batch go on.
        if (std::string(now) == step && ++*count == nth) _exit(7);
        return 0;
    };
    return options;
}

// An in-place write a crash cut short: the first half of the new bytes
// reached the file.
TId3v2CopyOptions CrashHalfWritten(const std::string& path, const TId3v2CopyRow& row) {
    // Cut to the tag's old size, because the rewrite is worked out from the tag alone. The file
    // must still be as it was when the row was read.
    Bytes tag = ReadFileBytes(path);
    tag.resize(row.OldTagSize);
    const TId3v2Rewrite rewrite = RewriteId3v2Tag(tag.data(), tag.size(), row.Plan.Frames());
    TId3v2CopyOptions options;
    // Path and rewrite are captured by value, as the options outlive this function. The first "in
    // place" step writes half of the new bytes where the change begins and ends the process.
    options.Fault = [path, rewrite](const char* now) {
        if (std::string(now) != "in place") return 0;
        TPosixFile file;
        if (file.Open(path, O_WRONLY) == 0)
            file.WriteAt(static_cast<std::int64_t>(rewrite.ChangeOffset), rewrite.NewBytes.data(),
                         rewrite.NewBytes.size() / 2);
        _exit(7);
    };
    return options;
}

TEST_F(Id3v2Copy, AfterACrashAtAnyStepUndoGivesTheOldBytesAndCompletionTheNew) {
    struct Crash {
        const char* Name;
        // A function of the paths, because the files are made anew for each round and the
        // half-written case needs a row of the first one.
        std::function<TId3v2CopyOptions(const std::vector<std::string>&)> Options;
    };
    // Two files of each way, so that a crash can fall between them.
    const Crash crashes[] = {
        {"while the first new copy is written", [](auto&) { return CrashAt("copy", 1); }},
        {"before the second rename", [](auto&) { return CrashAt("rename", 2); }},
        {"before the second write in place", [](auto&) { return CrashAt("in place", 2); }},
        {"in the middle of a write in place",
         [this](const std::vector<std::string>& paths) {
             return CrashHalfWritten(paths[0], Read(paths[0]));
         }},
    };
    for (const Crash& crash : crashes) {
        SCOPED_TRACE(crash.Name);
        for (bool complete : {false, true}) {
            SCOPED_TRACE(complete ? "completed" : "undone");
            TempFolder dir;
            TJournalStore journal(dir.Path("state/korvid"));
            // Two files that are written in place come first, then two that are replaced, so the
            // second "in place" falls on b-in-place and the second "rename" leaves one file
            // renamed and the other not.
            const std::vector<std::string> paths = {TagLibFile(dir, "a-in-place.mp3", 3, true),
                                                    TagLibFile(dir, "b-in-place.mp3", 4, true),
                                                    TagLibFile(dir, "c-grown.mp3", 3, false),
                                                    TagLibFile(dir, "d-new.mp3", 0, false)};
            std::vector<Bytes> before, after;
            for (const std::string& path : paths)
                before.push_back(ReadFileBytes(path));
            // What a batch left to finish writes, on copies of the files.
            {
                // The expected end state comes from an uninterrupted batch on copies with the same
                // bytes, with a journal of its own so that the one under test stays untouched.
                TempFolder whole;
                TJournalStore other(whole.Path("state/korvid"));
                std::vector<TId3v2CopyRow> rows;
                for (std::size_t i = 0; i < paths.size(); ++i)
                    rows.push_back(Read(whole.Write("f" + std::to_string(i), before[i])));
                ASSERT_EQ(CopyToId3v2(rows, other, {}).Done, paths.size());
                for (const TId3v2CopyRow& row : rows)
                    after.push_back(ReadFileBytes(row.Path()));
            }
            std::vector<TId3v2CopyRow> rows;
            for (const std::string& path : paths)
                rows.push_back(Read(path));
            const TId3v2CopyOptions options = crash.Options(paths);
            const ChildOutcome child = RunInChild([&]() -> std::string {
                CopyToId3v2(rows, journal, {}, options);
                // Reaching this line means the step was never hit, and the check of the message
                // below then fails. A child that ended itself gives no text, which is what the
                // test wants.
                return "the batch ran to its end";
            });
            ASSERT_TRUE(child.Ran) << child.Message;
            ASSERT_EQ(child.Message, "the child ended without a report");
            // The child shares no memory with the parent, so the parent can know of the broken
            // batch only from what the journal holds on disk.
            ASSERT_EQ(journal.Status().State, TJournalState::Interrupted);

            TLockedBlockWriter writer;
            // Both roads start from the same wreck: completing must reach the bytes of the
            // uninterrupted batch, undoing those before it.
            const TBatchOutcome outcome = complete ? CompleteLastBatch(journal, writer, {})
                                                   : UndoLastBatch(journal, writer, {});
            ASSERT_EQ(outcome.Error, "");
            // The text behind the check is evaluated only when it fails, and then there is a first
            // failure to index.
            EXPECT_TRUE(outcome.Failures.empty())
                << outcome.Failures[0].Path << ": " << outcome.Failures[0].Reason;
            for (std::size_t i = 0; i < paths.size(); ++i) {
                const Bytes now = ReadFileBytes(paths[i]);
                if (complete)
                    EXPECT_EQ(now, after[i]) << paths[i];
                else
                    EXPECT_EQ(now, before[i]) << paths[i];
            }
            // Nothing a crash left beside the files stays.
            std::size_t left = 0;
            // The name of a temporary copy follows from the batch's start, the file's index and
            // whether an undo made it, so both names are tried for each file.
            for (std::size_t i = 0; i < paths.size(); ++i)
                for (bool undo : {false, true})
                    left +=
                        access(dir.Path(Id3v2CopyTempName(journal.Status().Journal->Header.Started,
                                                          static_cast<std::uint32_t>(i), undo))
                                   .c_str(),
                               F_OK) == 0;
            EXPECT_EQ(left, 0u);
        }
    }
}

// Between a new copy's making and its rename the batch syncs, and another
// program may write the file meanwhile (one that takes no lock) or put
// another file under its name. Whether the batch kept the file open through
// that time or let it go and opens it again, the rename finds it out and
// writes nothing.
TEST_F(Id3v2Copy, ARenameFindsTheFileAsItsNewCopyWasMadeOrWritesNothing) {
    // The folder is passed along because the second change needs a place for its own file from
    // which it can rename it over the path.
    struct Change {
        const char* Name;
        std::function<void(const std::string& path, const std::string& dir)> Make;
        const char* Reason;
    };
    const Change changes[] = {
        {"bytes appended",
         [](const std::string& path, const std::string&) {
             std::FILE* file = std::fopen(path.c_str(), "ab");
             // Appending keeps the inode and changes the content; the rename in the other case
             // does the reverse and puts a different file under the name. Each is refused with a
             // reason of its own.
             if (file) {
                 std::fputc('x', file);
                 std::fclose(file);
             }
         },
         "changed since it was read"},
        {"another file under its name",
         [](const std::string& path, const std::string& dir) {
             const std::string other = dir + "/other.mp3";
             if (std::FILE* file = std::fopen(other.c_str(), "wb")) {
                 std::fputs("someone else's", file);
                 std::fclose(file);
             }
             rename(other.c_str(), path.c_str());
         },
         "another file has"},
    };
    for (const std::optional<std::size_t> keptOpen :
         {std::optional<std::size_t>(0), std::optional<std::size_t>()}) {
        // An optional that holds 0 counts as true here: the test is whether a limit is set, not
        // its value. A limit of 0 keeps no file open, an empty one leaves the default.
        SCOPED_TRACE(keptOpen ? "let go after the copy is made" : "kept open");
        for (const Change& change : changes) {
            SCOPED_TRACE(change.Name);
            TempFolder dir;
            TJournalStore journal(dir.Path("state/korvid"));
            // One file without room and one without a tag: both are replaced by new copies, so
            // both take the road that ends in a rename.
            const std::string kept = TagLibFile(dir, "a-kept.mp3", 3, false);
            const std::string changed = TagLibFile(dir, "b-changed.mp3", 0, false);
            const Bytes keptBefore = ReadFileBytes(kept);
            std::vector<TId3v2CopyRow> rows = {Read(kept), Read(changed)};
            TId3v2CopyOptions options;
            options.KeptOpen = keptOpen;
            const std::string folder = dir.Path();
            auto keeps = std::make_shared<int>(0);
            // The change is made once, at the second "keep", when the new copy of the second file
            // is due its rename. The captured references stay valid, since the batch runs within
            // this round.
            options.Fault = [&, keeps](const char* step) {
                if (std::string(step) == "keep" && ++*keeps == 2) change.Make(changed, folder);
                return 0;
            };
            // Worked out before the batch runs, while the file still has its first bytes.
            const Bytes changedNow = [&] {
                // What the change leaves, made on a copy beforehand.
                TempFolder other;
                const std::string copy = other.Write("b-changed.mp3", ReadFileBytes(changed));
                change.Make(copy, other.Path());
                return ReadFileBytes(copy);
            }();

            const TBatchOutcome outcome = CopyToId3v2(rows, journal, {}, options);
            ASSERT_EQ(outcome.Error, "");
            // The refusal of one file does not hold up the other, which is written and can be
            // undone below.
            EXPECT_EQ(outcome.Done, 1u);
            ASSERT_EQ(outcome.Failures.size(), 1u);
            EXPECT_EQ(outcome.Failures[0].Path, changed);
            EXPECT_NE(outcome.Failures[0].Reason.find(change.Reason), std::string::npos)
                << outcome.Failures[0].Reason;
            EXPECT_EQ(ReadFileBytes(changed), changedNow);
            EXPECT_NE(ReadFileBytes(kept), keptBefore);
            // Index 1 is the refused file's place among the rows, and false asks for the copy made
            // by the batch, not by an undo.
            EXPECT_EQ(access(dir.Path(Id3v2CopyTempName(journal.Status().Journal->Header.Started, 1,
                                                        false))
                                 .c_str(),
                             F_OK),
                      -1)
                << "the new copy not renamed is left beside the file";
            TLockedBlockWriter writer;
            const TBatchOutcome undo = UndoLastBatch(journal, writer, {});
            // Only the file that the batch wrote is put back; the refused one keeps what the other
            // program left in it.
            EXPECT_EQ(undo.Done, 1u);
            EXPECT_EQ(ReadFileBytes(kept), keptBefore);
            EXPECT_EQ(ReadFileBytes(changed), changedNow);
        }
    }
}

TEST_F(Id3v2Copy, UndoRefusesAFileChangedSinceTheBatch) {
    const std::string inPlace = TagLibFile(Dir, "in-place.mp3", 3, true);
    const std::string grown = TagLibFile(Dir, "grown.mp3", 4, false);
    // One file written in place and one replaced, since the undo has to notice a later change
    // after either way.
    ASSERT_EQ(Copy({inPlace, grown}).Done, 2u);
    // Another tagger rewrites both tags after the batch.
    for (const std::string& path : {inPlace, grown}) {
        // Opened within the loop, so that each file is closed before its bytes are read below.
        TagLib::MPEG::File file(path.c_str(), false);
        file.ID3v2Tag(true)->setTitle("Someone else's title");
        file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone);
    }
    // Noted after the other tagger's write: these are the bytes that the refused undo must leave
    // alone.
    const Bytes inPlaceNow = ReadFileBytes(inPlace), grownNow = ReadFileBytes(grown);
    const TBatchOutcome undo = Undo();
    ASSERT_EQ(undo.Failures.size(), 2u);
    for (const TBatchFailure& failure : undo.Failures)
        EXPECT_NE(failure.Reason.find("changed since the batch"), std::string::npos)
            << failure.Path << ": " << failure.Reason;
    EXPECT_EQ(ReadFileBytes(inPlace), inPlaceNow);
    EXPECT_EQ(ReadFileBytes(grown), grownNow);
    // Nothing was restored, so the journal must not call the batch undone.
    EXPECT_EQ(Journal.Status().State, TJournalState::Complete);
}

} // namespace
