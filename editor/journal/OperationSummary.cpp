#include "editor/journal/OperationSummary.h"

#include "analysis/TextFunctions.h"

TOperationSummary SummaryOf(const TJournalOperation& operation) {
    TOperationSummary summary;
    summary.State = operation.Status.State;
    summary.Reason = operation.Status.Reason;
    if (!operation.Status.Journal) return summary;
    const TJournal& journal = *operation.Status.Journal;
    summary.Known = true;
    summary.Kind = journal.Header.Kind;
    summary.Started = journal.Header.Started;
    summary.Files = journal.Entries.size();
    summary.ToUndo = journal.EntriesToUndo();
    std::vector<std::string> paths;
    paths.reserve(journal.Entries.size());
    for (const TJournalEntry& entry : journal.Entries)
        paths.push_back(entry.Path);
    summary.Folder = CommonFolder(paths);
    if (journal.Entries.size() == 1) summary.FileName = NamePart(journal.Entries.front().Path);
    return summary;
}

std::string CommonFolder(const std::vector<std::string>& paths) {
    if (paths.empty()) return {};
    // The folder parts end in a slash, so a common prefix cut after its
    // last slash ends at a whole folder name: /music/ab and /music/abc
    // share /music/, not /music/ab.
    std::string common = FolderPart(paths.front());
    for (const std::string& path : paths) {
        const std::string folder = FolderPart(path);
        std::size_t same = 0;
        while (same < common.size() && same < folder.size() && common[same] == folder[same])
            ++same;
        common.resize(same);
    }
    const std::size_t slash = common.rfind('/');
    if (slash == std::string::npos) return {};
    common.resize(slash);
    return common.empty() ? "/" : common;
}

bool CanBeUndone(const TJournalState state) {
    return state == TJournalState::Interrupted || state == TJournalState::Complete ||
           state == TJournalState::PartlyUndone;
}

std::size_t StepsToNewestUndoable(const std::vector<TJournalOperation>& history) {
    // Any state but undone stops the search: an operation that cannot be
    // read, or that another program is writing, is not passed over to undo
    // an older one behind it; the undo says why it cannot go on.
    for (std::size_t i = 0; i < history.size(); ++i)
        if (history[i].Status.State != TJournalState::Undone) return i + 1;
    return 0;
}
