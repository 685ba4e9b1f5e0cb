#pragma once

#include "editor/files/FileSnapshot.h"
#include "editor/rename/RenameTemplate.h"

#include <cstddef>
#include <string>
#include <vector>

// The plan of a rename batch, old name -> new name for a preview, with the
// clashes found before anything is renamed: two files given the same new
// name, and a new name that another file has. A new name that a file of the
// same batch gives up is no clash; the plan orders the renames so that it
// is free when its turn comes (b -> c before a -> b). Names that go round
// (a -> b, b -> a) are clashes: no order frees them.

enum class TRenameStatus : std::uint8_t {
    Ready,     // will be renamed
    Unchanged, // the new name is the old one
    Clash,     // the new name is taken; Reason says by what
    Error,     // no new name, or the file cannot be read; Reason says why
};

struct TRenameRow {
    std::string Path; // the file as it is named now
    std::string NewName;
    bool Cut = false;
    bool Replaced = false;
    // The name was made from ID3v1 fields that hold cut texts of the
    // ID3v2 tag (TNewName::CutFields).
    std::vector<TTagField> CutFields;
    TRenameStatus Status = TRenameStatus::Ready;
    std::string Reason;
    // The directory entry (a symbolic link is renamed, not its target).
    TFileSnapshot Identity;

    // The path the file gets: its folder and the new name.
    std::string NewPath() const;
};

struct TRenamePlan {
    std::vector<TRenameRow> Rows;
    // The Ready rows, in an order in which each new name is free when its
    // turn comes.
    std::vector<std::size_t> Order;
};

struct TRenameRequest {
    std::string Path;
    TNewName Name;
};

TRenamePlan PlanRenames(const std::vector<TRenameRequest>& requests);
