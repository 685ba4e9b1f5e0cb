#include "editor/export/ExportPresets.h"

#include "analysis/TextFunctions.h"

#include <stdexcept>

namespace {

// A playlist that players read: the playing time and "artist - title" of
// each file, then its path from the playlist's folder.
constexpr std::string_view M3uText = R"(name = EXTM3U playlist
escape = m3u
[header]
#EXTM3U
[item]
#EXTINF:%D,T%,%GAT,T%
%FPR,T%%FN,T%
)";

// Files by artist, each artist's files by album and track, with the totals
// of each artist and of the whole list.
constexpr std::string_view TextText = R"(name = Plain text table
group-by = %GA,T%
sort = %ALB,T%%TR,R,3,0%%FN,T%
[header]
Files: %FC,T%  Artists: %AC,T%  Playing time: %DSF,T%  Size: %LMS,T% MB
[group-header]

%GN,T%. %GA,T%
[item]
%GFN,R,4%  %GT,L,30% %ALB,L,30% %Y,L,4% %TR,R,3% %DF,R,6% %LM,R,7% MB
[group-footer]
      Files: %GFC,T%  Playing time: %GDF,T%  Size: %GLM,T% MB
[footer]

Groups: %GC,T%  Files: %FC,T%  Playing time: %DSF,T%  Size: %LMS,T% MB
)";

// One row for each file with every field of its tag, frame and file. The
// soft new lines split the long row for reading only.
constexpr std::string_view CsvText = R"(name = CSV of every field
escape = csv
[header]
No,Folder,File name,Title,Artist,Album,Year,Comment,Genre,Genre code,Track,%#%
Duration (s),Length (bytes),Version,Layer,Sample rate (Hz),Bit rate (kbit/s),%#%
Mode,Copyright,Original,Error protection,Modified,Volume label
[item]
%N,T%,%FP,T%,%FN,T%,%T,T%,%A,T%,%ALB,T%,%Y,T%,%CMNT,T%,%G,T%,%GNR,T%,%TR,T%,%#%
%D,T%,%L,T%,%V,T%,%LY,T%,%SR,T%,%BR,T%,%#%
%M,T%,%C,T%,%O,T%,%EP,T%,%FDTFS,T%,%VL,T%
)";

// A page with a table for each artist and the totals under it.
constexpr std::string_view HtmlText = R"(name = HTML catalogue
escape = html
group-by = %GA,T%
sort = %ALB,T%%TR,R,3,0%%FN,T%
[header]
<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>%TN,T%</title>
<style>
body { font-family: sans-serif; }
table { border-collapse: collapse; margin-bottom: 1em; }
th, td { padding: 2px 8px; text-align: left; }
.n { text-align: right; }
tfoot td { border-top: 1px solid; }
</style>
</head>
<body>
<h1>%TN,T%</h1>
<p>Files: %FC,T%, artists: %AC,T%, playing time: %DSF,T%, size: %LMS,T% MB</p>
[group-header]
<h2>%GA,T%</h2>
<table>
<thead><tr><th>No</th><th>Title</th><th>Album</th><th>Year</th><th>Track</th><th>Genre</th>%#%
<th>Duration</th><th>MB</th></tr></thead>
<tbody>
[item]
<tr><td class="n">%GFN,T%</td><td>%GT,T%</td><td>%ALB,T%</td><td>%Y,T%</td>%#%
<td class="n">%TR,T%</td><td>%G,T%</td><td class="n">%DF,T%</td><td class="n">%LM,T%</td></tr>
[group-footer]
</tbody>
<tfoot><tr><td></td><td colspan="5">Files: %GFC,T%</td>%#%
<td class="n">%GDF,T%</td><td class="n">%GLM,T%</td></tr></tfoot>
</table>
[footer]
</body>
</html>
)";

} // namespace

const std::array<TExportPreset, 4> ExportPresets = {{
    {"m3u", "EXTM3U playlist, paths relative to the playlist", M3uText},
    {"text", "Plain-text table by artist with totals", TextText},
    {"csv", "CSV of every field", CsvText},
    {"html", "HTML catalogue by artist with totals", HtmlText},
}};

const TExportPreset* FindExportPreset(std::string_view key) {
    const std::string lower = LowerCaseText(key);
    for (const TExportPreset& preset : ExportPresets)
        if (preset.Key == lower) return &preset;
    return nullptr;
}

std::string ExportPresetChoices() {
    std::string text;
    for (std::size_t i = 0; i < ExportPresets.size(); ++i) {
        if (i > 0) text += i + 1 == ExportPresets.size() ? " or " : ", ";
        text += ExportPresets[i].Key;
    }
    return text;
}

TExportTemplate PresetTemplate(const TExportPreset& preset) {
    TExportTemplateRead read = ReadExportTemplate(preset.Text, preset.Key);
    // The presets are part of the program; the tests read every one.
    if (!read.Template)
        throw std::logic_error("preset " + std::string(preset.Key) + ": " + read.Error);
    return std::move(*read.Template);
}
