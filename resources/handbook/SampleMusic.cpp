/*
 * Generates a small music folder from a table, so that no real recordings are needed. For each
 * row, silent MP3 frames are repeated to the wanted length, an ID3v1 block is added behind them
 * when the row has a title, and the result is written with a set modification time. A text file
 * and an empty subfolder follow, the subfolder made by the same function that other callers can
 * use. The first failure ends the work with the reason in *error, and what was written before it
 * stays.
 */
#include "resources/handbook/SampleMusic.h"

#include "analysis/AudioFileInfo.h"
#include "analysis/TagBlock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// MPEG-1 Layer III, 128 kbit/s, 44100 Hz, joint stereo, no CRC: 417 bytes a
// frame of 1152 samples, silent (all side information zero).
constexpr unsigned char FrameHeader[] = {0xFF, 0xFB, 0x90, 0x40};
// From 144 * 128000 / 44100 = 417.96, cut to whole bytes because the frames carry no padding byte.
constexpr int FrameBytes = 417;
constexpr double FramesPerSecond = 44100.0 / 1152.0;

// Title decides for the whole row: when it is null, the other tag fields are not read.
struct TSampleFile {
    const char* Name;
    int Seconds;
    // No tag when Title is null.
    const char* Title;
    const char* Artist;
    const char* Album;
    const char* Year;
    int Track;
    int Genre;
};

// Short tracks keep the build light; the inspector shows their real
// playing time all the same.
constexpr TSampleFile Files[] = {
    {"01 - Morning Tide.mp3", 41, "Morning Tide", "Nora Lind", "Salt Road", "2021", 1, 8},
    {"02 - Salt Road.mp3", 37, "Salt Road", "Nora Lind", "Salt Road", "2021", 2, 8},
    {"03 - Harbour Lights.mp3", 44, "Harbour Lights", "Nora Lind", "Salt Road", "2021", 3, 8},
    {"04 - Northern Wind.mp3", 39, "Northern Wind", "Nora Lind", "Salt Road", "2021", 4, 8},
    {"05 - Last Ferry.mp3", 46, "Last Ferry", "Nora Lind", "Salt Road", "2021", 5, 8},
    {"demo take.mp3", 22, nullptr, nullptr, nullptr, nullptr, 0, 0},
};

std::string Audio(int seconds) {
    std::string frame(FrameBytes, '\0');
    for (std::size_t i = 0; i < sizeof FrameHeader; ++i)
        frame[i] = static_cast<char>(FrameHeader[i]);
    std::string audio;
    // The cast cuts the fraction and the added frame makes up for it, so the audio is never
    // shorter than asked: 41 s * 38.28 = 1569.5 gives 1569 + 1 = 1570 frames, or 41.01 s.
    const int frames = static_cast<int>(seconds * FramesPerSecond) + 1;
    audio.reserve(static_cast<std::size_t>(frames) * FrameBytes);
    for (int i = 0; i < frames; ++i)
        audio += frame;
    return audio;
}

// Call it only for a row with a title. The caller appends the block after the audio, since ID3v1
// is looked for at the very end of a file.
std::string Tag(const TSampleFile& file) {
    TAudioFileInfo info;
    info.Title = file.Title;
    info.Artist = file.Artist;
    info.Album = file.Album;
    info.Year = file.Year;
    info.Track = static_cast<std::uint8_t>(file.Track);
    info.Genre = static_cast<std::uint8_t>(file.Genre);
    const TTagBlock block = BuildTagBlock(info);
    return std::string(reinterpret_cast<const char*>(block.data()), block.size());
}

bool Write(const QString& path, const std::string& bytes, const QDateTime& modified,
           QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.setFileTime(modified, QFileDevice::FileModificationTime)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

} // namespace

// Must stay equal to a name in Files; nothing here checks it. The extern declaration in the header
// gives this constant external linkage, which a const at namespace scope would not have by itself.
const char* const SampleShownFile = "02 - Salt Road.mp3";

namespace {

// 3 May 2024 13:55 UTC, a little before the files.
constexpr time_t SampleTime = 1714744500;

} // namespace

bool WriteSampleMusic(const QString& folder, QString* error) {
    const QDir dir(folder);
    QDateTime modified(QDate(2024, 5, 3), QTime(14, 2));
    for (const TSampleFile& file : Files) {
        const std::string bytes = Audio(file.Seconds) + (file.Title ? Tag(file) : std::string());
        if (!Write(dir.filePath(QString::fromUtf8(file.Name)), bytes, modified, error))
            return false;
        // Gives every file its own time, in table order: 14:02:00, 14:03:37, 14:05:14 and so on,
        // with notes.txt last at 14:11:42.
        modified = modified.addSecs(97);
    }
    if (!Write(dir.filePath(QStringLiteral("notes.txt")), "Recorded in one take.\n", modified,
               error))
        return false;
    return MakeSampleFolder(dir.filePath(QStringLiteral("Live")), error);
}

bool MakeSampleFolder(const QString& folder, QString* error) {
    // The folder's date as fixed as the files'.
    const struct timespec times[2] = {{SampleTime, 0}, {SampleTime, 0}};
    // The folder has to exist before its times can be set. One that is already there is accepted
    // and gets the fixed date again; adding an entry to it afterwards would move the date.
    if (!QDir().mkpath(folder) ||
        ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0) != 0) {
        *error = folder + QStringLiteral(": cannot be made");
        return false;
    }
    return true;
}
