#pragma once

#include "analysis/PosixFile.h"
#include "analysis/TagEncoding.h"
#include "editor/batch/Id3v2Fill.h"
#include "editor/id3v2/Id3v2Read.h"
#include "editor/tagpair/CopyToId3v1.h"
#include "editor/tagpair/TagAgreement.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <sys/stat.h>

// The ID3v2 tag of the file the editor shows. The tag is read off the
// window's thread, through the descriptor the editor analysed the file
// with (TTagEditor::TakeShownOpening): a file on a stalled network share
// must not freeze the window, and the tag read must be that of the file
// shown, whatever its name leads to by then. Each file shown gets a ticket;
// a read that comes back for a file no longer shown (the user moved on) is
// dropped.

// One read, to run on any thread.
struct TId3v2Request {
    std::uint64_t Ticket = 0;
    std::shared_ptr<const TPosixFile> File;
    struct stat Stat {};
};

// Reads the tag's texts (never its pictures). Blocks as long as the file's
// reads do; the descriptor closes when the last holder lets it go.
TId3v2Tag RunId3v2Request(const TId3v2Request& request);

class TShownId3v2 {
public:
    enum class TState {
        None,    // no file shown
        Reading, // asked for, not back yet
        Read,    // back: Tag() says what the file holds
    };

    // A file is shown: its tag is to be read from `file` (open as the
    // editor analysed it, `st` its fstat). The request to run; whatever was
    // read for the file shown before is let go.
    TId3v2Request Begin(std::shared_ptr<const TPosixFile> file, const struct stat& st);
    // No file shown; a read still under way is dropped when it comes back.
    void Clear();
    // What a read gave. False, and nothing kept, when it is not for the
    // file shown now.
    bool Take(std::uint64_t ticket, TId3v2Tag tag);

    TState State() const { return Now; }
    // The tag as read (Read); an empty tag otherwise.
    const TId3v2Tag& Tag() const { return Found; }
    // Its fields as a fill takes them.
    const TId3v2Fields& Fields() const { return FieldsFound; }

    // The rows (the seven ID3v1 rows as they now stand) against the tag;
    // nothing compared before the tag is read or without one.
    TTagComparison Compare(const TTagTexts& rows, const TTagEncoding& encoding,
                           const TAsciiForm& ascii = {}) const;
    // Whether a tag was read that can be copied into the rows.
    bool CanCopy() const;
    // The rows with the tag copied in; empty unless CanCopy().
    std::optional<TCopyToId3v1> CopyToRows(const TTagTexts& rows, const TTagEncoding& encoding,
                                           const TAsciiForm& ascii = {}) const;

private:
    std::uint64_t Ticket = 0;
    TState Now = TState::None;
    TId3v2Tag Found;
    TId3v2Fields FieldsFound;
};
