#pragma once

#include "analysis/FileAnalysis.h"
#include "analysis/FormatSettings.h"
#include "analysis/TagEncoding.h"
#include "cli/ParallelRun.h"
#include "cli/TerminalText.h"

#include <string>

enum class TInfoStyle { Rows, Json, Template };

struct TInfoSettings {
    TInfoStyle Style = TInfoStyle::Rows;
    int Precision = 2048;
    // The template as given (UTF-8, like the file names it will meet).
    std::string Template;
    // The template asks for the files' ID3v2 texts (TemplateNeedsId3v2):
    // they are read beside the analysis.
    bool ReadId3v2 = false;
    // The run's shared facts (working folder, volume labels); none: each
    // analysis asks the system itself.
    TSharedFileFacts* Facts = nullptr;
    // Where the rows and templates go; JSON is exact wherever it goes.
    TDataOutput Output;
};

// Analyses one file and renders it in the chosen style; an item that
// carries a listing error is reported as it is. A file the analysis cannot
// use is a failure; in JSON it still gets its line, with "Error" saying
// why: the record of a file that was read (its "Result" and "IsValid" say
// what the analysis found), or only the file's name for one that could not
// be read at all (InfoErrorJsonLine).
TFileOutcome InfoFile(const TFileItem& item, const TInfoSettings& settings,
                      const TFormatSettings& format, const TTagEncoding& encoding);

// The inspector's rows under the file's path, a blank line after them;
// the path and the texts as `output` shows them.
std::string InfoRowsBlock(const std::string& path, const TFileAnalysis& file,
                          const TFormatSettings& format, const TTagEncoding& encoding,
                          const TDataOutput& output);

// One JSON object on one line (ending in '\n') with the record's fields,
// and "Error" last when the file holds no usable audio.
std::string InfoJsonLine(const TFileAnalysis& file, const TTagEncoding& encoding);

// The line of a file that could not be read: {"FileName":...,"Error":...}.
std::string InfoErrorJsonLine(const std::string& fileName, const std::string& error);

// Whether the analysis read the file's bytes (and found audio in them or
// not), rather than failing to find, open or read it.
bool AnalysisReadTheFile(const TFileAnalysis& file);

// The template expanded for the analysed file, in UTF-8: the tag texts are
// decoded from `encoding`, while paths stay the file system's bytes and
// widths count characters. The macro values are as `output` shows them;
// the template's own text, character codes included, is written as it is.
std::string InfoTemplateText(const TFileAnalysis& file, const std::string& templ,
                             const TFormatSettings& format, const TTagEncoding& encoding,
                             const TDataOutput& output);
