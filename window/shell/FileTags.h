#pragma once

#include "analysis/FormatSettings.h"
#include "analysis/TagFields.h"
#include "editor/tagpair/TagAgreement.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSharedFileFacts;
class TTagEncoding;

// What the file list's tag columns show of one file, read with the
// analysis library as the inspector reads it. Reading runs on worker
// threads: it uses nothing but its arguments.

struct TFileTagReading {
    std::int32_t Precision = 2048;                // the first-frame search bound
    std::shared_ptr<const TTagEncoding> Encoding; // the code page of the ID3v1 texts
    TFormatSettings Format;
    // The ASCII form for the comparison of the two tags; called from the
    // reading threads (SharedAsciiForm). Empty: none is looked for.
    TAsciiForm Ascii;
};

// A field in which the ID3v2 tag says otherwise than the ID3v1 tag, as the
// inspector compares them (editor/tagpair/TagAgreement.h).
struct TTagDifference {
    TTagField Field = TTagField::Title;
    QString Id3v2; // what the ID3v2 tag holds, as a fill takes it; empty for none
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
    // The fields the two tags disagree in, in field order; empty when they
    // agree, or the file lacks either tag or its ID3v2 tag cannot be read.
    std::vector<TTagDifference> Differences;
};

// Whether the file's ID3v1 and ID3v2 tags disagree: the list's mark, and
// the test of its quick filter of such files. False for a file whose tags
// are not read yet (null).
bool TagsDisagree(const TFileTags* tags);
// The difference in `field`, or null.
const TTagDifference* DifferenceIn(const TFileTags& tags, TTagField field);

// Reads the file at path (as the file system spells it): the analysis and
// the ID3v2 tag's texts (never its pictures) through one opening of it. A
// file that cannot be read, or holds no MPEG audio, comes back with Audio
// false. A caller reading many files hands in the facts their analyses
// share, and says when its listing has just seen a regular file at the
// path: the file is then opened without a look first (what it turns out
// to be is judged all the same).
TFileTags ReadFileTags(const QByteArray& path, const TFileTagReading& how,
                       TSharedFileFacts* facts = nullptr, bool listedRegular = false);
