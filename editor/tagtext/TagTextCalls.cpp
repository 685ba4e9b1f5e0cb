// The programs' side of the functions the tag and text module defines:
// each one loads the module at its first use and calls the module's own.

#include "editor/tagtext/TagTextModule.h"

TId3v2Fields ReadId3v2Fields(const std::string& path) {
    return TagTextModule().ReadId3v2Fields(path);
}

std::string Id3v2GenreText(const std::vector<std::string>& values) {
    return TagTextModule().Id3v2GenreText(values);
}

std::string Id3v2TrackText(const std::string& text) {
    return TagTextModule().Id3v2TrackText(text);
}

TAsciiRules* NewAsciiRules() {
    return TagTextModule().NewAsciiRules();
}

void FreeAsciiRules(TAsciiRules* rules) {
    TagTextModule().FreeAsciiRules(rules);
}

std::string RulesToAscii(const TAsciiRules& rules, std::string_view utf8) {
    return TagTextModule().RulesToAscii(rules, utf8);
}
