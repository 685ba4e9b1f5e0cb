/*
 * Brings a tag's ID3v2 texts into a file's analysis and finds the ID3v1 texts that are cut-off
 * beginnings of them. AnalyseWithId3v2Texts stores what WholeTextsOf makes of the tag in
 * Info.Id3v2. CutInId3v1 takes its ID3v2 side from there, so it finds nothing when that is null.
 */
#include "editor/tagpair/WholeTexts.h"

#include "analysis/InfoRows.h"
#include "editor/batch/BatchFields.h"
#include "editor/batch/Id3v2Fill.h"
#include "editor/tagpair/TagAgreement.h"

#include <fcntl.h>
#include <sys/stat.h>

std::shared_ptr<const TWholeTagTexts> WholeTextsOf(const TId3v2Tag& tag) {
    const TId3v2Fields fields = Id3v2FieldsOf(tag);
    if (!fields.HasTag || !fields.Error.empty()) return nullptr;
    auto texts = std::make_shared<TWholeTagTexts>();
    const auto put = [&fields](TTagField field, std::string& into) {
        if (const std::optional<std::string>& text = At(fields.Fields, field)) into = *text;
    };
    put(TTagField::Title, texts->Title);
    put(TTagField::Artist, texts->Artist);
    put(TTagField::Album, texts->Album);
    put(TTagField::Year, texts->Year);
    put(TTagField::Track, texts->Track);
    put(TTagField::Genre, texts->Genre);
    put(TTagField::Comment, texts->Comment);
    return texts;
}

std::vector<TTagField> CutInId3v1(const TAudioFileInfo& info, const TTagEncoding& encoding) {
    std::vector<TTagField> cut;
    if (!info.Id3v2) return cut;
    TId3v2Fields whole;
    whole.HasTag = true;
    const auto put = [&whole](TTagField field, const std::string& text) {
        if (!text.empty()) At(whole.Fields, field) = text;
    };
    // Only these four are set: the other fields have no text on the ID3v2 side, so they compare as
    // Same or OnlyId3v1, never as Cut.
    put(TTagField::Title, info.Id3v2->Title);
    put(TTagField::Artist, info.Id3v2->Artist);
    put(TTagField::Album, info.Id3v2->Album);
    put(TTagField::Comment, info.Id3v2->Comment);
    // The ID3v1 texts as the inspector's rows show them.
    const TFormatSettings format;
    const TInfoRowSource source{info, 0, format, encoding};
    TTagTexts id3v1;
    for (const TTagFieldDef& def : TagFieldDefs)
        At(id3v1, def.Field) = InfoRow(def.Row).Text(source);
    // A 40-letter ASCII title whose first 30 bytes the row holds comes back as Cut; a 30-letter
    // one held in full is Same and not listed. No ASCII form is passed, so a transliterated row is
    // not looked for.
    const TTagComparison comparison = CompareTags(id3v1, whole, encoding);
    for (const TFieldComparison& field : comparison.Fields)
        if (field.Agreement == TFieldAgreement::Cut) cut.push_back(field.Field);
    return cut;
}

TFileAnalysis AnalyseWithId3v2Texts(const std::string& path, const TAnalysisOptions& options) {
    struct stat st {};
    // Only a regular file is opened here, as the analysis opens only such a
    // file (opening a device or a FIFO can have effects of its own).
    if (!options.ExpectRegularFile && (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)))
        return AnalyseFile(path, options);
    TPosixFile file;
    // The type is checked again on the descriptor, since the path may lead elsewhere by now, and
    // with ExpectRegularFile set this is the first check.
    if (file.Open(path, O_RDONLY) != 0 || file.Stat(st) != 0 || !S_ISREG(st.st_mode))
        return AnalyseFile(path, options);
    TFileAnalysis analysis = AnalyseOpenFile(path, file, st, options);
    if (analysis.Usable()) analysis.Info.Id3v2 = WholeTextsOf(ReadId3v2Texts(file, st));
    return analysis;
}
