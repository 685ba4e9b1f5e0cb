#pragma once

#include "editor/export/ExportDocument.h"
#include "editor/export/ExportScan.h"
#include "editor/files/FileList.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class TTagEncoding;

// An export from the paths given up to the finished document: the paths
// expanded into files, the output checked against them, the files analysed
// and the document laid out. `mirolta list` and the window's Export List
// both run it; each writes the document its own way.

struct TExportJob {
    std::vector<std::string> Paths; // files and folders, as ExpandPaths takes them
    TWalkOptions Walk;              // its Cancel is set from the run's
    TExportSettings Settings;       // the template, the output file (empty: none), formats
    int Precision = 2048;           // bytes searched for the first frame; <= 0 the whole file
    // Threads for analysing `count` files; empty: the calling thread alone.
    std::function<unsigned(std::size_t count)> Jobs;
    // How a file is analysed when the template asks for the files' ID3v2
    // texts (TemplateNeedsId3v2): with them read beside the analysis
    // (AnalyseWithId3v2Texts). Null, or a template that does not ask: the
    // analysis alone, and those macros give the ID3v1 fields.
    TFileAnalyser WithId3v2 = nullptr;
};

// Whether any text of the template asks for the files' ID3v2 texts.
bool ExportNeedsId3v2(const TExportTemplate& templ);

// A path that could not be listed or analysed, or a file the document
// cannot hold (ExportPathRefusal), and why.
struct TExportJobFailure {
    std::string Path;
    std::string Reason;
    bool LeftOut = false; // analysed, but left out of the document
};

enum class TExportJobEnd {
    Built,         // Text holds the document
    Cancelled,     // stopped early: no document
    OutputIsInput, // the output file is one of the files to list: no document
};

struct TExportJobResult {
    TExportJobEnd End = TExportJobEnd::Built;
    // In the order of the paths given, whether the walk, the analysis or
    // the document's escaping found them.
    std::vector<TExportJobFailure> Failures;
    std::size_t Listed = 0; // files in the document
    std::string Text;       // the document (UTF-8)
};

// `progress` hears how the analysis goes (see TExportProgress); `cancel`,
// set from any thread, stops the walk and the analysis.
TExportJobResult RunExportJob(const TExportJob& job, const TTagEncoding& encoding,
                              const TExportProgress& progress = {},
                              const std::atomic<bool>* cancel = nullptr);

// The first `lines` lines of the document that the first `files` files of
// the job give, each with its line break, on the calling thread; for a
// preview while the choices are made. The refusal of an output that is one
// of the files is told as in a whole run, as far as those files tell it.
TExportJobResult PreviewExportJob(TExportJob job, const TTagEncoding& encoding, std::size_t files,
                                  std::size_t lines, const std::atomic<bool>* cancel = nullptr);
