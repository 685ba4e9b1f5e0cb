#include "editor/rename/RenameTemplate.h"

#include "analysis/MacroCatalogue.h"
#include "analysis/MacroEngine.h"
#include "analysis/TextFunctions.h"
#include "editor/tagpair/WholeTexts.h"

#include <functional>

namespace {

// Calls `item` for every item of a template (with its delimiters) and
// `literal` for the text between them; an error text for an unclosed item.
std::string ForEachItem(std::string_view templ, const std::function<void(std::string_view)>& item,
                        const std::function<void(std::string_view)>& literal) {
    const char delimiter = MacroDefinitions().Delimiter;
    std::size_t i = 0;
    while (i < templ.size()) {
        const std::size_t open = templ.find(delimiter, i);
        literal(templ.substr(i, open == std::string_view::npos ? open : open - i));
        if (open == std::string_view::npos) break;
        const std::size_t close = templ.find(delimiter, open + 1);
        if (close == std::string_view::npos)
            return "the '" + std::string(1, delimiter) + "' at " + std::to_string(open + 1) +
                   " has no closing '" + std::string(1, delimiter) + "'";
        item(templ.substr(open, close - open + 1));
        i = close + 1;
    }
    return {};
}

// A path whose every part differs from any real one; an item whose value
// changes with it takes its value from the file's name.
constexpr std::string_view ProbePath = "\x01/\x01 - \x01.\x01";

} // namespace

std::string RenameTemplateError(std::string_view templ) {
    TAudioFileInfo blank;
    ResetAudioFileInfo(blank);
    const TMacroEnvironment env;
    std::string error;
    const std::string unclosed = ForEachItem(
        templ,
        [&](std::string_view item) {
            if (!error.empty()) return;
            // The engine leaves an item it cannot resolve as written, and
            // puts its own complaints in the text.
            const std::string value = ExpandItem(item, MacroDefinitions(), &blank, 0, env);
            if (value == item || value.find(NoExecText) != std::string::npos ||
                value.find(AssociationErrorText) != std::string::npos)
                error = "'" + std::string(item) + "' names no macro with a value for a file";
        },
        [](std::string_view) {});
    return unclosed.empty() ? error : unclosed;
}

TNewName NewNameFromTemplate(std::string_view templ, const TAudioFileInfo& file,
                             const TTagEncoding& encoding, const TFormatSettings& format) {
    TNewName result;
    if ((result.Error = RenameTemplateError(templ)) != "") return result;

    const std::string& path = file.FileName;
    TAudioFileInfo record = file;
    // In the code page, the name's values decode with the tag's; a name the
    // code page cannot hold keeps its bytes, and its values are found by
    // expanding once more with another name.
    const TTagEncodeResult name = encoding.Encode(path);
    if (name.Ok) record.FileName = name.Bytes;
    TAudioFileInfo probe = record;
    probe.FileName = ProbePath;
    const TMacroEnvironment env{format, {}};
    // The ID3v2 texts are UTF-8 already: their items expand in UTF-8, their
    // fall-backs to ID3v1 fields decoded by the engine.
    TMacroEnvironment utf8 = env;
    utf8.TagEncoding = &encoding;
    // The fields of the ID3v1 tag that hold a cut text of the ID3v2 tag,
    // and records in which each of them says something else: an item whose
    // value changes with one was made from it.
    const std::vector<TTagField> cut = CutInId3v1(file, encoding);
    std::vector<TAudioFileInfo> others(cut.size(), record);
    for (std::size_t i = 0; i < cut.size(); ++i) {
        TAudioFileInfo& other = others[i];
        switch (cut[i]) {
        case TTagField::Title:
            other.Title = "\x01";
            break;
        case TTagField::Artist:
            other.Artist = "\x01";
            break;
        case TTagField::Album:
            other.Album = "\x01";
            break;
        default:
            other.Comment = "\x01";
            break;
        }
    }
    std::vector<bool> used(cut.size(), false);

    std::string stem;
    ForEachItem(
        templ,
        [&](std::string_view item) {
            const bool whole = TemplateNeedsId3v2(item, MacroDefinitions());
            const TMacroEnvironment& itemEnv = whole ? utf8 : env;
            const std::string value = ExpandItem(item, MacroDefinitions(), &record, 0, itemEnv);
            for (std::size_t i = 0; i < cut.size(); ++i)
                if (!used[i] &&
                    ExpandItem(item, MacroDefinitions(), &others[i], 0, itemEnv) != value)
                    used[i] = true;
            if (whole) {
                stem += value;
                return;
            }
            const bool fromName =
                !name.Ok && ExpandItem(item, MacroDefinitions(), &probe, 0, env) != value;
            stem += fromName ? value : encoding.Decode(value);
        },
        [&](std::string_view literal) { stem.append(literal); });
    result = SafeFileName(stem, ExtPart(NamePart(path)));
    for (std::size_t i = 0; i < cut.size(); ++i)
        if (used[i]) result.CutFields.push_back(cut[i]);
    return result;
}

TNewName NewNameForFile(const std::string& path, std::string_view templ,
                        const TAnalysisOptions& analysis, const TFormatSettings& format,
                        const TTagEncoding& encoding, bool cutFields) {
    const TFileAnalysis file = cutFields || TemplateNeedsId3v2(templ, MacroDefinitions())
                                   ? AnalyseWithId3v2Texts(path, analysis)
                                   : AnalyseFile(path, analysis);
    if (!file.Usable()) {
        TNewName unnamed;
        unnamed.Error = file.Outcome.Text();
        return unnamed;
    }
    return NewNameFromTemplate(templ, file.Info, encoding, format);
}

TNewName SafeFileName(std::string_view stem, std::string_view extension) {
    TNewName result;
    std::string name(stem);
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || byte < 0x20 || byte == 0x7F) {
            c = NameReplacement;
            result.Replaced = true;
        }
    }
    if (name.empty()) {
        result.Error = "the template gives an empty name";
        return result;
    }
    if (extension.size() >= MaxNameBytes) {
        result.Error = "the extension alone is " + std::to_string(extension.size()) + " bytes long";
        return result;
    }
    const std::size_t limit = MaxNameBytes - extension.size();
    if (name.size() > limit) {
        // Back to the first byte of the character that would be split: a
        // UTF-8 continuation byte is 10xxxxxx.
        std::size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
        result.Cut = true;
    }
    name.append(extension);
    if (name == "." || name == "..") {
        result.Error = "'" + name + "' cannot be a file name";
        return result;
    }
    result.Name = std::move(name);
    return result;
}
