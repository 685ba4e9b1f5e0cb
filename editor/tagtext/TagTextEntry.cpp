// The module's side: the table of its functions, the one symbol it
// exports. Everything else in the module is hidden, so its definitions
// never mix with the programs' calls of the same names.

#include "editor/tagtext/TagTextFunctions.h"

namespace {

// In the order of the table's members; the overloads named by their types.
// clang-format off
constexpr TTagTextFunctions Functions = {
    sizeof(TTagTextFunctions),
    static_cast<TId3v2Tag (*)(const std::string&)>(&ReadId3v2Tag),
    static_cast<TId3v2Tag (*)(const TPosixFile&, const struct stat&)>(&ReadId3v2Tag),
    &ReadId3v2TagFromBytes,
    static_cast<TId3v2Tag (*)(const TPosixFile&, const struct stat&)>(&ReadId3v2Texts),
    static_cast<TId3v2Tag (*)(const TId3v2Reader&, std::uint64_t)>(&ReadId3v2Texts),
    &Id3v2ExtendedGenreName,
    &RenderId3v2Frame,
    &NewAsciiRules,
    &FreeAsciiRules,
    &RulesToAscii,
    &NewFitRules,
    &FreeFitRules,
    &FitToCodePage,
    &Plausibility,
    &GuessCodePage,
};
// clang-format on

} // namespace

extern "C" __attribute__((visibility("default"))) const TTagTextFunctions*
KorvidTagTextFunctions(unsigned abi) {
    return abi == TagTextAbi ? &Functions : nullptr;
}
