#include "window/shell/FileTags.h"

#include "analysis/FileAnalysis.h"
#include "analysis/InfoRows.h"
#include "analysis/TagEncoding.h"

namespace {

QString RowText(TInfoRowId id, const TInfoRowSource& source) {
    return QString::fromStdString(InfoRow(id).Text(source));
}

} // namespace

QString TFileTags::ID3v2Text() const {
    return ID3v2 > 0 ? QStringLiteral("2.%1").arg(ID3v2) : QString();
}

TFileTags ReadFileTags(const QByteArray& path, const TFileTagReading& how, TSharedFileFacts* facts,
                       bool listedRegular) {
    TFileTags tags;
    TAnalysisOptions analysis;
    analysis.Precision = how.Precision;
    analysis.SharedFacts = facts;
    analysis.ExpectRegularFile = listedRegular;
    // The columns show no attributes: the question whether the file may be
    // written is not asked.
    analysis.ReadFileAttributes = false;
    const TFileAnalysis file = AnalyseFile(path.toStdString(), analysis);
    if (!file.Usable()) {
        tags.CutShort = file.Outcome.Kind == TOutcomeKind::CutShort;
        return tags;
    }
    tags.Audio = true;
    tags.HasTag = IsTagged(file.Info);
    tags.ID3v2 = file.LeadingID3v2;
    static const TTagEncoding fallback; // immutable, so threads may share it
    const TInfoRowSource source{file.Info, file.HeaderPosition, how.Format,
                                how.Encoding ? *how.Encoding : fallback};
    tags.Seconds = file.Info.Duration;
    tags.Kbps = file.Info.BitRate;
    tags.Duration = QString::fromStdString(FormatHoursMinutesSeconds(
        tags.Seconds, how.Format.TimeSeparator ? how.Format.TimeSeparator : ':'));
    tags.BitRate = RowText(TInfoRowId::irBitRate, source);
    if (!tags.HasTag) return tags;
    tags.Title = RowText(TInfoRowId::irTitle, source);
    tags.Artist = RowText(TInfoRowId::irArtist, source);
    tags.Album = RowText(TInfoRowId::irAlbum, source);
    tags.Year = RowText(TInfoRowId::irYear, source);
    tags.Genre = RowText(TInfoRowId::irGenre, source);
    tags.Track = RowText(TInfoRowId::irTrack, source);
    tags.TrackNumber = file.Info.Track;
    return tags;
}
