#pragma once

#include "Batch.h"
#include "FormatSettings.h"
#include "MPEGAudio.h"
#include "TagEncoding.h"

#include <string>

enum class TInfoStyle { Rows, Json, Template };

struct TInfoSettings {
    TInfoStyle Style = TInfoStyle::Rows;
    int Precision = 2048;
    // The template in the tag's code page, so that tag texts and literal
    // text meet in one code page and widths count characters.
    std::string TemplateBytes;
};

// Analyses one file and renders it in the chosen style. A file the
// analysis cannot use is a failure; in JSON it still gets its line, since
// "Result" and "IsValid" say what happened.
TFileOutcome InfoFile(const TFileItem& item, const TInfoSettings& settings,
                      const TFormatSettings& format, const TTagEncoding& encoding);

// The inspector's rows under the file's path, a blank line after them;
// control characters in the path and the texts are shown escaped.
std::string InfoRowsBlock(const std::string& path, const TMPEGAudio& audio,
                          const TFormatSettings& format, const TTagEncoding& encoding);

// One JSON object on one line (ending in '\n') with the record's fields.
std::string InfoJsonLine(const TMPEGAudio& audio, int result, const TTagEncoding& encoding);

// The template expanded for the analysed file, as UTF-8; control
// characters other than tabs and line breaks are shown escaped.
std::string InfoTemplateText(TMPEGAudio& audio, const std::string& templateBytes,
                             const TTagEncoding& encoding);
