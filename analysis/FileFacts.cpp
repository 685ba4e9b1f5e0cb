/*
 * Asks the system about paths, files and volumes and turns the answers into the forms the analysis
 * record keeps. One stat-based check yields the reason a path is not a regular file; the yes/no
 * test and the short name rest on it. Making a path absolute is pure text work once the working
 * folder is known. A volume label is found by device number, by scanning a folder of links for the
 * block device that holds the file and decoding the link's name. Nothing is kept between calls.
 */
#include "analysis/FileFacts.h"

#include "analysis/TextFunctions.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Gives -1 for a character that is no hex digit, which the label decoder tests before it combines
// two digits.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string WorkingFolder() {
    std::vector<char> buffer(4096);
    // ERANGE means the buffer is too small, so it doubles from 4096 bytes and the call repeats,
    // the last try being with 2 MiB. Any other error gives up at once with an empty result.
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20)) return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

bool RegularFileExists(const std::string& path) {
    return RegularFileOutcome(path).Ok();
}

TOutcome RegularFileOutcome(const std::string& path) {
    struct stat st {};
    if (path.empty()) return {TOutcomeKind::NotFound, 0};
    if (stat(path.c_str(), &st) != 0) return OpenFailure(errno);
    if (!S_ISREG(st.st_mode)) return {TOutcomeKind::NotRegular, 0};
    return {};
}

std::string ShortFileName(const std::string& path) {
    if (!RegularFileExists(path)) return "Error converting long filename to short.";
    return path;
}

std::string FullPath(std::string_view path) {
    // An absolute path needs no working folder, nor the system call for it.
    return FullPathIn(!path.empty() && path.front() != '/' ? WorkingFolder() : std::string(), path);
}

std::string FullPathIn(std::string_view workingFolder, std::string_view path) {
    if (path.empty()) return {};
    std::string joined;
    if (path.front() != '/') {
        // Without a working folder the path goes back untouched, its "." parts and repeated
        // slashes included.
        if (workingFolder.empty()) return std::string(path);
        joined = workingFolder;
        joined += '/';
    }
    joined += path;
    std::string result;
    std::size_t i = 0;
    // Takes one part between slashes per turn and writes a slash before each part it keeps:
    // "/music//./a.mp3" becomes "/music/a.mp3".
    while (i < joined.size()) {
        std::size_t end = joined.find('/', i);
        if (end == std::string::npos) end = joined.size();
        const std::string_view part(joined.data() + i, end - i);
        if (!part.empty() && part != ".") {
            result += '/';
            result += part;
        }
        i = end + 1;
    }
    // A path of nothing but slashes and "." parts, such as "/.", is the root.
    if (result.empty()) result = "/";
    // A trailing "/" names a folder; keep it so the path still does.
    if (joined.back() == '/' && result.back() != '/') result += '/';
    return result;
}

namespace {

// Whether the user (the real user, as access() asks) may write the file.
bool Writable(const std::string& path, int fd) {
    if (fd >= 0) {
        if (faccessat(fd, "", W_OK, AT_EMPTY_PATH) == 0) return true;
        // A kernel before 5.8 cannot ask a descriptor; glibc says so.
        if (errno != ENOSYS && errno != EINVAL) return false;
    }
    return access(path.c_str(), W_OK) == 0;
}

} // namespace

std::uint16_t FileAttributes(const std::string& path, const struct stat& st, int fd) {
    std::uint16_t attr = 0;
    // A failed check of any kind counts as not writable.
    if (!Writable(path, fd)) attr |= AttrReadOnly;
    const std::string name = NamePart(path);
    if (!name.empty() && name.front() == '.') attr |= AttrHidden;
    if (S_ISDIR(st.st_mode)) attr |= AttrDirectory;
    if (S_ISREG(st.st_mode)) attr |= AttrArchive;
    return attr;
}

std::string DecodeLabelEscapes(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // An escape needs all four characters inside the name. In "My\x20Disk" the digits 2 and 0
        // give 32, a space; an escape cut short or with a wrong digit is copied as it stands.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            const int hi = HexValue(name[i + 2]), lo = HexValue(name[i + 3]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                // The loop's own increment steps over the fourth character.
                i += 3;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

std::string GetVolumeLabelOfDeviceIn(const std::string& labelFolder, dev_t fileDevice) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(labelFolder.c_str()), closedir);
    if (!dir) return {};
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat device {};
        const std::string link = labelFolder + "/" + name;
        // stat follows the link to the device node; dangling links and entries that are not block
        // devices are passed over.
        if (stat(link.c_str(), &device) != 0 || !S_ISBLK(device.st_mode)) continue;
        // st_rdev is the device a node stands for, while the node's own st_dev would name the file
        // system holding the node. The first match wins.
        if (device.st_rdev == fileDevice) return DecodeLabelEscapes(name);
    }
    return {};
}

std::string GetVolumeLabelIn(const std::string& labelFolder, const std::string& path) {
    struct stat file {};
    if (stat(path.c_str(), &file) != 0) return {};
    return GetVolumeLabelOfDeviceIn(labelFolder, file.st_dev);
}

std::string GetVolumeLabelOfDevice(dev_t device) {
    return GetVolumeLabelOfDeviceIn(DiskLabelFolder, device);
}

std::string GetVolumeLabel(const std::string& path) {
    return GetVolumeLabelIn(DiskLabelFolder, path);
}
