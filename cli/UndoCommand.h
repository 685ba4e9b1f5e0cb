#pragma once

#include "analysis/TagEncoding.h"
#include "cli/Arguments.h"
#include "editor/journal/JournalStore.h"

// `mirolta undo`: undoes the newest operation of the journal's history not
// undone yet, whether mirolta or korvid made it (a batch, a rename, a tag
// saved or removed in the window), and whether it ended or was cut short:
// each file's old tag block (or its absence) put back byte for byte with
// its modification time, and its old name; a file changed since is refused
// with the reason. With --steps N, the newest N operations of the list,
// newest first, stopping at one that leaves files to put back. It says
// what it restored, file by file: on standard output the fields put back
// ("  Title: 'new' → 'old'") or the name given back, shown as the data
// output shows names; with --json one object a file. --list prints the
// history instead, newest first, numbered as --steps counts. Returns the
// exit status.
int RunUndo(const TOptions& options, const TTagEncoding& encoding, TJournalStore& journal);
