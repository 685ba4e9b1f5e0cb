#include "editor/rename/RenamePlan.h"

#include "analysis/TextFunctions.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <sys/stat.h>

namespace {

constexpr std::size_t None = static_cast<std::size_t>(-1);

void MarkClash(TRenameRow& row, std::string reason) {
    row.Status = TRenameStatus::Clash;
    row.Reason = std::move(reason);
}

std::string Quoted(const std::string& name) {
    return "'" + name + "'";
}

} // namespace

std::string TRenameRow::NewPath() const {
    return FolderPart(Path) + NewName;
}

TRenamePlan PlanRenames(const std::vector<TRenameRequest>& requests) {
    TRenamePlan plan;
    std::vector<TRenameRow>& rows = plan.Rows;
    for (const TRenameRequest& request : requests) {
        TRenameRow row;
        row.Path = request.Path;
        row.NewName = request.Name.Name;
        row.Cut = request.Name.Cut;
        row.Replaced = request.Name.Replaced;
        row.CutFields = request.Name.CutFields;
        row.Reason = request.Name.Error;
        if (row.Reason.empty()) row.Reason = EntryIdentity(row.Path, row.Identity);
        if (!row.Reason.empty())
            row.Status = TRenameStatus::Error;
        else if (row.NewName == NamePart(row.Path))
            row.Status = TRenameStatus::Unchanged;
        rows.push_back(std::move(row));
    }
    auto ready = [&](std::size_t i) { return rows[i].Status == TRenameStatus::Ready; };

    // Two files of the batch given one name.
    std::map<std::string, std::vector<std::size_t>> byNewPath;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (ready(i)) byNewPath[rows[i].NewPath()].push_back(i);
    for (const auto& [newPath, group] : byNewPath) {
        if (group.size() < 2) continue;
        for (std::size_t i : group) {
            const std::size_t other = group[i == group[0] ? 1 : 0];
            MarkClash(rows[i], Quoted(rows[i].NewName) + " is also the new name of " +
                                   Quoted(NamePart(rows[other].Path)));
        }
    }

    // A new name that is taken: free only when a file of the batch that
    // moves away has it; that file must go first.
    std::map<std::string, std::size_t> byPath;
    for (std::size_t i = 0; i < rows.size(); ++i)
        byPath[rows[i].Path] = i;
    std::vector<std::size_t> first(rows.size(), None);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!ready(i)) continue;
        TFileSnapshot taken;
        if (!EntryIdentity(rows[i].NewPath(), taken).empty()) continue;
        const auto owner = byPath.find(rows[i].NewPath());
        if (owner != byPath.end() && owner->second != i)
            first[i] = owner->second;
        else
            MarkClash(rows[i], Quoted(rows[i].NewName) + " exists");
    }

    // Names that go round: each row waits for at most one, so following the
    // waits from any row either ends or comes back.
    std::vector<int> seen(rows.size(), 0); // 0 new, 1 on the current walk, 2 settled
    for (std::size_t start = 0; start < rows.size(); ++start) {
        std::vector<std::size_t> walk;
        std::size_t at = start;
        while (at != None && seen[at] == 0 && ready(at)) {
            seen[at] = 1;
            walk.push_back(at);
            at = first[at];
        }
        if (at != None && seen[at] == 1)
            for (auto it = std::find(walk.begin(), walk.end(), at); it != walk.end(); ++it)
                MarkClash(rows[*it], Quoted(rows[*it].NewName) +
                                         " is the old name of a file whose new name leads back "
                                         "here; rename one of them on its own first");
        for (std::size_t i : walk)
            seen[i] = 2;
    }

    // A row waiting for a file that does not move away waits in vain.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!ready(i) || first[i] == None || ready(first[i])) continue;
            MarkClash(rows[i], Quoted(rows[i].NewName) + " exists and is not renamed");
            changed = true;
        }
    }

    // Each row after the one it waits for.
    std::vector<bool> placed(rows.size(), false);
    for (std::size_t start = 0; start < rows.size(); ++start) {
        std::vector<std::size_t> chain;
        for (std::size_t at = start; at != None && ready(at) && !placed[at]; at = first[at])
            chain.push_back(at);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            placed[*it] = true;
            plan.Order.push_back(*it);
        }
    }
    return plan;
}
