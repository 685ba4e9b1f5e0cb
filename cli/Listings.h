#pragma once

#include <string>

// The template macros as a table, one row a macro in registration order:
// short name, long name, group, kind, width, alignment, description.
std::string MacroListing();

// Every named genre: its code and name, one a line.
std::string GenreListing();
