// Reading template files, and the presets written in that format.

#include "editor/export/ExportTemplate.h"
#include "editor/export/ExportPresets.h"

#include <gtest/gtest.h>

namespace {

// Feeds template texts to ReadExportTemplate and checks the template or the error that comes back.
// Option lines come first, and the first section line ends them; from there on lines are kept as
// text until the next section line. The second argument is a name used when the text sets none.
// The built-in presets go through the same reader, so they are held to the same format.
TEST(ExportTemplate, ReadsOptionsAndSections) {
    const std::string text = "# a comment, then a blank line\n"
                             "\n"
                             "name = My list\n"
                             "  Escape=HTML  \n"
                             "group-by = %A,T%\n"
                             "sort = %ALB,T% %TR,R,3,0%\n"
                             "[header]\n"
                             "# not a comment here\n"
                             "\n"
                             "[item]\n"
                             "%N%. %T,T%\n"
                             "[unknown] stays text\n"
                             "  [footer]\n"
                             "[group-footer]\n"
                             "[footer]\n"
                             "last line without a break";
    const TExportTemplateRead read = ReadExportTemplate(text, "fallback");
    ASSERT_TRUE(read.Template) << read.Error;
    const TExportTemplate& t = *read.Template;
    EXPECT_EQ(t.Name, "My list");
    // Option names and this value are matched without regard to case, and the blanks around them
    // are dropped.
    EXPECT_EQ(t.Escape, TExportEscape::Html);
    EXPECT_EQ(t.GroupBy, "%A,T%");
    EXPECT_EQ(t.Sort, "%ALB,T% %TR,R,3,0%");
    // Comments and blank lines are skipped only among the options; inside a section both are
    // output text.
    EXPECT_EQ(t.Header, "# not a comment here\n\n");
    // A section line must start in the first column and hold nothing else, so the indented
    // [footer] and the line with text after its bracket stay in the item.
    EXPECT_EQ(t.Item, "%N%. %T,T%\n[unknown] stays text\n  [footer]\n");
    EXPECT_EQ(t.GroupHeader, "");
    // A section that is named but has no lines reads the same as one left out, like GroupHeader
    // above.
    EXPECT_EQ(t.GroupFooter, "");
    // The last line gets the break it lacks, so section text ends in whole lines.
    EXPECT_EQ(t.Footer, "last line without a break\n");
}

TEST(ExportTemplate, DefaultsAndLineEnds) {
    // Without options the name is the one given; CR LF files keep their line
    // ends in the sections and still name them.
    const TExportTemplateRead read =
        ReadExportTemplate("\r\nsort = %FN%\r\n[item]\r\n%FN,T%%#%\r\n[footer]\r\n", "catalogue");
    ASSERT_TRUE(read.Template) << read.Error;
    EXPECT_EQ(read.Template->Name, "catalogue");
    // The CR is stripped from an option's value, though it is kept in section text.
    EXPECT_EQ(read.Template->Sort, "%FN%");
    EXPECT_EQ(read.Template->Escape, TExportEscape::None);
    EXPECT_EQ(read.Template->Item, "%FN,T%%#%\r\n");
    EXPECT_EQ(read.Template->Footer, "");

    const TExportTemplateRead empty = ReadExportTemplate("", "x");
    ASSERT_TRUE(empty.Template);
    // The reader accepts a template without an item; that presets have one is checked separately
    // below.
    EXPECT_EQ(empty.Template->Item, "");
}

TEST(ExportTemplate, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"name = a\ncolour = red\n", "line 2: unknown option 'colour'"},
        {"just words\n", "line 1: expected 'key = value' or a [section]"},
        {"[items]\n", "line 1: unknown section [items]"},
        {"escape = xml\n", "line 1: unknown escape 'xml'; use none, html, csv or m3u"},
        {"sort = a\nSORT = b\n", "line 2: option 'sort' given twice"},
        {"[item]\na\n[footer]\n[item]\n", "line 4: section [item] given twice"},
    };
    for (const auto& c : cases) {
        const TExportTemplateRead read = ReadExportTemplate(c.text, "x");
        // One fault discards the whole template, even when earlier lines were good, as with name =
        // a in the first case.
        EXPECT_FALSE(read.Template) << c.text;
        EXPECT_EQ(read.Error, c.error) << c.text;
    }
}

TEST(ExportTemplate, SectionFromACommandLineValue) {
    EXPECT_EQ(SectionFromLine("%FN,T%"), "%FN,T%\n");
    EXPECT_EQ(SectionFromLine("a\nb"), "a\nb\n");
    // Empty stays empty instead of becoming a blank line in the output.
    EXPECT_EQ(SectionFromLine(""), "");
}

TEST(ExportPresets, EveryPresetReadsWithAnItem) {
    // Taken by reference, since the lookup below is compared by address with the array's own
    // element; a copy would never match.
    for (const TExportPreset& preset : ExportPresets) {
        // The key is passed as the fallback name, so a preset without a name of its own would come
        // back named by its key.
        const TExportTemplateRead read = ReadExportTemplate(preset.Text, preset.Key);
        ASSERT_TRUE(read.Template) << preset.Key << ": " << read.Error;
        EXPECT_FALSE(read.Template->Item.empty()) << preset.Key;
        EXPECT_NE(read.Template->Name, preset.Key) << "the preset names itself";
        EXPECT_EQ(FindExportPreset(preset.Key), &preset);
    }
    EXPECT_EQ(FindExportPreset("CSV"), FindExportPreset("csv"));
    // An unknown key gives null, so a caller must test the result before dereferencing it.
    EXPECT_EQ(FindExportPreset("xml"), nullptr);
    EXPECT_EQ(PresetTemplate(*FindExportPreset("m3u")).Escape, TExportEscape::M3u);
    EXPECT_EQ(PresetTemplate(*FindExportPreset("html")).Escape, TExportEscape::Html);
    EXPECT_EQ(PresetTemplate(*FindExportPreset("csv")).Escape, TExportEscape::Csv);
}

} // namespace
