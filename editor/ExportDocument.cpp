/*
 * Turns analysed files into one text by expanding a template's sections over them in sorted,
 * grouped order. The template's texts first go into the tag code page, and a text that does not
 * fit ends the work with an error. The builder then computes a group key and a sort key per file,
 * orders and numbers the entries, and sums them up before it expands the first section, so that
 * even the header can draw on totals. One audio object is refilled for each file, both for the
 * keys and for the sections.
 */
#include "ExportDocument.h"

#include "ExportList.h"
#include "ExportPaths.h"
#include "FileFacts.h"
#include "MPEGAudio.h"
#include "TagEncoding.h"
#include "TextFunctions.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace {

// A path or name for the expansion: in the code page when it can be, since
// the result is decoded from the code page.
std::string InCodePage(const TTagEncoding& encoding, const std::string& utf8) {
    // Every code page the tags use stores ASCII as itself; most paths are
    // ASCII, and iconv costs more than the rest of a file's layout.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; })) return utf8;
    TTagEncodeResult encoded = encoding.Encode(utf8);
    return encoded.Ok ? std::move(encoded.Bytes) : utf8;
}

// The template's texts in the code page; the first that cannot be is named.
std::string TemplateInCodePage(const TTagEncoding& encoding, TExportTemplate& templ) {
    struct TPart {
        std::string_view Name;
        std::string TExportTemplate::*Text;
    };
    std::vector<TPart> parts = {{"group-by", &TExportTemplate::GroupBy},
                                {"sort", &TExportTemplate::Sort}};
    for (const TExportSection& section : ExportSections)
        parts.push_back({section.Name, section.Text});
    for (const TPart& part : parts) {
        TTagEncodeResult encoded = encoding.Encode(templ.*part.Text);
        // Texts before the failing one are converted by now, so a template that failed must not be
        // used further.
        if (!encoded.Ok) return std::string(part.Name) + ": " + encoded.Reason;
        templ.*part.Text = std::move(encoded.Bytes);
    }
    templ.Name = InCodePage(encoding, templ.Name);
    return {};
}

// The folder that relative paths start from, with a closing slash: the working folder when there
// is no output file, and "/" when the folder part is empty.
std::string DocumentFolder(const std::string& outputFile) {
    std::string folder = outputFile.empty() ? FullPath(".") : FolderPart(FullPath(outputFile));
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

struct TKeys {
    std::string Group, Sort;
};

// Lays out one document. Build is meant for a single call, since Arrange appends to List and never
// empties it. The settings and the encoding are held by reference and must outlive the builder.
class TDocumentBuilder {
public:
    TDocumentBuilder(const TExportSettings& settings, const TTagEncoding& encoding,
                     TExportTemplate templ)
        : Settings(settings), Encoding(encoding), Template(std::move(templ)),
          Definitions(ExportMacroDefinitions()) {
        Audio.AutoLoad = false;
        // Used by Section alone; the keys are expanded without it, so files sort by unescaped
        // text.
        Escape.Escape = ExportEscapeRoutine(Template.Escape);
        Escape.SoftLineBreaks = true;
    }

    std::string Build(std::vector<TAudioFileInfo> files) {
        List.TemplateName = Template.Name;
        if (!Settings.OutputFile.empty()) {
            const std::string full = FullPath(Settings.OutputFile);
            List.OutputDoc = InCodePage(Encoding, NamePart(full));
            List.OutputPath = InCodePage(Encoding, FolderPart(full));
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
        for (std::size_t i = 0; i < files.size(); ++i) {
            // The relative folder comes from the UTF-8 path, so it is taken before the next line
            // turns the name into code page bytes.
            relative[i] = InCodePage(Encoding, folders.From(FolderPart(files[i].FileName)));
            files[i].FileName = InCodePage(Encoding, files[i].FileName);
            Audio.Info = files[i];
            keys[i].Group = Definitions.Expand(Template.GroupBy, &Audio, 0, Settings.Env);
            keys[i].Sort = Definitions.Expand(Template.Sort, &Audio, 0, Settings.Env);
        }
        // Indexes are sorted, so keys, folders and records stay in step. Groups B, A, B with sort
        // keys x, y, a give the order 1, 2, 0.
        std::vector<std::size_t> order(files.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const int byGroup = keys[a].Group.compare(keys[b].Group);
            return byGroup != 0 ? byGroup < 0 : keys[a].Sort < keys[b].Sort;
        });

        std::unordered_set<std::string> artists;
        List.Entries.reserve(files.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::size_t i = order[k];
            // Sorting has put equal group keys side by side, so a changed key opens a group. In
            // the order 1, 2, 0 above, the groups start at 0 and 1, and the last file gets the
            // number 2 - 1 + 1 = 2.
            if (k == 0 || keys[i].Group != keys[order[k - 1]].Group) List.Groups.push_back({k, {}});
            TExportGroup& group = List.Groups.back();
            TExportEntry entry;
            // Each index occurs once in the order, so the record can be moved out; the keys stay,
            // as the next round compares with them.
            entry.Info = std::move(files[i]);
            entry.FolderRelative = std::move(relative[i]);
            entry.Group = List.Groups.size() - 1;
            entry.NumberInGroup = k - group.First + 1;
            group.Sums.Add(entry.Info);
            List.Sums.Add(entry.Info);
            std::string artist = TrimText(entry.Info.Artist.View());
            if (!artist.empty()) artists.insert(std::move(artist));
            List.Entries.push_back(std::move(entry));
        }
        List.Artists = artists.size();
    }

    std::string Write() {
        std::string out;
        TExportScope scope{&List, &Settings.Env.Formats};
        Section(out, Template.Header, scope, nullptr);
        for (std::size_t g = 0; g < List.Groups.size(); ++g) {
            const TExportGroup& group = List.Groups[g];
            // A group ends where the next begins, the last one at the end of the list: starts 0
            // and 1 with three entries give 0 to 1 and 1 to 3, ends excluded.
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
        scope.Group = scope.Entry = TExportScope::None;
        Section(out, Template.Footer, scope, nullptr);
        return out;
    }

    void Section(std::string& out, const std::string& templ, const TExportScope& scope,
                 const TAudioFileInfo* file) {
        if (templ.empty()) return;
        if (file) Audio.Info = *file;
        out += Encoding.Decode(Definitions.Expand(templ, file ? &Audio : nullptr, scope.Context(),
                                                  Settings.Env, Escape));
    }

    const TExportSettings& Settings;
    const TTagEncoding& Encoding;
    TExportTemplate Template; // in the code page
    const TMacroDefinitions& Definitions;
    TMPEGAudio Audio; // the file a section is expanded for
    TExportList List;
    TExpandOptions Escape;
};

} // namespace

std::string ExportTemplateError(const TExportTemplate& templ, const TTagEncoding& encoding) {
    // The check overwrites the texts it converts, so it works on a copy.
    TExportTemplate copy = templ;
    return TemplateInCodePage(encoding, copy);
}

TExportDocument BuildExportDocument(std::vector<TAudioFileInfo> files,
                                    const TExportSettings& settings, const TTagEncoding& encoding) {
    TExportTemplate templ = settings.Template;
    std::string error = TemplateInCodePage(encoding, templ);
    if (!error.empty()) return {{}, error};
    return {TDocumentBuilder(settings, encoding, std::move(templ)).Build(std::move(files)), {}};
}
