#include "editor/files/ExtendedAttributes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/xattr.h>
#include <vector>

namespace {

// Whether the failure to set an attribute means only that it cannot be
// kept there, not that something went wrong.
bool CannotBeKept(int error) {
    return error == ENOTSUP || error == EOPNOTSUPP || error == EPERM;
}

// Reads into buffer what read(buffer, size) returns, growing it while the
// value grows under us (ERANGE); the length, or -1 with errno.
template <typename TRead> ssize_t ReadGrowing(std::vector<char>& buffer, TRead read) {
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return -1;
        // Nothing held (most files have no attribute at all): the second
        // call would only say so again.
        if (size == 0) {
            buffer.assign(1, '\0');
            return 0;
        }
        buffer.resize(std::size_t(size) + 1);
        const ssize_t length = read(buffer.data(), buffer.size());
        if (length >= 0) return length;
        if (errno != ERANGE) return -1;
    }
}

// Whether the open file holds the attribute with this value already.
bool Holds(int fd, const std::string& name, const char* value, std::size_t length) {
    std::vector<char> held;
    const ssize_t got = ReadGrowing(held, [fd, &name](char* data, std::size_t size) {
        return ::fgetxattr(fd, name.c_str(), data, size);
    });
    return got >= 0 && std::size_t(got) == length && std::equal(value, value + length, held.data());
}

// Takes from `to` the attributes the list of the original lacks: a file
// made in a folder with a default ACL was given one the original has not.
void RemoveOthers(const std::vector<char>& names, ssize_t listed, int to, TAttributeCopy& result) {
    std::vector<char> held;
    const ssize_t length = ReadGrowing(
        held, [to](char* list, std::size_t size) { return ::flistxattr(to, list, size); });
    if (length < 0) return;
    for (ssize_t at = 0; at < length;) {
        const std::string name(held.data() + at);
        at += ssize_t(name.size()) + 1;
        bool original = false;
        for (ssize_t from = 0; from < listed && !original;) {
            const char* other = names.data() + from;
            original = name == other;
            from += ssize_t(std::strlen(other)) + 1;
        }
        if (original || name.empty() || ::fremovexattr(to, name.c_str()) == 0 || errno == ENODATA)
            continue;
        result.Error = errno;
        result.Name = name;
        return;
    }
}

} // namespace

TAttributeCopy CopyExtendedAttributes(int from, int to, TAttributeRule rule) {
    TAttributeCopy result;
    std::vector<char> names;
    const ssize_t listed = ReadGrowing(
        names, [from](char* list, std::size_t size) { return ::flistxattr(from, list, size); });
    if (listed < 0) {
        // A file system without extended attributes has none to copy.
        if (!CannotBeKept(errno)) result.Error = errno;
        return result;
    }
    std::vector<char> value;
    // The list is a run of NUL-terminated names.
    for (ssize_t at = 0; at < listed;) {
        const std::string name(names.data() + at);
        at += ssize_t(name.size()) + 1;
        if (name.empty()) continue;
        const ssize_t length = ReadGrowing(value, [from, &name](char* data, std::size_t size) {
            return ::fgetxattr(from, name.c_str(), data, size);
        });
        // Removed since it was listed: nothing to keep.
        if (length < 0 && errno == ENODATA) continue;
        if (length < 0 ||
            ::fsetxattr(to, name.c_str(), value.data(), std::size_t(length), 0) != 0) {
            const int error = errno;
            if (rule == TAttributeRule::AsFileManagers && CannotBeKept(error)) continue;
            if (length >= 0 && Holds(to, name, value.data(), std::size_t(length))) continue;
            errno = error;
            result.Error = errno;
            result.Name = name;
            return result;
        }
    }
    if (rule == TAttributeRule::Every) RemoveOthers(names, listed, to, result);
    return result;
}
