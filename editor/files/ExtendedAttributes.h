#pragma once

#include <cstdint>
#include <string>

// What a copy keeps beside the bytes, the mode and the times: the extended
// attributes of the original, as the desktop's file managers keep them
// (the origin a browser notes in user.xdg.origin.url, tags other programs
// put in user.*, and the ACLs, which Linux holds as the attributes
// system.posix_acl_access and, on a folder, system.posix_acl_default).

struct TAttributeCopy {
    // 0, or the errno of the first attribute that could not be copied.
    int Error = 0;
    // The name of that attribute; empty when the list itself failed.
    std::string Name;
};

// What a copy may leave out.
enum class TAttributeRule : std::uint8_t {
    // A copy beside the original, as a file manager makes it: an attribute
    // that the file system of the copy cannot hold (ENOTSUP), or that this
    // user may not set (EPERM: trusted.* and security.* for anyone but
    // root), is left out.
    AsFileManagers,
    // A file that takes the original's place: every attribute is kept, or
    // the copy fails, since writing into the original would have kept them
    // all. One the copy holds already with the same value (a security
    // label the system gave it) counts as kept.
    Every,
};

// Copies every extended attribute of the open file from onto the open file
// to. What the rule lets it leave out is left out; any other failure (a
// full disk, an I/O error) stops the copy and is returned. Call it before
// the mode is set: setting an ACL sets the group bits, and the mode written
// afterwards then agrees with the ACL's mask.
TAttributeCopy CopyExtendedAttributes(int from, int to,
                                      TAttributeRule rule = TAttributeRule::AsFileManagers);
