// The module's side: the table of its functions, the one symbol it
// exports. Everything else in the module is hidden, so its definitions
// never mix with the programs' calls of the same names.

#include "editor/tagtext/TagTextFunctions.h"

namespace {

// In the order of the table's members.
// clang-format off
constexpr TTagTextFunctions Functions = {
    sizeof(TTagTextFunctions),
    &ReadId3v2Fields,
    &Id3v2GenreText,
    &Id3v2TrackText,
    &NewAsciiRules,
    &FreeAsciiRules,
    &RulesToAscii,
};
// clang-format on

} // namespace

extern "C" __attribute__((visibility("default"))) const TTagTextFunctions*
KorvidTagTextFunctions(unsigned abi) {
    return abi == TagTextAbi ? &Functions : nullptr;
}
