#pragma once

#include "analysis/AudioFileInfo.h"
#include "analysis/FileAnalysis.h"
#include "editor/id3v2/Id3v2Read.h"

#include "analysis/TagEncoding.h"
#include "analysis/TagFields.h"

#include <memory>
#include <string>
#include <vector>

// The texts the ID3v2 macros give (TWholeTagTexts), from the ID3v2 tag of
// the file analysed: read only by callers whose template asks for them
// (TemplateNeedsId3v2), since the read costs the tag's text frames on top
// of the analysis.

// The texts of a tag as a fill takes them (Id3v2Fill.h); null for a file
// without an ID3v2 tag or one whose tag could not be read, so that the
// macros give the ID3v1 fields.
std::shared_ptr<const TWholeTagTexts> WholeTextsOf(const TId3v2Tag& tag);

// The ID3v1 text fields (title, artist, album, comment) that hold the first
// bytes of the longer text the ID3v2 tag holds whole (Info.Id3v2), in field
// order; `encoding` is the ID3v1 tag's code page.
std::vector<TTagField> CutInId3v1(const TAudioFileInfo& info, const TTagEncoding& encoding);

// AnalyseFile, and for a usable file the ID3v2 texts in Info.Id3v2, both
// read through one opening of the file: the texts are those of the file
// analysed. A path that is not a regular file, or that cannot be opened, is
// left to AnalyseFile to say why.
TFileAnalysis AnalyseWithId3v2Texts(const std::string& path, const TAnalysisOptions& options);
