// The rules of the window's Export List without widgets: which files a
// choice lists, which template it uses, and where the document goes.

#include "editor/export/ExportChoices.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The lookup's result is dereferenced without a check, so the key must name an existing preset.
const TExportPreset& Preset(std::string_view key) {
    return *FindExportPreset(key);
}

std::vector<unsigned char> Text(std::string_view text) {
    return {text.begin(), text.end()};
}

// Builds the expected default by hand: "/tmp/x" and "html" give "/tmp/x/x.html". The folder must
// come without a closing slash, since filename() of "/tmp/x/" is empty.
std::string NamedAfterFolder(const std::string& folder, const std::string& extension) {
    return folder + "/" + std::filesystem::path(folder).filename().string() + "." + extension;
}

// With one selected item the choice still starts with the folder; from two items on it starts with
// the selection.
TEST(ExportChoicesTest, SeveralSelectedItemsAreTheSourceOneIsNot) {
    struct Case {
        const char* Name;
        std::vector<std::string> Selected;
        TExportSource Source;
    } cases[] = {
        {"nothing selected", {}, TExportSource::Folder},
        {"the item last clicked", {"/m/a.mp3"}, TExportSource::Folder},
        {"a choice of files", {"/m/a.mp3", "/m/b.mp3"}, TExportSource::SelectedFiles},
    };
    for (const Case& c : cases) {
        TExportChoices choices(c.Selected, "/m", "*.mp3");
        EXPECT_EQ(choices.Source(), c.Source) << c.Name;
        // One item is enough to offer the selection as a source, even where the folder is the
        // starting one.
        EXPECT_EQ(choices.CanExportSelected(), !c.Selected.empty()) << c.Name;
    }
    TExportChoices none({}, "/m", "*.mp3");
    EXPECT_FALSE(none.SetSource(TExportSource::SelectedFiles));
    EXPECT_EQ(none.Source(), TExportSource::Folder);
}

TEST(ExportChoicesTest, EachSourceMakesItsJob) {
    struct Case {
        TExportSource Source;
        std::vector<std::string> Paths;
        bool Recursive;
    } cases[] = {
        {TExportSource::SelectedFiles, {"/m/a.mp3", "/m/sub/"}, false},
        {TExportSource::Folder, {"/m/"}, false},
        {TExportSource::FolderAndSubfolders, {"/m/"}, true},
    };
    for (const Case& c : cases) {
        // The same selection and folder serve all three cases, so the source alone decides the
        // paths. The mask text is split at the semicolon, without the blank after it.
        TExportChoices choices({"/m/a.mp3", "/m/sub/"}, "/m", "*.mp?; *.wav");
        ASSERT_TRUE(choices.SetSource(c.Source));
        const TExportJob job = choices.Job({});
        EXPECT_EQ(job.Paths, c.Paths);
        EXPECT_EQ(job.Walk.Recursive, c.Recursive);
        EXPECT_EQ(job.Walk.Masks, (std::vector<std::string>{"*.mp?", "*.wav"}));
        // No template was set, so the m3u ending is what a new choice starts with.
        EXPECT_EQ(job.Settings.OutputFile, "/m/m.m3u");
    }
}

// The document is named after the folder, with the extension of its kind.
TEST(ExportChoicesTest, DefaultOutputIsNamedAfterTheFolderAndTheTemplatesKind) {
    // A closing slash makes no difference to the name. The root has no last part to be named
    // after, so its document is called "list".
    struct Case {
        const char* Folder;
        const char* Preset;
        const char* Output;
    } cases[] = {
        {"/music/Rock/", "m3u", "/music/Rock/Rock.m3u"},
        {"/music/Rock", "text", "/music/Rock/Rock.txt"},
        {"/music/Rock/", "csv", "/music/Rock/Rock.csv"},
        {"/music/Rock/", "html", "/music/Rock/Rock.html"},
        {"/", "m3u", "/list.m3u"},
    };
    for (const Case& c : cases) {
        TExportChoices choices({}, c.Folder, "*.mp3");
        choices.SetPreset(Preset(c.Preset));
        EXPECT_EQ(choices.Output(), c.Output) << c.Folder << " " << c.Preset;
    }
}

// The output follows the template until the user names it; naming the
// default again lets it follow once more. A relative name is taken from
// the folder shown, not from the program's working folder.
TEST(ExportChoicesTest, OutputFollowsTheTemplateUntilNamedByHand) {
    TExportChoices choices({}, "/music/Rock", "*.mp3");
    choices.SetPreset(Preset("csv"));
    EXPECT_EQ(choices.Output(), "/music/Rock/Rock.csv");

    choices.SetOutput("lists/all.txt");
    EXPECT_EQ(choices.Output(), "/music/Rock/lists/all.txt");
    choices.SetPreset(Preset("html"));
    EXPECT_EQ(choices.Output(), "/music/Rock/lists/all.txt");

    // With the html preset set, this is exactly the default name, so it ends the naming by hand:
    // the change to m3u below moves the output to "Rock.m3u".
    choices.SetOutput("/music/Rock/Rock.html");
    choices.SetPreset(Preset("m3u"));
    EXPECT_EQ(choices.Output(), "/music/Rock/Rock.m3u");

    // An empty name does not bring the default back; it blocks the export although the folder and
    // the preset are still set.
    choices.SetOutput("");
    EXPECT_FALSE(choices.CanExport());
}

TEST(ExportChoicesTest, TemplateFileIsReadAndItsFaultsSaid) {
    fixtures::TempFolder dir;
    const std::string good = dir.Write("page.tpl", Text("escape = html\n[item]\n<li>%T,T%</li>\n"));
    const std::string bad = dir.Write("bad.tpl", Text("colour = red\n"));
    TExportChoices choices({}, dir.Path(), "*.mp3");

    choices.SetTemplateFile(good);
    EXPECT_EQ(choices.Preset(), nullptr);
    EXPECT_EQ(choices.TemplateError(), "");
    EXPECT_TRUE(choices.CanExport());
    const TExportJob job = choices.Job({});
    // The file gives no name of its own, so the template is called after it: "page.tpl" makes
    // "page".
    EXPECT_EQ(job.Settings.Template.Name, "page");
    EXPECT_EQ(job.Settings.Template.Item, "<li>%T,T%</li>\n");
    // The template's escaping says what kind of document it makes.
    EXPECT_EQ(choices.Output(), NamedAfterFolder(dir.Path(), "html"));

    choices.SetTemplateFile(bad);
    // rfind with position 0 can match only at the start, so this checks the path and line that
    // open the message and leaves its further wording free.
    EXPECT_EQ(choices.TemplateError().rfind(bad + ": line 1: ", 0), 0u) << choices.TemplateError();
    EXPECT_FALSE(choices.CanExport());

    // A file that cannot be read has no line to blame, so only the path is expected before the
    // reason.
    choices.SetTemplateFile(dir.Path("gone.tpl"));
    EXPECT_EQ(choices.TemplateError().rfind(dir.Path("gone.tpl") + ": ", 0), 0u);
    EXPECT_FALSE(choices.CanExport());

    // A file fixed after it was chosen counts from the next reading.
    fixtures::WriteFileBytes(bad, Text("[item]\n%T,T%\n"));
    choices.SetTemplateFile(bad);
    EXPECT_TRUE(choices.CanExport());
    fixtures::WriteFileBytes(bad, Text("[item]\n[item]\n"));
    choices.ReloadTemplate();
    EXPECT_FALSE(choices.CanExport());
    EXPECT_NE(choices.TemplateError().find("line 2"), std::string::npos) << choices.TemplateError();
}

} // namespace
