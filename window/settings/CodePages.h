#pragma once

#include <QString>

#include <cstddef>
#include <vector>

// The code pages the window offers for the ID3v1 texts: the single-byte
// pages that tags were commonly written in, each with the languages it
// serves. The View menu lists them, and the detection ranks them for a
// folder; any other name iconv knows can be typed in.

struct TCodePage {
    const char* Name;    // as iconv knows it, and as the settings file keeps it
    const char* Caption; // the menu's text, with its access key
};

const std::vector<TCodePage>& CodePages();

// The catalogue's entry of a name, its case ignored; null for another.
const TCodePage* FindCodePage(const QString& name);

// The caption translated, without its access key: "Cyrillic (Windows-1251)".
QString CodePageCaption(const TCodePage& page);
