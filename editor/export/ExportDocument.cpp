/*
 * Turns analysed files into the text of an exported document. One TDocumentBuilder serves one
 * call: Arrange computes the keys, sorts, and moves the files into List with their groups and
 * sums, then Write walks List and expands the template's sections. Arrange has to finish first,
 * since even the header gets the whole list through its scope.
 */
#include "editor/export/ExportDocument.h"

#include "analysis/FileFacts.h"
#include "analysis/TextFunctions.h"
#include "editor/export/ExportList.h"
#include "editor/export/ExportPaths.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace {

// The folder that relative paths start from, ending in '/'; without an output file it is the
// working folder.
std::string DocumentFolder(const std::string& outputFile) {
    std::string folder = outputFile.empty() ? FullPath(".") : FolderPart(FullPath(outputFile));
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

struct TKeys {
    std::string Group, Sort;
};

class TDocumentBuilder {
public:
    // Env is a copy because the tag encoding is put into it and the settings are const. Settings,
    // template and encoding are not copied and must outlive the builder.
    TDocumentBuilder(const TExportSettings& settings, const TTagEncoding& encoding)
        : Settings(settings), Template(settings.Template), Env(settings.Env),
          Definitions(ExportMacroDefinitions()) {
        // Only the tag texts are in the code page; paths, the template and
        // the list macros' values are UTF-8 already.
        Env.TagEncoding = &encoding;
        Escape.Escape = ExportEscapeRoutine(Template.Escape);
        Escape.ShowEscape = settings.ShowEscape;
        Escape.SoftLineBreaks = true;
    }

    std::string Build(std::vector<TAudioFileInfo> files) {
        List.TemplateName = Template.Name;
        if (!Settings.OutputFile.empty()) {
            const std::string full = FullPath(Settings.OutputFile);
            List.OutputDoc = NamePart(full);
            List.OutputPath = FolderPart(full);
        }
        Arrange(std::move(files));
        return Write();
    }

private:
    // Orders the files by group key, then sort key, then the order given,
    // and sums up the list and its groups.
    void Arrange(std::vector<TAudioFileInfo> files) {
        TRelativeFolders folders(DocumentFolder(Settings.OutputFile));
        std::vector<std::string> relative(files.size());
        std::vector<TKeys> keys(files.size());
        // Done for all files before the sort, as the files are moved away below. The keys are
        // expanded with no list context, since the groups do not exist yet, and without the
        // escaping, so they compare as plain text.
        for (std::size_t i = 0; i < files.size(); ++i) {
            relative[i] = folders.From(FolderPart(files[i].FileName));
            keys[i].Group = Definitions.Expand(Template.GroupBy, &files[i], 0, Env);
            keys[i].Sort = Definitions.Expand(Template.Sort, &files[i], 0, Env);
        }
        std::vector<std::size_t> order(files.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        // Keys compare as bytes: '10' sorts before '9' and 'Z' before 'a'. The stable sort keeps
        // files with equal keys in the order given.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const int byGroup = keys[a].Group.compare(keys[b].Group);
            return byGroup != 0 ? byGroup < 0 : keys[a].Sort < keys[b].Sort;
        });

        std::unordered_set<std::string> artists;
        List.Entries.reserve(files.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::size_t i = order[k];
            // Equal keys are adjacent after the sort, so a change from the previous key starts a
            // group. With keys A, A, B the groups begin at 0 and 2, and the third file gets number
            // 2 - 2 + 1 = 1 in the second group.
            if (k == 0 || keys[i].Group != keys[order[k - 1]].Group) List.Groups.push_back({k, {}});
            TExportGroup& group = List.Groups.back();
            TExportEntry entry;
            entry.Info = std::move(files[i]);
            entry.FolderRelative = std::move(relative[i]);
            entry.Group = List.Groups.size() - 1;
            entry.NumberInGroup = k - group.First + 1;
            group.Sums.Add(entry.Info);
            List.Sums.Add(entry.Info);
            // Artists are told apart by their exact bytes after trimming: 'ABBA' and 'Abba' count
            // as two, and empty ones are not counted.
            std::string artist = TrimText(entry.Info.Artist.View());
            if (!artist.empty()) artists.insert(std::move(artist));
            List.Entries.push_back(std::move(entry));
        }
        List.Artists = artists.size();
    }

    // Without files there are no groups, and only the header and footer are expanded.
    std::string Write() {
        std::string out;
        TExportScope scope{&List, &Settings.Env.Formats};
        Section(out, Template.Header, scope, nullptr);
        for (std::size_t g = 0; g < List.Groups.size(); ++g) {
            const TExportGroup& group = List.Groups[g];
            const std::size_t end =
                g + 1 < List.Groups.size() ? List.Groups[g + 1].First : List.Entries.size();
            scope.Group = g;
            // A group's header and footer describe it by its first file.
            scope.Entry = group.First;
            Section(out, Template.GroupHeader, scope, &List.Entries[group.First].Info);
            for (std::size_t e = group.First; e < end; ++e) {
                scope.Entry = e;
                Section(out, Template.Item, scope, &List.Entries[e].Info);
            }
            scope.Entry = group.First;
            Section(out, Template.GroupFooter, scope, &List.Entries[group.First].Info);
        }
        // The scope still points at the last group, while the footer is about the whole list.
        scope.Group = scope.Entry = TExportScope::None;
        Section(out, Template.Footer, scope, nullptr);
        return out;
    }

    // `file` is null for the list's header and footer, which describe no single file. The context
    // is taken anew at each call, so the caller sets Group and Entry first.
    void Section(std::string& out, const std::string& templ, const TExportScope& scope,
                 const TAudioFileInfo* file) {
        if (templ.empty()) return;
        out += Definitions.Expand(templ, file, scope.Context(), Env, Escape);
    }

    const TExportSettings& Settings;
    const TExportTemplate& Template;
    TMacroEnvironment Env; // the settings' with the tag code page
    const TMacroDefinitions& Definitions;
    TExportList List;
    TExpandOptions Escape;
};

} // namespace

TExportDocument BuildExportDocument(std::vector<TAudioFileInfo> files,
                                    const TExportSettings& settings, const TTagEncoding& encoding) {
    return {TDocumentBuilder(settings, encoding).Build(std::move(files))};
}
