#pragma once

// Installs the plural forms of the English source texts (korvid_en.qm, as
// the build made it), as the program does at start: a test then reads
// "1 file" and "2 files" as a user does, not "%n file(s)".
void InstallSourcePlurals();
