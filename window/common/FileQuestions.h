#pragma once

#include <QString>

// The answers and items that the file verbs' questions name: what to do
// with a name that is taken, and an item that could not be dealt with.

// What to do when an item of the target folder has the incoming name.
enum class TClashAnswer {
    Replace,  // the incoming item takes the place of the one there
    Skip,     // the incoming item is left where it is
    KeepBoth, // the incoming item gets a free name, "name (2).ext"
    Cancel,   // stop the whole transfer
};

struct TClashChoice {
    TClashAnswer Answer = TClashAnswer::Skip;
    bool ApplyToAll = false; // give the same answer to every later clash
};

// One item that could not be transferred, trashed or deleted, and why.
struct TFileFailure {
    QString Path;
    QString Reason;
};
