#pragma once

#include "analysis/FormatSettings.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class TSharedFileFacts;
class TTagEncoding;

// What the file list's tag columns show of one file, read with the
// analysis library as the inspector reads it. Reading runs on worker
// threads: it uses nothing but its arguments.

struct TFileTagReading {
    std::int32_t Precision = 2048;                // the first-frame search bound
    std::shared_ptr<const TTagEncoding> Encoding; // the code page of the ID3v1 texts
    TFormatSettings Format;
};

struct TFileTags {
    bool Audio = false; // MPEG audio was found
    // No audio, but a frame header whose file ends before the next frame:
    // a download cut short, which the list tells apart from other files.
    bool CutShort = false;
    bool HasTag = false; // an ID3v1 tag was read
    // The texts as the inspector shows them; empty without audio or tag.
    QString Title, Artist, Album, Year, Genre, Track, Duration, BitRate;
    int TrackNumber = 0;
    int Seconds = 0;
    int Kbps = 0;  // -1 for a variable rate
    int ID3v2 = 0; // major version of an ID3v2 tag at the start (3 for "2.3"), 0 for none
    QString ID3v2Text() const;
};

// Reads the file at path (as the file system spells it). A file that
// cannot be read, or holds no MPEG audio, comes back with Audio false. A
// caller reading many files hands in the facts their analyses share, and
// says when its listing has just seen a regular file at the path: the file
// is then opened without a look first (what it turns out to be is judged
// all the same). The file is opened once.
TFileTags ReadFileTags(const QByteArray& path, const TFileTagReading& how,
                       TSharedFileFacts* facts = nullptr, bool listedRegular = false);
