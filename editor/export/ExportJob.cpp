#include "editor/export/ExportJob.h"

#include "analysis/MacroCatalogue.h"

#include <algorithm>
#include <utility>

bool ExportNeedsId3v2(const TExportTemplate& templ) {
    for (const std::string* text : {&templ.Header, &templ.GroupHeader, &templ.Item,
                                    &templ.GroupFooter, &templ.Footer, &templ.GroupBy, &templ.Sort})
        if (TemplateNeedsId3v2(*text, MacroDefinitions())) return true;
    return false;
}

TExportJobResult RunExportJob(const TExportJob& job, const TTagEncoding& encoding,
                              const TExportProgress& progress, const std::atomic<bool>* cancel) {
    TExportJobResult result;
    const auto cancelled = [cancel] { return cancel && cancel->load(); };

    TWalkOptions walk = job.Walk;
    walk.Cancel = cancel;
    const std::vector<TFileItem> items = ExpandPaths(job.Paths, walk);
    if (cancelled()) {
        result.End = TExportJobEnd::Cancelled;
        return result;
    }
    const std::string& output = job.Settings.OutputFile;
    if (!output.empty() && IsOneOfFiles(output, items)) {
        result.End = TExportJobEnd::OutputIsInput;
        return result;
    }

    // Failures are told in the order the items were given: walk failures
    // in place, analysis failures at their file's place.
    std::vector<std::pair<std::size_t, TExportJobFailure>> failures;
    std::vector<std::string> paths;
    std::vector<std::size_t> itemOfPath;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].Error.empty()) {
            paths.push_back(items[i].Path);
            itemOfPath.push_back(i);
        } else {
            failures.push_back({i, {items[i].Path, items[i].Error}});
        }
    }

    TExportScanOptions scanning;
    scanning.Analysis.Precision = job.Precision;
    // The walk found a regular file at each of these names just now.
    scanning.Analysis.ExpectRegularFile = true;
    scanning.Jobs = job.Jobs ? job.Jobs(paths.size()) : 1;
    scanning.Progress = progress;
    scanning.Cancel = cancel;
    // The ID3v2 tags are read only for a template that asks for them: a
    // list of ID3v1 fields costs what it cost before.
    if (job.WithId3v2 && ExportNeedsId3v2(job.Settings.Template)) scanning.Analyse = job.WithId3v2;
    TExportScan scan = ScanExportFiles(paths, scanning);
    if (scan.Cancelled) {
        result.End = TExportJobEnd::Cancelled;
        return result;
    }
    std::vector<bool> unusable(paths.size(), false);
    for (TExportFailure& failure : scan.Failures) {
        unusable[failure.Index] = true;
        failures.push_back(
            {itemOfPath[failure.Index], {std::move(failure.Path), std::move(failure.Reason)}});
    }
    // The usable files come in the order of their paths; a file the
    // document cannot hold is told at its path's place too.
    std::vector<TAudioFileInfo> listed;
    listed.reserve(scan.Files.size());
    std::size_t next = 0;
    for (std::size_t p = 0; p < paths.size() && next < scan.Files.size(); ++p) {
        if (unusable[p]) continue;
        TAudioFileInfo& info = scan.Files[next++];
        std::string refusal = ExportPathRefusal(job.Settings.Template.Escape, info.FileName);
        if (refusal.empty())
            listed.push_back(std::move(info));
        else
            failures.push_back({itemOfPath[p], {paths[p], std::move(refusal), true}});
    }
    std::stable_sort(failures.begin(), failures.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& failure : failures)
        result.Failures.push_back(std::move(failure.second));

    result.Listed = listed.size();
    result.Text = BuildExportDocument(std::move(listed), job.Settings, encoding).Text;
    return result;
}

TExportJobResult PreviewExportJob(TExportJob job, const TTagEncoding& encoding, std::size_t files,
                                  std::size_t lines, const std::atomic<bool>* cancel) {
    job.Walk.Limit = files;
    job.Jobs = {};
    TExportJobResult result = RunExportJob(job, encoding, {}, cancel);
    std::size_t end = 0;
    for (std::size_t line = 0; line < lines && end < result.Text.size(); ++line) {
        const std::size_t lineEnd = result.Text.find('\n', end);
        end = lineEnd == std::string::npos ? result.Text.size() : lineEnd + 1;
    }
    result.Text.resize(end);
    return result;
}
