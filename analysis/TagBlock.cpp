/*
 * Turns a 128-byte ID3v1 block into the tag fields of a record and back, and names genre codes.
 * Both directions use the same offsets and field lengths, so the layout is kept in one place.
 * Reading looks for the marker first, then lets HasTrackByte decide how far the comment reaches;
 * building makes the same choice from the track number. Neither touches a file.
 */
#include "analysis/TagBlock.h"

#include "analysis/TextFunctions.h"

#include <algorithm>
#include <string_view>

// Index n holds the name of genre code n, as ID3v1 numbers them.
const std::array<const char*, GenreCount> GenreNames = {
    "Blues",
    "Classic Rock",
    "Country",
    "Dance",
    "Disco",
    "Funk",
    "Grunge",
    "Hip-Hop",
    "Jazz",
    "Metal",
    "New Age",
    "Oldies",
    "Other",
    "Pop",
    "R&B",
    "Rap",
    "Reggae",
    "Rock",
    "Techno",
    "Industrial",
    "Alternative",
    "Ska",
    "Death Metal",
    "Pranks",
    "Soundtrack",
    "Euro-Techno",
    "Ambient",
    "Trip-Hop",
    "Vocal",
    "Jazz+Funk",
    "Fusion",
    "Trance",
    "Classical",
    "Instrumental",
    "Acid",
    "House",
    "Game",
    "Sound Clip",
    "Gospel",
    "Noise",
    "AlternRock",
    "Bass",
    "Soul",
    "Punk",
    "Space",
    "Meditative",
    "Instrumental Pop",
    "Instrumental Rock",
    "Ethnic",
    "Gothic",
    "Darkwave",
    "Techno-Industrial",
    "Electronic",
    "Pop-Folk",
    "Eurodance",
    "Dream",
    "Southern Rock",
    "Comedy",
    "Cult",
    "Gangsta",
    "Top 40",
    "Christian Rap",
    "Pop/Funk",
    "Jungle",
    "Native American",
    "Cabaret",
    "New Wave",
    "Psychadelic",
    "Rave",
    "Showtunes",
    "Trailer",
    "Lo-Fi",
    "Tribal",
    "Acid Punk",
    "Acid Jazz",
    "Polka",
    "Retro",
    "Musical",
    "Rock & Roll",
    "Hard Rock",
    "Folk",
    "Folk-Rock",
    "National Folk",
    "Swing",
    "Fast Fusion",
    "Bebob",
    "Latin",
    "Revival",
    "Celtic",
    "Bluegrass",
    "Avantgarde",
    "Gothic Rock",
    "Progessive Rock",
    "Psychedelic Rock",
    "Symphonic Rock",
    "Slow Rock",
    "Big Band",
    "Chorus",
    "Easy Listening",
    "Acoustic",
    "Humour",
    "Speech",
    "Chanson",
    "Opera",
    "Chamber Music",
    "Sonata",
    "Symphony",
    "Booty Bass",
    "Primus",
    "Porn Groove",
    "Satire",
    "Slow Jam",
    "Club",
    "Tango",
    "Samba",
    "Folklore",
    "Ballad",
    "Power Ballad",
    "Rhythmic Soul",
    "Freestyle",
    "Duet",
    "Punk Rock",
    "Drum Solo",
    "A capella",
    "Euro-House",
    "Dance Hall",
};

std::string GenreName(int code) {
    // The bounds check comes before the cast, which would turn a negative code into a huge index.
    // Code 17 gives "Rock" and 125 "Dance Hall"; 126 and up give an empty text.
    if (code < 0 || code >= GenreCount) return {};
    return GenreNames[static_cast<std::size_t>(code)];
}

namespace {

constexpr std::size_t TitleAt = 3, ArtistAt = 33, AlbumAt = 63, YearAt = 93, CommentAt = 97;
// ID3v1.1 keeps the track in the comment's last byte, behind a zero byte.
constexpr std::size_t TrackGuardAt = 125, TrackAt = 126, GenreAt = 127;
// 97 + 28 = 125: the shortened comment ends right before the guard, so writing it cannot touch the
// zero byte.
static_assert(CommentAt + TagCommentWithTrackBytes == TrackGuardAt);

// The view points into the block and is good only while the block lives. It spans the whole field,
// zero bytes included; ending the text at the first of them is left to TrimTagText.
std::string_view FieldBytes(const TTagBlock& block, std::size_t at, std::size_t length) {
    return std::string_view(reinterpret_cast<const char*>(block.data()) + at, length);
}

// Writes no terminator and no padding, so it counts on a block that starts zeroed. A 12-byte title
// fills bytes 3 to 14 and leaves 15 to 32 zero; a 40-byte one is cut to 30 and ends right where
// the artist begins.
void PutText(TTagBlock& block, std::size_t at, std::string_view text, std::size_t limit) {
    const std::size_t n = std::min(text.size(), limit);
    std::copy_n(reinterpret_cast<const unsigned char*>(text.data()), n, block.begin() + at);
}

} // namespace

bool HasTrackByte(const TTagBlock& block) {
    // The blank is ruled out because a comment padded with blanks may end in one, which would
    // otherwise read as track 32.
    return block[TrackGuardAt] == 0 && block[TrackAt] != 0 && block[TrackAt] != ' ';
}

void ReadTagBlock(const TTagBlock& block, TAudioFileInfo& info) {
    if (FieldBytes(block, 0, 3) != "TAG") return;
    info.TagMarker = "TAG";
    info.Title = TrimTagText(FieldBytes(block, TitleAt, TagTextBytes));
    info.Artist = TrimTagText(FieldBytes(block, ArtistAt, TagTextBytes));
    info.Album = TrimTagText(FieldBytes(block, AlbumAt, TagTextBytes));
    info.Year = TrimTagText(FieldBytes(block, YearAt, TagYearBytes));
    // A version 1.1 block ends its comment with a zero byte and a track
    // number; any other block (version 1.0) has a 30-byte comment and no
    // track, so its last comment character never passes for a track.
    if (HasTrackByte(block)) {
        info.Track = block[TrackAt];
        info.Comment = TrimTagText(FieldBytes(block, CommentAt, TrackGuardAt - CommentAt));
    } else {
        info.Track = 0;
        info.Comment = TrimTagText(FieldBytes(block, CommentAt, TagTextBytes));
    }
    // Kept as the raw byte, also when it is above 125 and GenreName has no name for it.
    info.Genre = block[GenreAt];
}

TTagBlock BuildTagBlock(const TAudioFileInfo& info) {
    // The zero fill matters: it pads short texts and supplies the guard at byte 125, which is not
    // written separately when there is a track.
    TTagBlock block{};
    PutText(block, 0, "TAG", 3);
    PutText(block, TitleAt, info.Title.View(), TagTextBytes);
    PutText(block, ArtistAt, info.Artist.View(), TagTextBytes);
    PutText(block, AlbumAt, info.Album.View(), TagTextBytes);
    PutText(block, YearAt, info.Year.View(), TagYearBytes);
    if (info.Track != 0) {
        // Version 1.1: the comment gives up its last two bytes to the zero
        // guard and the track.
        PutText(block, CommentAt, info.Comment.View(), TagCommentWithTrackBytes);
        block[TrackAt] = info.Track;
    } else {
        // A full 30-byte comment runs over bytes 125 and 126. Its character at 125, as long as it
        // is not zero, keeps HasTrackByte from taking the last one for a track; a shorter comment
        // leaves byte 126 zero, with the same result.
        PutText(block, CommentAt, info.Comment.View(), TagTextBytes);
    }
    block[GenreAt] = info.Genre;
    return block;
}
