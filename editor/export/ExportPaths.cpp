/*
 * Works out how to get from the document's folder to a file's folder, first by comparing the paths
 * as text. Where that way climbs, or a path holds "..", the class compares the resolved folders
 * instead, and it remembers each answer by folder.
 */
#include "editor/export/ExportPaths.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Empty parts are dropped, so "/a//b/" gives "a" and "b". The views point into `path`, whose text
// must outlive them.
std::vector<std::string_view> Parts(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at < path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos) end = path.size();
        if (end > at) parts.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

bool HasParentPart(std::string_view path) {
    for (std::string_view part : Parts(path))
        if (part == "..") return true;
    return false;
}

// The real place of a folder, "/" ended; empty when it cannot be resolved.
std::string RealFolder(const std::string& folder) {
    std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr), std::free);
    if (!real) return {};
    std::string text = real.get();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

} // namespace

// Whole parts are compared: from "/m/lists/" to "/m/rock/live/" one part is shared, which gives
// "../rock/live/".
std::string RelativeFolder(std::string_view from, std::string_view to) {
    const std::vector<std::string_view> a = Parts(from), b = Parts(to);
    std::size_t shared = 0;
    while (shared < a.size() && shared < b.size() && a[shared] == b[shared])
        ++shared;
    std::string way;
    for (std::size_t i = shared; i < a.size(); ++i)
        way += "../";
    for (std::size_t i = shared; i < b.size(); ++i)
        way.append(b[i]).push_back('/');
    return way;
}

TRelativeFolders::TRelativeFolders(std::string documentFolder)
    : Document(std::move(documentFolder)) {}

const std::string& TRelativeFolders::From(const std::string& folder) {
    auto known = Known.find(folder);
    if (known != Known.end()) return known->second;
    std::string way = RelativeFolder(Document, folder);
    // The paths are tested as well as the way, because a ".." that both share drops out of the
    // way.
    if (HasParentPart(way) || HasParentPart(folder) || HasParentPart(Document)) {
        // The flag, not an empty RealDocument, marks the attempt, so a folder that cannot be
        // resolved is not tried again.
        if (!RealDocumentTried) {
            RealDocument = RealFolder(Document);
            RealDocumentTried = true;
        }
        const std::string real = RealFolder(folder);
        // If either folder cannot be resolved, the way taken from the text stands.
        if (!RealDocument.empty() && !real.empty()) way = RelativeFolder(RealDocument, real);
    }
    // References to the elements of an unordered_map survive rehashing, so the result stays valid
    // as long as this object.
    return Known.emplace(folder, std::move(way)).first->second;
}
