#pragma once

#include "analysis/AudioFileInfo.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class TMPEGAudio;

// Analyses the files of an export, several at a time. The result keeps the
// order the paths were given in, whatever order the threads finish in.

// Reports how far the analysis is: files done of all, and a file lately
// done. Called on the calling thread, at most about ten times a second and
// once at the end.
using TExportProgress =
    std::function<void(std::size_t done, std::size_t total, const std::string& path)>;
// Words for why a file is not usable, from the analysis object and LoadFile's
// result, for a front end that words it otherwise than the analysis does.
using TExportReason = std::function<std::string(const TMPEGAudio& audio, int result)>;

struct TExportScanOptions {
    int Precision = 2048; // bytes searched for the first frame; <= 0 the whole file
    unsigned Jobs = 1;    // threads; 1 works on the calling thread
    TExportProgress Progress;
    // Set from anywhere to stop early; the scan then ends as Cancelled.
    const std::atomic<bool>* Cancel = nullptr;
    TExportReason Reason; // empty: the analysis's own reason (LoadOutcome)
};

// A file that gave no usable analysis.
struct TExportFailure {
    std::size_t Index = 0; // in the paths given
    std::string Path;
    int Result = 0; // LoadFile's result
    std::string Reason;
};

struct TExportScan {
    std::vector<TAudioFileInfo> Files;    // the usable files, in the given order
    std::vector<TExportFailure> Failures; // in the given order
    bool Cancelled = false;               // then Files and Failures are incomplete
};

TExportScan ScanExportFiles(const std::vector<std::string>& paths,
                            const TExportScanOptions& options);
