// The programs' side of the functions the tag and text module defines:
// each one loads the module at its first use and calls the module's own.

#include "editor/tagtext/TagTextModule.h"

// TagTextModule() throws std::runtime_error when the module cannot be loaded, so this and the
// other calls here can fail before the module's function is reached. Function pointers cannot be
// overloaded, so each overload has a table member of its own: ReadId3v2TagAt for a path,
// ReadId3v2TagOf for an open file.
TId3v2Tag ReadId3v2Tag(const std::string& path) {
    return TagTextModule().ReadId3v2TagAt(path);
}

TId3v2Tag ReadId3v2Tag(const TPosixFile& file, const struct stat& st) {
    return TagTextModule().ReadId3v2TagOf(file, st);
}

TId3v2Tag ReadId3v2TagFromBytes(const unsigned char* bytes, std::size_t size) {
    return TagTextModule().ReadId3v2TagFromBytes(bytes, size);
}

TId3v2Tag ReadId3v2Texts(const TPosixFile& file, const struct stat& st) {
    return TagTextModule().ReadId3v2TextsOf(file, st);
}

TId3v2Tag ReadId3v2Texts(const TId3v2Reader& read, std::uint64_t size) {
    return TagTextModule().ReadId3v2TextsBy(read, size);
}

std::string Id3v2ExtendedGenreName(int code) {
    return TagTextModule().Id3v2ExtendedGenreName(code);
}

std::string RenderId3v2Frame(const TId3v2FrameRequest& request) {
    return TagTextModule().RenderId3v2Frame(request);
}

// The rules are made inside the module, so the caller hands them back through FreeAsciiRules
// instead of deleting them.
TAsciiRules* NewAsciiRules() {
    return TagTextModule().NewAsciiRules();
}

void FreeAsciiRules(TAsciiRules* rules) {
    TagTextModule().FreeAsciiRules(rules);
}

std::string RulesToAscii(const TAsciiRules& rules, std::string_view utf8) {
    return TagTextModule().RulesToAscii(rules, utf8);
}

TFitRules* NewFitRules() {
    return TagTextModule().NewFitRules();
}

// The table is kept once loaded, so the module that made the rules also frees them.
void FreeFitRules(TFitRules* rules) {
    TagTextModule().FreeFitRules(rules);
}

std::string FitToCodePage(const TFitRules& rules, std::string_view utf8,
                          const TTagEncoding& encoding) {
    return TagTextModule().FitToCodePage(rules, utf8, encoding);
}

double Plausibility(const std::vector<std::string>& texts) {
    return TagTextModule().Plausibility(texts);
}

// Strings and vectors cross as C++ objects, so both sides must agree on their layout.
TCodePageGuess GuessCodePage(const std::vector<std::string>& texts,
                             const std::vector<std::string>& candidates) {
    return TagTextModule().GuessCodePage(texts, candidates);
}
