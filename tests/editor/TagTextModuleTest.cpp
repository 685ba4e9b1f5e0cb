// The tag and text module is found beside the programs (here: through the
// build folder's run path), refused when it is not the module of this
// build, and said clearly when it cannot be loaded.

#include "editor/tagtext/TagTextModule.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The test program sits in the build folder, not beside an installed
// library folder: the module comes from its run path.
TEST(TagTextModule, IsFoundOnTheProgramsSearchPath) {
    const TTagTextFunctions* functions = nullptr;
    try {
        functions = &TagTextModule();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(functions->Size, sizeof(TTagTextFunctions));
    EXPECT_EQ(functions->Id3v2ExtendedGenreName(130), "Terror");
    EXPECT_EQ(&TagTextModule(), functions);
}

TEST(TagTextModule, SaysWhyItCannotBeLoaded) {
    fixtures::TempFolder folder;
    struct TCase {
        const char* Name;
        std::string Path;
        const char* Reason; // a part of the error
    };
    const TCase cases[] = {
        {"missing", folder.Path("missing/libkorvid-tagtext.so"), "No such file or directory"},
        {"not a shared object", folder.Write("libkorvid-tagtext.so", {'n', 'o', '\n'}),
         "libkorvid-tagtext.so"},
        // A library that loads, but is no module of ours.
        {"another library", "libm.so.6", "libm.so.6: it has no KorvidTagTextFunctions"},
    };
    for (const TCase& c : cases) {
        const TTagTextLoad load = LoadTagTextModule(c.Path);
        EXPECT_EQ(load.Functions, nullptr) << c.Name;
        EXPECT_TRUE(Contains(load.Error, "cannot load the tag and text module: ")) << load.Error;
        EXPECT_TRUE(Contains(load.Error, c.Reason)) << c.Name << ": " << load.Error;
    }
}

} // namespace
