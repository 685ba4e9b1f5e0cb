/*
 * Puts English texts that the library has already composed into the user's language. Three tables
 * list the wordings; Catalogue sorts them once into a hash of fixed texts and an ordered list of
 * expressions for texts with varying parts. LibraryText looks for the text in the hash, then tries
 * the expressions in order, translates the parts marked for it and sets them into the translated
 * form. LibraryTextRow makes the same search but returns the table's own wording. A text that fits
 * no entry comes back unchanged from LibraryText and as a null string from LibraryTextRow.
 */
#include "window/common/LibraryTexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

#include <vector>

namespace {

// One text of the library, as it words it; %1 to %9 stand for the parts
// that vary. Nested has bit n - 1 set when part n is a library text of its
// own (a reason inside a reason), to be looked up as well; Named when part
// n may be a name of the table (a field's), looked up only whole, so that a
// path holding ": " is never taken apart. The others (a path, a number, a
// user's text) are shown as they are.
struct TEntry {
    // Serves twice: as what the library's text is compared with and as the source text translate
    // looks up. A change of wording in the library therefore has to be made here and in the
    // translations too, or the text falls through to a broader pattern or stays English. The
    // pointer is to a string literal, so copies of the entry may keep it.
    const char* Text;
    // Bits may be joined: Part1 | Part2 is 3 and has both sizes in "its ID3v2 tag takes 12 MB,
    // more than the 8 MB read of a tag" looked up, where each then fits "%1 MB". At 0 a part is
    // copied untouched, unless Named has its bit.
    unsigned Nested = 0;
    // Asked only when the Nested bit of the same part is clear. In "Year: 'abcd' is not a year"
    // part 1 is found as the field's name, while part 2 has neither bit and stays the user's text.
    unsigned Named = 0;
};

// Part n is 1 shifted left by n - 1, as Translated computes it, so part 3 is 4, not 3. A fourth
// would be 8.
constexpr unsigned Part1 = 1, Part2 = 2, Part3 = 4;

// The captions and values of the file's rows (analysis/InfoRows, the
// frame header's texts), and the names of the tag fields.
const char FactsContext[] = "FileFacts";
// The context written in each macro has to be the one in FactsContext: lupdate files the text
// under the first, and translate looks under the second. The runs of spaces in the two headings
// count in the comparison. The bit on "MPEG %1 Layer %2" serves a part 1 such as "Unknown", which
// has an entry; a number like "2" has none and stays.
const TEntry Facts[] = {
    {QT_TRANSLATE_NOOP("FileFacts", "ID3 Tag Info      <Updatable>")},
    {QT_TRANSLATE_NOOP("FileFacts", "Title")},
    {QT_TRANSLATE_NOOP("FileFacts", "Artist")},
    {QT_TRANSLATE_NOOP("FileFacts", "Album")},
    {QT_TRANSLATE_NOOP("FileFacts", "Year")},
    {QT_TRANSLATE_NOOP("FileFacts", "Genre")},
    {QT_TRANSLATE_NOOP("FileFacts", "Track")},
    {QT_TRANSLATE_NOOP("FileFacts", "Comment")},
    {QT_TRANSLATE_NOOP("FileFacts", "MPEG Info        <Read Only>")},
    {QT_TRANSLATE_NOOP("FileFacts", "Size")},
    {QT_TRANSLATE_NOOP("FileFacts", "Modified")},
    {QT_TRANSLATE_NOOP("FileFacts", "Header Offset")},
    {QT_TRANSLATE_NOOP("FileFacts", "Duration")},
    {QT_TRANSLATE_NOOP("FileFacts", "Version")},
    {QT_TRANSLATE_NOOP("FileFacts", "Sample Rate")},
    {QT_TRANSLATE_NOOP("FileFacts", "Bit Rate")},
    {QT_TRANSLATE_NOOP("FileFacts", "Mode")},
    {QT_TRANSLATE_NOOP("FileFacts", "Frame Size")},
    {QT_TRANSLATE_NOOP("FileFacts", "Copyrighted")},
    {QT_TRANSLATE_NOOP("FileFacts", "Original")},
    {QT_TRANSLATE_NOOP("FileFacts", "Error Protection")},
    // The values of the check rows, as a screen reader reads them.
    {QT_TRANSLATE_NOOP("FileFacts", "True")},
    {QT_TRANSLATE_NOOP("FileFacts", "False")},
    {QT_TRANSLATE_NOOP("FileFacts", "MPEG %1 Layer %2"), Part1},
    {QT_TRANSLATE_NOOP("FileFacts", "Unknown")},
    {QT_TRANSLATE_NOOP("FileFacts", "Stereo")},
    {QT_TRANSLATE_NOOP("FileFacts", "Joint-Stereo")},
    {QT_TRANSLATE_NOOP("FileFacts", "Dual-Channel")},
    {QT_TRANSLATE_NOOP("FileFacts", "Single-Channel")},
    {QT_TRANSLATE_NOOP("FileFacts", "%1 Hz")},
    {QT_TRANSLATE_NOOP("FileFacts", "%1 kbps")},
    {QT_TRANSLATE_NOOP("FileFacts", "VBR")},
    // A duration: "00:03:25 (205 sec)".
    {QT_TRANSLATE_NOOP("FileFacts", "%1 (%2 sec)")},
    // A size: "4,194,304 (4 M)", in mebibytes.
    {QT_TRANSLATE_NOOP("FileFacts", "%1 (%2 M)")},
};

// The names of the batch's case rules and of the export's templates.
const char NamesContext[] = "LibraryNames";
// None of these has a part, so they go into the hash and their order does not matter. They have to
// equal the library's names letter for letter, spaces and case included.
const TEntry Names[] = {
    {QT_TRANSLATE_NOOP("LibraryNames", "UPPER CASE")},
    {QT_TRANSLATE_NOOP("LibraryNames", "lower case")},
    {QT_TRANSLATE_NOOP("LibraryNames", "First Letter Of Each Word")},
    {QT_TRANSLATE_NOOP("LibraryNames", "First letter only")},
    {QT_TRANSLATE_NOOP("LibraryNames", "EXTM3U playlist, paths relative to the playlist")},
    {QT_TRANSLATE_NOOP("LibraryNames", "Plain-text table by artist with totals")},
    {QT_TRANSLATE_NOOP("LibraryNames", "CSV of every field")},
    {QT_TRANSLATE_NOOP("LibraryNames", "HTML catalogue by artist with totals")},
};

// Why a file could not be read, written, renamed or undone, and why a
// batch, the journal, a pattern or a template cannot be used. They follow
// a path and ": ", so most begin in lower case.
const char ReasonsContext[] = "Reasons";
// Order counts for the entries with parts, since the first one that fits is taken: "cannot write
// the tag: %1, and undoing ..." has to stand before "cannot write the tag: %1", which would
// swallow it. Entries without parts may stand anywhere, as they are looked up first. A part that
// may itself be a reason with an entry here needs its bit in Nested.
const TEntry Reasons[] = {
    // The analysis of a file.
    {QT_TRANSLATE_NOOP("Reasons", "not found")},
    {QT_TRANSLATE_NOOP("Reasons", "not a regular file")},
    {QT_TRANSLATE_NOOP("Reasons", "not an MPEG audio file (too short)")},
    {QT_TRANSLATE_NOOP("Reasons", "not an MPEG audio file")},
    {QT_TRANSLATE_NOOP("Reasons", "the file ends inside its first frames")},
    {QT_TRANSLATE_NOOP("Reasons", "VBR header without a frame count")},
    // What a file that is no audio ends in, with the bytes looked at.
    {QT_TRANSLATE_NOOP("Reasons", "empty file")},
    {QT_TRANSLATE_NOOP("Reasons", "not MPEG audio: only %1"), Part1},
    {QT_TRANSLATE_NOOP("Reasons", "not MPEG audio: no frames in the first %1"), Part1},
    {QT_TRANSLATE_NOOP("Reasons", "not MPEG audio: no frames in its %1"), Part1},
    {QT_TRANSLATE_NOOP("Reasons", "%1 byte")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot read: %1"), Part1},
    {QT_TRANSLATE_NOOP("Reasons", "the file ends early")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot write the tag: %1, and undoing the write failed too "
                                  "(%2): the file may hold a mixed block")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot write the tag: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "written but not confirmed on disk: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "in use by another program")},
    {QT_TRANSLATE_NOOP("Reasons", "another file has taken its place since it was read, so "
                                  "nothing was changed")},
    {QT_TRANSLATE_NOOP("Reasons", "the analysis was interrupted")},
    {QT_TRANSLATE_NOOP("Reasons", "unknown outcome")},
    // Tag writing.
    {QT_TRANSLATE_NOOP("Reasons", "cannot read the end of %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot write the tag block of %1, nor undo the write (%2): "
                                  "the file may hold a mixed block: %3")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot write the tag block of %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot remove the tag block of %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "the tag of %1 was written but not confirmed on disk: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "the tag of %1 was written but not confirmed on disk")},
    {QT_TRANSLATE_NOOP("Reasons", "The file is no longer there: it was deleted, moved to "
                                  "another folder or replaced.")},
    {QT_TRANSLATE_NOOP("Reasons", "another file is being read or written")},
    // The tag's texts and fields.
    {QT_TRANSLATE_NOOP("Reasons", "the text is not valid UTF-8 (byte %1)")},
    {QT_TRANSLATE_NOOP("Reasons", "the code page %1 cannot hold the character '%2' (%3)")},
    {QT_TRANSLATE_NOOP("Reasons", "unknown code page '%1'")},
    {QT_TRANSLATE_NOOP("Reasons", "the code page '%1' does not store ASCII letters as single "
                                  "bytes")},
    {QT_TRANSLATE_NOOP("Reasons", "%1 is not a track number from 0 to 255")},
    {QT_TRANSLATE_NOOP("Reasons", "%1 cannot be stored as a track: a track byte of 32 is a "
                                  "blank, which ID3v1.1 readers take for comment text, so the "
                                  "tag would read back without a track")},
    {QT_TRANSLATE_NOOP("Reasons", "%1 is neither a genre name nor a code from 0 to 255")},
    // Why the ID3v1 tag cannot hold what the ID3v2 tag says.
    {QT_TRANSLATE_NOOP("Reasons", "the ID3v1 tag holds a track number from 1 to 255, but not 32")},
    {QT_TRANSLATE_NOOP("Reasons", "the ID3v1 genre table has no genre of that name")},
    // The batch journal.
    {QT_TRANSLATE_NOOP("Reasons", "not a batch journal")},
    {QT_TRANSLATE_NOOP("Reasons", "the journal has no header")},
    {QT_TRANSLATE_NOOP("Reasons", "the journal's header is damaged")},
    {QT_TRANSLATE_NOOP("Reasons", "the journal is of a kind of batch this version does not "
                                  "know")},
    {QT_TRANSLATE_NOOP("Reasons", "the journal lists %1 files but holds %2")},
    {QT_TRANSLATE_NOOP("Reasons", "%1: not trusted as the journal's folder: %2"), Part2},
    {QT_TRANSLATE_NOOP("Reasons", "%1: not trusted as the journal: %2"), Part2},
    {QT_TRANSLATE_NOOP("Reasons", "it belongs to %1, not to %2")},
    {QT_TRANSLATE_NOOP("Reasons", "its group may write to it (mode %1)")},
    {QT_TRANSLATE_NOOP("Reasons", "others may write to it (mode %1)")},
    {QT_TRANSLATE_NOOP("Reasons", "its group and others may write to it (mode %1)")},
    {QT_TRANSLATE_NOOP("Reasons", "it is a symbolic link")},
    {QT_TRANSLATE_NOOP("Reasons", "it is not a folder of its own")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot make the journal's folder %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot open the journal's folder %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot look at the journal's folder %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot open the journal %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot look at the journal %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot read the journal %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot write the journal %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot move aside the unreadable journal %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot put the journal in place %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot open the lock %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot lock %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot keep the lock %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot move the last batch's journal into %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot withdraw the journal %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot sync %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "no operation of the history is called %1")},
    {QT_TRANSLATE_NOOP("Reasons", "the history holds %1 operation")},
    {QT_TRANSLATE_NOOP("Reasons", "the history holds %1 operations")},
    {QT_TRANSLATE_NOOP("Reasons", "the history has changed since it was listed")},
    {QT_TRANSLATE_NOOP("Reasons", "the operation was undone already")},
    {QT_TRANSLATE_NOOP("Reasons", "the undo could not be recorded, so nothing was written: %1"),
     Part1},
    {QT_TRANSLATE_NOOP("Reasons", "the end of the file could not be read to keep for the undo")},
    {QT_TRANSLATE_NOOP("Reasons", "another batch is being written now (%1 is locked)")},
    {QT_TRANSLATE_NOOP("Reasons", "another batch is being written now")},
    {QT_TRANSLATE_NOOP("Reasons", "no folder for the journal: neither XDG_STATE_HOME nor HOME "
                                  "is set")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot tell the folder of %1 (has the working folder "
                                  "gone?)")},
    {QT_TRANSLATE_NOOP("Reasons", "the last batch was cut short; undo or complete it first")},
    {QT_TRANSLATE_NOOP("Reasons", "no batch has been recorded")},
    // Batches: writing, filling, undoing.
    {QT_TRANSLATE_NOOP("Reasons", "changed since it was read: its tag is not the one read")},
    {QT_TRANSLATE_NOOP("Reasons", "changed since it was read: %1"), Part1},
    {QT_TRANSLATE_NOOP("Reasons", "it is another file now")},
    {QT_TRANSLATE_NOOP("Reasons", "its size changed from %1 to %2 bytes")},
    {QT_TRANSLATE_NOOP("Reasons", "it was modified since")},
    {QT_TRANSLATE_NOOP("Reasons", "its modification time could not be set: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "the same file as %1, which this batch gives other values")},
    {QT_TRANSLATE_NOOP("Reasons", "the batch stays open to be undone or completed")},
    {QT_TRANSLATE_NOOP("Reasons", "it has no ID3v2 tag")},
    {QT_TRANSLATE_NOOP("Reasons", "its path does not fit the pattern")},
    {QT_TRANSLATE_NOOP("Reasons", "'%1' is not a genre of the ID3v1 list; the genre stays as "
                                  "it is")},
    {QT_TRANSLATE_NOOP("Reasons", "keeps %1 of %2 characters")},
    {QT_TRANSLATE_NOOP("Reasons", "it cannot be opened: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "it cannot be examined: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "it cannot be read: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "it is not a regular file")},
    {QT_TRANSLATE_NOOP("Reasons", "its compressed ID3v2 frames inflate to more than %1"), Part1},
    {QT_TRANSLATE_NOOP("Reasons", "its compressed ID3v2 frames take too long to inflate")},
    {QT_TRANSLATE_NOOP("Reasons", "its ID3v2 frames hold more than %1 of text"), Part1},
    {QT_TRANSLATE_NOOP("Reasons", "its ID3v2 chapters nest deeper than %1")},
    {QT_TRANSLATE_NOOP("Reasons", "it has an ID3v2.%1 tag; versions 2.2 to 2.4 are read")},
    {QT_TRANSLATE_NOOP("Reasons", "its ID3v2 tag takes %1, more than the %2 read of a tag"),
     Part1 | Part2},
    {QT_TRANSLATE_NOOP("Reasons", "%1 MB")},
    {QT_TRANSLATE_NOOP("Reasons", "%1 KB")},
    {QT_TRANSLATE_NOOP("Reasons", "ICU cannot build the rules for ASCII text: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "ICU cannot build the rules '%1': %2")},
    {QT_TRANSLATE_NOOP("Reasons", "changed since the batch: it is %1 long, neither the %2 it "
                                  "had nor the %3 the batch left"),
     Part1 | Part2 | Part3},
    {QT_TRANSLATE_NOOP("Reasons", "%1 bytes")},
    {QT_TRANSLATE_NOOP("Reasons", "changed since the batch: its tag is neither the old one nor "
                                  "the one the batch wrote")},
    {QT_TRANSLATE_NOOP("Reasons", "changed since the batch: it was modified after the batch "
                                  "wrote it")},
    {QT_TRANSLATE_NOOP("Reasons", "refused: the journal names it in two folders (%1 and %2), "
                                  "and a rename stays in its folder")},
    {QT_TRANSLATE_NOOP("Reasons", "its tag was not put back, for it does not read as MPEG audio "
                                  "now: %1"),
     Part1},
    {QT_TRANSLATE_NOOP("Reasons", "its tag could not be put back: %1"), Part1},
    {QT_TRANSLATE_NOOP("Reasons", "its tag was not written, for it does not read as MPEG audio "
                                  "now: %1"),
     Part1},
    {QT_TRANSLATE_NOOP("Reasons", "its tag could not be written: %1"), Part1},
    {QT_TRANSLATE_NOOP("Reasons", "'%1' is taken")},
    {QT_TRANSLATE_NOOP("Reasons", "another file has its name now")},
    {QT_TRANSLATE_NOOP("Reasons", "not found under its name")},
    {QT_TRANSLATE_NOOP("Reasons", "not found under its old or its new name")},
    {QT_TRANSLATE_NOOP("Reasons", "the last batch was undone already")},
    {QT_TRANSLATE_NOOP("Reasons", "the last batch was undone in part; undo the rest instead")},
    {QT_TRANSLATE_NOOP("Reasons", "the last batch was undone")},
    {QT_TRANSLATE_NOOP("Reasons", "the last batch is complete")},
    {QT_TRANSLATE_NOOP("Reasons", "its old name could not be given back: %1"), Part1},
    {QT_TRANSLATE_NOOP("Reasons", "its new name could not be given: %1"), Part1},
    {QT_TRANSLATE_NOOP("Reasons", "the restored tags may not be on disk: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "the written tags may not be on disk: %1")},
    // Copying the ID3v1 tag into the ID3v2 tag: why a file is left out,
    // or a field of it (after the field's name).
    {QT_TRANSLATE_NOOP("Reasons", "it has no ID3v1 tag to copy")},
    {QT_TRANSLATE_NOOP("Reasons", "%1: '%2' is not a year"), 0, Part1},
    {QT_TRANSLATE_NOOP("Reasons", "%1: the genre code %2 has no name"), 0, Part1},
    {QT_TRANSLATE_NOOP("Reasons", "its ID3v2 tag cannot be read: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "changed since it was read: its ID3v2 tag is not the one read")},
    {QT_TRANSLATE_NOOP("Reasons", "it has %1 names (hard links), and its new tag needs a new "
                                  "copy of the file, which the other names would not lead to")},
    // Before the shorter one, which would take this whole sentence for its
    // system's words.
    {QT_TRANSLATE_NOOP("Reasons", "its ID3v2 tag cannot be written: %1, nor put back as it was "
                                  "(undo puts back the old tag)")},
    {QT_TRANSLATE_NOOP("Reasons", "its ID3v2 tag cannot be written: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "its new copy cannot take its name: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "not written: %1"), Part1},
    {QT_TRANSLATE_NOOP("Reasons", "the batch stopped: %1"), Part1},
    {QT_TRANSLATE_NOOP("Reasons", "the folders of renamed files are not confirmed on disk: %1")},
    // The ID3v2 tag a copy rewrites, frame by frame.
    {QT_TRANSLATE_NOOP("Reasons", "its ID3v2.2 tag cannot be written as ID3v2.2 again")},
    {QT_TRANSLATE_NOOP("Reasons", "its ID3v2.%1 tag is not written")},
    {QT_TRANSLATE_NOOP("Reasons", "its ID3v2 tag's size is damaged")},
    {QT_TRANSLATE_NOOP("Reasons", "its ID3v2 tag is unsynchronised as a whole, which is not "
                                  "rewritten")},
    {QT_TRANSLATE_NOOP("Reasons", "its ID3v2 tag has an extended header, which is not "
                                  "rewritten")},
    {QT_TRANSLATE_NOOP("Reasons", "the file ends inside its ID3v2 tag")},
    {QT_TRANSLATE_NOOP("Reasons", "its ID3v2 tag holds a compressed or encrypted comment frame, "
                                  "which cannot be told from the comment to replace")},
    {QT_TRANSLATE_NOOP("Reasons", "its ID3v2 tag is not where it was")},
    {QT_TRANSLATE_NOOP("Reasons", "the frame %1 cannot be rendered")},
    {QT_TRANSLATE_NOOP("Reasons", "the frames it replaces hold more than 512 KB, more than the "
                                  "journal keeps to undo it")},
    // A file written as a new copy of itself, renamed over it.
    {QT_TRANSLATE_NOOP("Reasons", "its place cannot be found: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "its folder cannot be opened: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "its name leads nowhere now: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "a file named %1 is in its folder, where a new copy of it "
                                  "would go")},
    {QT_TRANSLATE_NOOP("Reasons", "a new copy of it cannot be made in its folder: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "its new copy cannot be written: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "its audio cannot be copied: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "its copied audio cannot be compared: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "its copied audio differs from the original")},
    {QT_TRANSLATE_NOOP("Reasons", "it was changed while it was copied")},
    {QT_TRANSLATE_NOOP("Reasons", "its new copy cannot be examined: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "its new copy cannot be examined")},
    {QT_TRANSLATE_NOOP("Reasons", "a new copy of it cannot keep its owner and group: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "its extended attributes cannot be read: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "a new copy of it cannot keep its extended attribute %1: %2")},
    {QT_TRANSLATE_NOOP("Reasons", "a new copy of it cannot keep its mode: %1")},
    // Undoing or completing a copy.
    {QT_TRANSLATE_NOOP("Reasons", "changed since the batch")},
    {QT_TRANSLATE_NOOP("Reasons", "changed since the batch: it is %1 long, not the %2 it had"),
     Part1 | Part2},
    {QT_TRANSLATE_NOOP("Reasons", "changed since the batch: it is %1 long, not the %2 the batch "
                                  "left"),
     Part1 | Part2},
    {QT_TRANSLATE_NOOP("Reasons", "changed since the batch: its ID3v2 tag is neither the old one "
                                  "nor the one the batch wrote")},
    {QT_TRANSLATE_NOOP("Reasons", "changed since the batch: its ID3v2 tag is not the one the "
                                  "batch wrote")},
    {QT_TRANSLATE_NOOP("Reasons", "the journal does not give back its old ID3v2 tag")},
    {QT_TRANSLATE_NOOP("Reasons", "its old ID3v2 tag cannot be put back: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "its old file cannot be rebuilt: %1"), Part1},
    {QT_TRANSLATE_NOOP("Reasons", "its old file cannot be put back: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "put back, but its folder is not confirmed on disk: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "its new copy is not confirmed on disk: %1")},
    {QT_TRANSLATE_NOOP("Reasons", "written, but its folder is not confirmed on disk: %1")},
    // File name patterns.
    {QT_TRANSLATE_NOOP("Reasons", "'%%1%' is not a placeholder; the placeholders are %2%*% (any "
                                  "text) and %% (a percent sign)")},
    {QT_TRANSLATE_NOOP("Reasons", "the '%' at %1 has no closing '%'")},
    {QT_TRANSLATE_NOOP("Reasons", "%1 stands twice in the pattern")},
    {QT_TRANSLATE_NOOP("Reasons", "%1 and %2 stand next to each other; put text between them to "
                                  "show where the first one ends")},
    {QT_TRANSLATE_NOOP("Reasons", "the pattern has no placeholder for a field")},
    // Renaming from the tags.
    {QT_TRANSLATE_NOOP("Reasons", "the '%1' at %2 has no closing '%3'")},
    {QT_TRANSLATE_NOOP("Reasons", "'%1' names no macro with a value for a file")},
    {QT_TRANSLATE_NOOP("Reasons", "the template gives an empty name")},
    {QT_TRANSLATE_NOOP("Reasons", "the extension alone is %1 bytes long")},
    {QT_TRANSLATE_NOOP("Reasons", "'%1' cannot be a file name")},
    {QT_TRANSLATE_NOOP("Reasons", "%1 is also the new name of %2")},
    {QT_TRANSLATE_NOOP("Reasons", "%1 is the old name of a file whose new name leads back here; "
                                  "rename one of them on its own first")},
    {QT_TRANSLATE_NOOP("Reasons", "%1 exists and is not renamed")},
    {QT_TRANSLATE_NOOP("Reasons", "%1 exists")},
    {QT_TRANSLATE_NOOP("Reasons", "the new name '%1' is taken now")},
    {QT_TRANSLATE_NOOP("Reasons", "cannot sync the folder %1: %2")},
    // Export templates.
    {QT_TRANSLATE_NOOP("Reasons", "its path holds a line break, which a playlist line cannot "
                                  "hold")},
    {QT_TRANSLATE_NOOP("Reasons", "line %1: %2"), Part2},
    {QT_TRANSLATE_NOOP("Reasons", "section [%1] given twice")},
    {QT_TRANSLATE_NOOP("Reasons", "unknown section %1")},
    {QT_TRANSLATE_NOOP("Reasons", "expected 'key = value' or a [section]")},
    {QT_TRANSLATE_NOOP("Reasons", "unknown option '%1'")},
    {QT_TRANSLATE_NOOP("Reasons", "option '%1' given twice")},
    {QT_TRANSLATE_NOOP("Reasons", "unknown escape '%1'; use %2")},
    {QT_TRANSLATE_NOOP("Reasons", "no template file chosen")},
    // The tag and text module (TagLib and ICU), loaded at the first need;
    // the loader's own words (dlerror's) are shown as they are.
    {QT_TRANSLATE_NOOP("Reasons", "cannot load the tag and text module: %1"), Part1},
    {QT_TRANSLATE_NOOP("Reasons", "%1 (nor is there %2)")},
    {QT_TRANSLATE_NOOP("Reasons", "it is from another build of korvid")},
    {QT_TRANSLATE_NOOP("Reasons", "it has no KorvidTagTextFunctions")},
    // Last, as it fits almost any text: a path or a field's name, then the
    // reason.
    {QT_TRANSLATE_NOOP("Reasons", "%1: %2"), Part2, Part1},
};

// A text with parts open: the expression it is matched with, and the
// number of the part each of its groups holds.
struct TPattern {
    const char* Context;
    // Kept beside the expression because translate needs the original wording, with its %1 and %2,
    // as the key.
    TEntry Entry;
    QRegularExpression Expression;
    // Parts[g] belongs to capture group g + 1, as group 0 is the whole match. For "line %1: %2" it
    // is {1, 2}.
    std::vector<int> Parts;
};

struct TCatalogue {
    // From the exact text to its context and entry. Inserting a key again replaces the value, so a
    // text listed in two tables would take the context of the one added last.
    QHash<QString, std::pair<const char*, TEntry>> Whole;
    // In the order the tables were added and, within each, as written; Translated and
    // LibraryTextRow both rely on it.
    std::vector<TPattern> Patterns;
};

// One digit from 1 to 9, so "%10" would be part 1 and a "0". Another percent sign is plain text
// and needs no doubling: in "'%%1%' is not a placeholder" the first and last ones are literal and
// the "%1" between them is the part, so "%foo%" yields "foo". Fill has to read the marks the same
// way.
const QRegularExpression PartMark(QStringLiteral("%([1-9])"));

// Sorts one table into the catalogue. The table comes as a reference to an array, not as a
// pointer, so that the loop knows its length. Patterns are appended, so the order of the Add calls
// is part of the search order.
template <std::size_t N>
void Add(TCatalogue& catalogue, const char* context, const TEntry (&entries)[N]) {
    for (const TEntry& entry : entries) {
        const QString text = QString::fromUtf8(entry.Text);
        TPattern pattern{context, entry, {}, {}};
        // Anchored at the start of the text, so that "cannot read: %1" does not fit in the middle
        // of "a.mp3: cannot read: ...".
        QString expression = QStringLiteral("\\A");
        // The first character of text not yet carried into the expression. For "MPEG %1 Layer %2"
        // the loop adds "MPEG " and a group, moves this from 0 to 7, adds " Layer " and a second
        // group, and leaves it at 16, the end of the text.
        qsizetype at = 0;
        for (const QRegularExpressionMatch& mark : PartMark.globalMatch(text)) {
            // Escaped, for the wordings hold characters with a meaning in expressions: the bracket
            // in "%1 (%2 sec)" has to match itself and must not open a group, which would shift
            // the numbers in Parts.
            expression += QRegularExpression::escape(text.mid(at, mark.capturedStart() - at));
            // Greedy: a path before the reason may hold ": " itself.
            expression += QStringLiteral("(.*)");
            pattern.Parts.push_back(mark.captured(1).toInt());
            at = mark.capturedEnd();
        }
        if (pattern.Parts.empty()) {
            catalogue.Whole.insert(text, {context, entry});
            continue;
        }
        // The words after the last part, then the end of the text. Without that end "%1 byte",
        // which stands earlier in the table, would also take "512 bytes" and lose the last letter.
        // A $ would not do, as it matches before a final line break as well.
        expression += QRegularExpression::escape(text.mid(at)) + QStringLiteral("\\z");
        pattern.Expression.setPattern(expression);
        // Lets a part run over line breaks, which a path may hold; a dot would otherwise stop
        // there and the text would not fit its entry.
        pattern.Expression.setPatternOptions(QRegularExpression::DotMatchesEverythingOption);
        catalogue.Patterns.push_back(std::move(pattern));
    }
}

// Holds source texts only: the translation is asked for at each call, so a translator installed
// later still takes effect. The first call pays for building the expressions.
const TCatalogue& Catalogue() {
    // Built once, then only read: threads may share it.
    static const TCatalogue catalogue = [] {
        TCatalogue made;
        Add(made, FactsContext, Facts);
        Add(made, NamesContext, Names);
        // Added last, because its closing entry "%1: %2" fits any text that holds ": ". Patterns
        // of a table added after it would be reached only by texts without those two characters.
        Add(made, ReasonsContext, Reasons);
        return made;
    }();
    return catalogue;
}

// The parts in one pass, so that a part holding "%1" stays as it is.
QString Fill(const QString& form, const QStringList& parts) {
    // Walks over form once and does not look again at what it has put in. With the form "%1: %2"
    // and the parts "50%1.mp3" and "not found" the result is "50%1.mp3: not found"; two chained
    // arg calls would put the second part into the "%1" of the first. A translated form may also
    // reorder the parts or repeat one.
    QString text;
    text.reserve(form.size());
    for (qsizetype i = 0; i < form.size(); ++i) {
        const QChar c = form.at(i);
        if (c == QLatin1Char('%') && i + 1 < form.size() && form.at(i + 1) >= QLatin1Char('1') &&
            form.at(i + 1) <= QLatin1Char('9')) {
            const int part = form.at(i + 1).digitValue();
            // A translation may name a part the text has not got; that mark is then left in as it
            // stands.
            if (part <= parts.size()) {
                text += parts.at(part - 1);
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

// A reason holds a reason, rarely one more; deeper is not looked into.
constexpr int MostNested = 4;

// Looks text up as one fixed entry. A caller that must go on after a miss needs found, since the
// result cannot tell: translate gives the source text back when it has no translation, so a hit
// may look just like a miss. Without found a miss simply yields text, which suits a part that may
// be a name or a path.
QString Whole(const QString& text, bool* found = nullptr) {
    const TCatalogue& catalogue = Catalogue();
    const auto whole = catalogue.Whole.constFind(text);
    if (found) *found = whole != catalogue.Whole.cend();
    if (whole == catalogue.Whole.cend()) return text;
    return QCoreApplication::translate(whole->first, whole->second.Text);
}

QString Translated(const QString& text, int depth) {
    // The top text has depth 0, so depths 0 to 4 are looked up and a part at depth 5 is returned
    // as it stands. An empty part, as in "not written: " with nothing after it, also ends here.
    if (text.isEmpty() || depth > MostNested) return text;
    const TCatalogue& catalogue = Catalogue();
    bool found = false;
    // The hash goes first so that a complete sentence wins over a pattern that fits it too:
    // "changed since it was read: its tag is not the one read" has an entry of its own but would
    // also match "changed since it was read: %1".
    if (const QString whole = Whole(text, &found); found) return whole;
    // The first fit is final, even when the parts inside it are then not found. For "a: b.mp3: not
    // found" that is the closing entry "%1: %2", whose greedy first group takes "a: b.mp3" and
    // leaves "not found" as part 2.
    for (const TPattern& pattern : catalogue.Patterns) {
        const QRegularExpressionMatch match = pattern.Expression.match(text);
        if (!match.hasMatch()) continue;
        QStringList parts;
        for (std::size_t group = 0; group < pattern.Parts.size(); ++group) {
            const int part = pattern.Parts[group];
            // Makes room up to this part's number, so the groups may name the parts in any order:
            // a first group for part 2 makes two empty strings and fills the second.
            while (parts.size() < part)
                parts << QString();
            const QString value = match.captured(static_cast<int>(group) + 1);
            const unsigned bit = 1u << (part - 1);
            // A reason goes through the whole search again, one level deeper; a name goes through
            // the hash alone. "Genre: the ID3v1 genre table has no genre of that name" fits "%1:
            // %2" and has both parts translated, the first from FileFacts and the second from
            // Reasons. In "a.mp3: not found" the first part has no entry and stays a path.
            parts[part - 1] = pattern.Entry.Nested & bit  ? Translated(value, depth + 1)
                              : pattern.Entry.Named & bit ? Whole(value)
                                                          : value;
        }
        // The form is translated with its marks still in it, for that is the key the translations
        // are filed under, and is filled afterwards.
        return Fill(QCoreApplication::translate(pattern.Context, pattern.Entry.Text), parts);
    }
    // Words with no entry, such as those of the loader, are shown as they came.
    return text;
}

} // namespace

// Tells which entry a text belongs to, by the entry's English wording with its marks left open:
// "44100 Hz" gives "%1 Hz". The search has to follow the order in Translated, or it would name
// another entry than the one shown. Parts are not looked into, so "a.mp3: xyz" gives "%1: %2"
// although "xyz" has no entry; a result does not mean that the whole text can be translated.
QString LibraryTextRow(const QString& text) {
    const TCatalogue& catalogue = Catalogue();
    if (const auto whole = catalogue.Whole.constFind(text); whole != catalogue.Whole.cend())
        return QString::fromUtf8(whole->second.Text);
    for (const TPattern& pattern : catalogue.Patterns)
        if (pattern.Expression.match(text).hasMatch()) return QString::fromUtf8(pattern.Entry.Text);
    return {};
}

QString LibraryText(const QString& text) {
    return Translated(text, 0);
}

// For texts that come as UTF-8 bytes. The size is passed along because a string_view need not end
// in a zero byte. Bytes that are not valid UTF-8, as a file name may hold, become replacement
// characters, so the words around them can still be matched.
QString LibraryText(std::string_view text) {
    return Translated(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), 0);
}
