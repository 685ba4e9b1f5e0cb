#pragma once

#include "analysis/AudioFileInfo.h"
#include "analysis/FileAnalysis.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Analyses the files of an export, several at a time. The result keeps the
// order the paths were given in, whatever order the threads finish in.

// Reports how far the analysis is: files done of all, and a file lately
// done. Called on the calling thread, at most about ten times a second and
// once at the end.
using TExportProgress =
    std::function<void(std::size_t done, std::size_t total, const std::string& path)>;
// Words for why a file is not usable, from its analysis, for a front end
// that words it otherwise than the analysis does.
using TExportReason = std::function<std::string(const TFileAnalysis& file)>;

// How a file is analysed: AnalyseFile, or a reader of more of the file
// beside its analysis (the ID3v2 texts the macros of an export may ask for,
// editor/tagpair/WholeTexts.h). Called from the scan's threads.
using TFileAnalyser = TFileAnalysis (*)(const std::string& path, const TAnalysisOptions& options);

struct TExportScanOptions {
    // How each file is analysed: the bytes searched for the first frame
    // (<= 0 the whole file), whether the paths were just seen as regular
    // files, and the facts the run's analyses share (none given: the scan
    // shares facts of its own among its files). No pump: the files may be
    // analysed on other threads.
    TAnalysisOptions Analysis{2048};
    unsigned Jobs = 1; // threads; 1 works on the calling thread
    TExportProgress Progress;
    // Set from anywhere to stop early; the scan then ends as Cancelled.
    const std::atomic<bool>* Cancel = nullptr;
    TExportReason Reason; // empty: the analysis's own reason (its Outcome)
    TFileAnalyser Analyse = AnalyseFile;
};

// A file that gave no usable analysis.
struct TExportFailure {
    std::size_t Index = 0; // in the paths given
    std::string Path;
    int Result = 0; // the analysis' result code
    std::string Reason;
};

struct TExportScan {
    std::vector<TAudioFileInfo> Files;    // the usable files, in the given order
    std::vector<TExportFailure> Failures; // in the given order
    bool Cancelled = false;               // then Files and Failures are incomplete
};

TExportScan ScanExportFiles(const std::vector<std::string>& paths,
                            const TExportScanOptions& options);
