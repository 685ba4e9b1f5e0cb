#pragma once

#include <string>

// The system's own message for an errno value ("Permission denied", "No such
// file or directory"), in the language of the process locale. Safe to call
// from several threads at once, which strerror is not. Every front end says a
// failed system call in these words, so the command line and the window
// never disagree about one.
std::string ErrnoMessage(int error);
