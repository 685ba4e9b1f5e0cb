#include "window/shell/FileTags.h"

#include "analysis/FileAnalysis.h"
#include "analysis/InfoRows.h"
#include "analysis/LeadingTags.h"
#include "analysis/PosixFile.h"
#include "analysis/TagEncoding.h"
#include "editor/batch/BatchFields.h"
#include "editor/batch/Id3v2Fill.h"
#include "editor/id3v2/Id3v2Read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString RowText(TInfoRowId id, const TInfoRowSource& source) {
    return QString::fromStdString(InfoRow(id).Text(source));
}

} // namespace

QString TFileTags::ID3v2Text() const {
    return ID3v2 > 0 ? QStringLiteral("2.%1").arg(ID3v2) : QString();
}

bool TagsDisagree(const TFileTags* tags) {
    return tags && !tags->Differences.empty();
}

const TTagDifference* DifferenceIn(const TFileTags& tags, TTagField field) {
    for (const TTagDifference& difference : tags.Differences)
        if (difference.Field == field) return &difference;
    return nullptr;
}

TFileTags ReadFileTags(const QByteArray& path, const TFileTagReading& how, TSharedFileFacts* facts,
                       bool listedRegular) {
    TFileTags tags;
    TAnalysisOptions analysis;
    analysis.Precision = how.Precision;
    analysis.SharedFacts = facts;
    // The columns show no attributes: whether the file may be written is
    // not asked.
    analysis.ReadFileAttributes = false;
    // The ID3v2 tag is read through the opening the analysis read: the
    // tags compared are the one file's. A name that leads to no regular
    // file is the analysis' to judge, by its own look. A name the listing
    // has just seen a regular file at is opened without a look first (the
    // opening never blocks, and its fstat judges what it opened).
    TPosixFile file;
    struct stat st {};
    const bool open =
        (listedRegular || (::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))) &&
        file.Open(path.toStdString(), O_RDONLY) == 0 && file.Stat(st) == 0 && S_ISREG(st.st_mode);
    const TFileAnalysis found = open ? AnalyseOpenFile(path.toStdString(), file, st, analysis)
                                     : AnalyseFile(path.toStdString(), analysis);
    if (!found.Usable()) {
        tags.CutShort = found.Outcome.Kind == TOutcomeKind::CutShort;
        return tags;
    }
    tags.Audio = true;
    tags.HasTag = IsTagged(found.Info);
    static const TTagEncoding fallback; // immutable, so threads may share it
    const TTagEncoding& encoding = how.Encoding ? *how.Encoding : fallback;
    const TInfoRowSource source{found.Info, found.HeaderPosition, how.Format, encoding};
    tags.Seconds = found.Info.Duration;
    tags.Kbps = found.Info.BitRate;
    tags.Duration = QString::fromStdString(FormatHoursMinutesSeconds(
        tags.Seconds, how.Format.TimeSeparator ? how.Format.TimeSeparator : ':'));
    tags.BitRate = RowText(TInfoRowId::irBitRate, source);
    const TId3v2Tag id3v2 = ReadId3v2Texts(file, st);
    if (id3v2.HasTag && id3v2.Version > 0 && id3v2.Version < 0xFF) tags.ID3v2 = id3v2.Version;
    if (tags.HasTag) {
        tags.Title = RowText(TInfoRowId::irTitle, source);
        tags.Artist = RowText(TInfoRowId::irArtist, source);
        tags.Album = RowText(TInfoRowId::irAlbum, source);
        tags.Year = RowText(TInfoRowId::irYear, source);
        tags.Genre = RowText(TInfoRowId::irGenre, source);
        tags.Track = RowText(TInfoRowId::irTrack, source);
        tags.TrackNumber = found.Info.Track;
    }
    // Both tags, as the inspector compares them: the ID3v1 texts as its
    // rows show them (a file without an ID3v1 tag has none).
    if (id3v2.HasTag && id3v2.Error.empty()) {
        TTagTexts id3v1;
        for (const TTagFieldDef& def : TagFieldDefs)
            At(id3v1, def.Field) = InfoRow(def.Row).Text(source);
        const TTagComparison comparison =
            CompareTags(id3v1, Id3v2FieldsOf(id3v2), encoding, how.Ascii);
        for (const TFieldComparison& field : comparison.Fields)
            if (field.Differs())
                tags.Differences.push_back({field.Field, QString::fromStdString(field.Id3v2)});
    }
    return tags;
}
