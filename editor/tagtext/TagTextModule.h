#pragma once

#include "editor/tagtext/TagTextFunctions.h"

#include <string>

// The tag and text module: the part of the programs that needs TagLib and
// ICU, a shared object of its own (libkorvid-tagtext.so), so that a
// program loads those libraries only when a command needs them. It lives
// in the package's private library folder, /usr/lib/<triplet>/korvid,
// where a program finds it from its own place (/usr/bin/..); a program
// elsewhere (the build folder's tests, korvid) finds it through its run
// path. The installed programs carry no run path: one would be searched
// for every library they load at start.

// The module's file name, as the programs look for it.
inline constexpr const char* TagTextModuleName = "libkorvid-tagtext.so";

// What loading a module gave: its functions, or why there are none.
struct TTagTextLoad {
    const TTagTextFunctions* Functions = nullptr;
    std::string Error;
};

// Loads the module at `path` (a bare name is looked for along the
// program's run path) and checks that it is of this build. Never throws;
// a module once loaded stays loaded.
TTagTextLoad LoadTagTextModule(const std::string& path);

// Where the installed layout puts the module for the running program:
// ../lib/<triplet>/korvid beside its folder; empty when the system cannot
// say where the program is.
std::string InstalledTagTextModule();

// The module's functions, loaded at the first call and kept: the module at
// InstalledTagTextModule() when there is a file there, else the one the
// dynamic loader finds by name. Throws
// std::runtime_error saying what is missing when the module cannot be
// loaded; every later call says the same.
const TTagTextFunctions& TagTextModule();
