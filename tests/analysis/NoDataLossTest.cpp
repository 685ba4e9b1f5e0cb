// No data loss, as a property: over generated files and long random runs of
// tag edits, saves, removals and analyses, with faults mixed into the saves
// and removals, every byte before the trailing tag block keeps its SHA-256
// and the trailing block is exactly what the last successful save wrote.
//
// A model runs beside the analysis object: the file's unchanging prefix,
// its trailing block (if any), and the tag fields the object's record holds.
// The run is seeded; KORVID_SEED=<n> repeats one, KORVID_STEPS=<n> sets its
// length per file.

#include "AudioFixtures.h"
#include "Sha256.h"
#include "TempFolder.h"
#include "WriteFaults.h"
#include "analysis/MPEGAudio.h"
#include "analysis/TagBlock.h"

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>

namespace {

using fixtures::Bytes;
using fixtures::Concat;

constexpr std::size_t Block = 128;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// The tag fields as the record holds them; texts already cut to capacity.
struct Fields {
    std::string Title, Artist, Album, Year, Comment;
    std::uint8_t Track = 0;
    std::uint8_t Genre = NoGenre;
};

// The block a save of these fields writes, laid out by the fixtures.
Bytes BlockOf(const Fields& f) {
    fixtures::TagSpec shape;
    shape.Title = f.Title;
    shape.Artist = f.Artist;
    shape.Album = f.Album;
    shape.Year = f.Year;
    shape.Comment = f.Track != 0 ? f.Comment.substr(0, 28) : f.Comment;
    if (f.Track != 0) {
        shape.GuardByte = 0;
        shape.TrackByte = f.Track;
    }
    shape.Genre = f.Genre;
    return fixtures::TagBlock(shape);
}

// What an analysis reads back from a block: texts end at a zero byte and
// lose trailing blanks; a zero at 125 and a track at 126 (neither zero nor
// blank) make a version 1.1 block.
Fields FieldsOf(const Bytes& block) {
    const auto text = [&](std::size_t at, std::size_t length) {
        std::string s(block.begin() + at, block.begin() + at + length);
        s = s.substr(0, s.find('\0'));
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    };
    Fields f;
    f.Title = text(3, 30);
    f.Artist = text(33, 30);
    f.Album = text(63, 30);
    f.Year = text(93, 4);
    const bool v11 = block[125] == 0 && block[126] != 0 && block[126] != ' ';
    f.Comment = text(97, v11 ? 28 : 30);
    f.Track = v11 ? block[126] : 0;
    f.Genre = block[127];
    return f;
}

Bytes Audio(bool xing) {
    const fixtures::FrameSpec shape;
    return xing ? fixtures::XingAudio(shape, 40, fixtures::XingFrames, 40)
                : fixtures::ConstantRateAudio(shape, 40);
}

Bytes OldTag() {
    fixtures::TagSpec tag;
    tag.Title = "Old title";
    tag.Artist = "Old artist";
    tag.Genre = 12;
    return fixtures::TagBlock(tag);
}

struct FileKind {
    std::string Name;
    Bytes Prefix;                  // never to change
    std::optional<Bytes> Trailing; // the block at the end, if any
    bool Valid;                    // the analysis accepts a frame pair
};

void PrintTo(const FileKind& k, std::ostream* os) {
    *os << k.Name;
}

std::vector<FileKind> Kinds() {
    std::vector<FileKind> kinds;
    for (const bool xing : {false, true})
        for (const bool id3v2 : {false, true})
            for (const bool tagged : {false, true}) {
                std::string name = xing ? "Xing" : "ConstantRate";
                name += id3v2 ? "WithID3v2" : "";
                name += tagged ? "Tagged" : "Untagged";
                const Bytes audio = Audio(xing);
                kinds.push_back({name, id3v2 ? Concat({fixtures::ID3v2Tag(700), audio}) : audio,
                                 tagged ? std::optional<Bytes>(OldTag()) : std::nullopt, true});
            }
    // 128 bytes are too few to hold a removable block: the whole file is
    // prefix, and a save appends behind it.
    kinds.push_back({"TagOnly", OldTag(), std::nullopt, false});
    return kinds;
}

enum class Fault { None, SizeLimit, Unwritable, Missing, Folder };
const char* const FaultNames[] = {"", " with a size limit", " on an unwritable file",
                                  " on a deleted file", " on a folder"};

class ModelRun {
public:
    ModelRun(const FileKind& kind, std::uint64_t seed)
        : Kind(kind), Random(seed), Folder(0755),
          Path(Folder.Write("x.mp3", Concat({kind.Prefix, kind.Trailing.value_or(Bytes{})}))),
          PrefixDigest(fixtures::Sha256(kind.Prefix)), Trailing(kind.Trailing) {
        // Not writable by others, so that "nobody" cannot write it either.
        if (chmod(Path.c_str(), 0644) != 0) throw std::runtime_error("cannot chmod " + Path);
        Audio.SetFileName(Path);
        Record = ReadBack();
    }

    // One random step; returns what it did.
    std::string Step() {
        switch (Pick(10)) {
        case 0:
        case 1:
        case 2:
            return Edit();
        case 3:
        case 4:
        case 5:
            return Write(true, PickFault());
        case 6:
        case 7:
        case 8:
            return Write(false, PickFault());
        default:
            return Load();
        }
    }

    // Checks the outcome of the last step, the file and the record against
    // the model; an empty text when they agree.
    std::string Check() const {
        if (!Problem.empty()) return Problem;
        const Bytes bytes = fixtures::ReadFileBytes(Path);
        const std::size_t prefix = Kind.Prefix.size();
        const std::size_t expected = prefix + (Trailing ? Block : 0);
        if (bytes.size() != expected)
            return "the file has " + std::to_string(bytes.size()) + " bytes, not " +
                   std::to_string(expected);
        if (fixtures::Sha256(bytes.data(), prefix) != PrefixDigest)
            return "the bytes before the trailing block changed";
        if (Trailing && !std::equal(Trailing->begin(), Trailing->end(), bytes.begin() + prefix))
            return "the trailing block is not what the last save wrote";
        const TTagBlock held = BuildTagBlock(Audio.Info);
        if (!std::equal(held.begin(), held.end(), BlockOf(Record).begin()))
            return "the record holds other tag fields than expected";
        return {};
    }

private:
    std::size_t Pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(Random);
    }

    Fault PickFault() {
        // Half the writes meet a fault.
        return Pick(2) == 0 ? Fault::None : static_cast<Fault>(1 + Pick(4));
    }

    // 0 to `longest` characters, blanks and bytes above 127 included, no
    // zero byte (a zero ends a text in the block).
    std::string Text(std::size_t longest) {
        std::string s(Pick(longest + 1), ' ');
        for (char& c : s)
            c = static_cast<char>(Pick(4) == 0 ? ' ' : 1 + Pick(255));
        return s;
    }

    std::string Edit() {
        Problem.clear();
        std::string did = "edit";
        // Each field with even odds; texts a few characters past each
        // capacity, to be cut.
        const auto text = [&](const char* name, std::string& field, std::size_t capacity,
                              void (TMPEGAudio::*set)(std::string_view)) {
            if (Pick(2) == 0) return;
            field = Text(capacity + 4);
            (Audio.*set)(field);
            field.resize(std::min(field.size(), capacity));
            did += std::string(" ") + name;
        };
        const auto number = [&](const char* name, std::uint8_t& field,
                                void (TMPEGAudio::*set)(std::uint8_t)) {
            if (Pick(2) == 0) return;
            field = static_cast<std::uint8_t>(Pick(256));
            (Audio.*set)(field);
            did += std::string(" ") + name + " " + std::to_string(field);
        };
        text("title", Record.Title, 30, &TMPEGAudio::SetTitle);
        text("artist", Record.Artist, 30, &TMPEGAudio::SetArtist);
        text("album", Record.Album, 30, &TMPEGAudio::SetAlbum);
        text("year", Record.Year, 4, &TMPEGAudio::SetYear);
        text("comment", Record.Comment, 30, &TMPEGAudio::SetComment);
        number("track", Record.Track, &TMPEGAudio::SetTrack);
        number("genre", Record.Genre, &TMPEGAudio::SetGenre);
        return did;
    }

    std::string Load() {
        Problem.clear();
        const std::int32_t result = Audio.LoadFile();
        Record = ReadBack();
        if (result != (Kind.Valid ? 0 : -1)) Problem = "LoadFile gave " + std::to_string(result);
        return "load";
    }

    // The tag fields the record holds after an analysis of the file.
    Fields ReadBack() const { return Kind.Valid && Trailing ? FieldsOf(*Trailing) : Fields{}; }

    std::string Write(bool save, Fault fault) {
        Problem.clear();
        std::string did = std::string(save ? "save" : "remove") + FaultNames[int(fault)];
        const std::size_t length = Kind.Prefix.size() + (Trailing ? Block : 0);
        // A save over an old block stays inside the file; any other save
        // appends, and a removal only shrinks the file.
        const std::size_t writeEnd = save ? (Trailing ? length : length + Block) : 0;

        std::unique_ptr<fixtures::FileSizeLimit> limit;
        std::unique_ptr<fixtures::Unwritable> unwritable;
        std::unique_ptr<fixtures::FileAway> away;
        std::int64_t limitAt = 0;
        switch (fault) {
        case Fault::None:
            break;
        case Fault::SizeLimit:
            limitAt =
                static_cast<std::int64_t>(length) - 128 + static_cast<std::int64_t>(Pick(256));
            did += " at " + std::to_string(limitAt);
            limit = std::make_unique<fixtures::FileSizeLimit>(limitAt);
            break;
        case Fault::Unwritable:
            unwritable = std::make_unique<fixtures::Unwritable>(Path);
            if (!unwritable->Active()) {
                Problem = "cannot make the file unwritable: " + unwritable->Reason();
                return did;
            }
            break;
        case Fault::Missing:
            away = std::make_unique<fixtures::FileAway>(Path, false);
            break;
        case Fault::Folder:
            away = std::make_unique<fixtures::FileAway>(Path, true);
            break;
        }

        std::int32_t result = 0;
        int thrown = 0;
        try {
            result = save ? Audio.SaveTag() : Audio.DeleteTag();
        } catch (const std::system_error& e) {
            thrown = e.code().value();
        }
        limit.reset();
        unwritable.reset();
        away.reset();

        // What should have happened, and the model after it.
        const bool tooBig =
            fault == Fault::SizeLimit && save && static_cast<std::int64_t>(writeEnd) > limitAt;
        int expectedResult = 0, expectedThrown = 0;
        bool analysed = true;
        if (fault == Fault::Missing || fault == Fault::Folder) {
            expectedResult = -1;
            analysed = false;
        } else if (fault == Fault::Unwritable) {
            expectedResult = EACCES;
        } else if (tooBig) {
            expectedThrown = EFBIG;
            analysed = false;
        } else if (save) {
            Trailing = BlockOf(Record);
        } else {
            Trailing.reset();
        }
        if (analysed) Record = ReadBack();
        if (result != expectedResult || thrown != expectedThrown)
            Problem = "result " + std::to_string(result) + " and errno " + std::to_string(thrown) +
                      " instead of " + std::to_string(expectedResult) + " and " +
                      std::to_string(expectedThrown);
        return did;
    }

    const FileKind& Kind;
    std::mt19937_64 Random;
    fixtures::TempFolder Folder;
    std::string Path;
    fixtures::Sha256Digest PrefixDigest;
    std::optional<Bytes> Trailing;
    Fields Record;
    std::string Problem; // what went wrong in the last step
    TMPEGAudio Audio;
};

class NoDataLoss : public testing::TestWithParam<FileKind> {};

TEST_P(NoDataLoss, RandomEditsSavesRemovalsAndFaults) {
    const std::uint64_t seed = EnvNumber("KORVID_SEED", std::random_device{}());
    const std::uint64_t steps = EnvNumber("KORVID_STEPS", 500);
    ModelRun run(GetParam(), seed);
    std::deque<std::string> recent; // the last steps, for the failure message
    std::uint64_t done = 0;
    for (; done < steps; ++done) {
        const std::string did = run.Step();
        recent.push_back(did);
        if (recent.size() > 8) recent.pop_front();
        const std::string wrong = run.Check();
        if (wrong.empty()) continue;
        std::ostringstream history;
        for (const std::string& s : recent)
            history << "\n  " << s;
        FAIL() << wrong << "\nat step " << done + 1 << " of seed " << seed
               << " (repeat with KORVID_SEED=" << seed << "); the last steps:" << history.str();
    }
    RecordProperty("steps", static_cast<int>(done));
    std::cout << GetParam().Name << ": " << done << " random steps, seed " << seed
              << ", no byte before the trailing block changed\n";
}

INSTANTIATE_TEST_SUITE_P(Files, NoDataLoss, testing::ValuesIn(Kinds()),
                         [](const testing::TestParamInfo<FileKind>& info) {
                             return info.param.Name;
                         });

} // namespace
